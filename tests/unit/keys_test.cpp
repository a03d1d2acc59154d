/*
 * Exercises the key queue directly by pushing and taking, then through the calls that read, wait
 * or sleep on it. The waits get their keys from the stub, which pushes one scripted key at each
 * wait. Sizes and counts start from zero because the fixture resets the core before each test.
 */
#include <cmath>

#include "core/keys.h"
#include "runtime.h"
#include "stub_host.h"

namespace {

using KeyQueue = CoreTest;

TEST_F(KeyQueue, HoldsFifteenKeysAndDropsTheSixteenthButCountsIt)
{
    // Pushes 'a' to 'p'. The sixteenth, 'p', finds the queue full and is lost, so the takes below
    // yield 'a' to 'o' and then an empty string.
    for (char key = 'a'; key < 'a' + 16; ++key) key_queue_push(std::string(1, key));
    EXPECT_EQ(key_queue_size(), 15);
    EXPECT_EQ(key_presses(), 16u);
    for (char key = 'a'; key < 'a' + 15; ++key) EXPECT_EQ(key_queue_take(), std::string(1, key));
    EXPECT_EQ(key_queue_take(), "");
}

TEST_F(KeyQueue, KeepsOrderAcrossTheRingsEndAndTwoByteKeys)
{
    // The explicit length keeps the leading zero byte, which would otherwise end the string at
    // once.
    const std::string up("\0H", 2);
    // Eighty keys pass through fifteen places with at most two queued, so the ring's end is
    // crossed several times.
    for (int round = 0; round < 40; ++round) {
        key_queue_push(std::string(1, static_cast<char>('0' + round % 10)));
        key_queue_push(up);
        EXPECT_EQ(key_queue_take(), std::string(1, static_cast<char>('0' + round % 10)));
        EXPECT_EQ(key_queue_take(), up);
    }
    EXPECT_EQ(key_queue_size(), 0);
}

TEST_F(KeyQueue, ReadKeyNowaitYieldsThenTakesTheOldest)
{
    key_queue_push("d");
    key_queue_push("s");
    EXPECT_EQ(read_key_nowait(), "d");
    EXPECT_EQ(stub().yields, 1);
    EXPECT_EQ(read_key_nowait(), "s");
    EXPECT_EQ(read_key_nowait(), "");
}

TEST_F(KeyQueue, WaitForKeyLeavesTheKeyQueued)
{
    stub().keys_for_waits = {"x"};
    wait_for_key();
    ASSERT_EQ(stub().wait_seconds.size(), 1u);
    EXPECT_LT(stub().wait_seconds[0], 0); // no limit
    EXPECT_EQ(stub().wait_kinds[0], WaitKind::key);
    EXPECT_EQ(read_key_nowait(), "x");
}

TEST_F(KeyQueue, SleepWaitsAtMostItsSecondsAndNeverForeverOnBadTimes)
{
    stub().keys_for_waits = {"a", "b", "c"};
    sleep_seconds_or_key(6);
    // A negative limit means no limit to the host, so -1 and NaN have to arrive there as 0.
    sleep_seconds_or_key(-1);
    sleep_seconds_or_key(NAN);
    EXPECT_EQ(stub().wait_seconds, (std::vector<double>{6, 0, 0}));
}

TEST_F(KeyQueue, WaitsShowThePageFirstWhileAutomaticPresentationIsOn)
{
    stub().keys_for_waits = {"a", "b"};
    wait_for_key();
    EXPECT_EQ(stub().automatic_pages, 1);
    // Turns automatic presentation off, so the second wait adds no page.
    present_frame();
    sleep_seconds_or_key(1);
    EXPECT_EQ(stub().automatic_pages, 1);
}

TEST_F(KeyQueue, StopDuringAWaitEndsTheProgram)
{
    // no keys: the stub requests a stop at the wait
    EXPECT_THROW(wait_for_key(), ProgramEnded);
}

} // namespace
