// The key queue: a ring of 16 slots between one producer and one consumer. The producer owns
// `head`, the consumer `tail`; one slot stays free so that a full ring differs from an empty one.
#include "keys.h"

#include <array>
#include <atomic>

namespace {

constexpr size_t slot_count = 16;

struct Key {
    std::array<char, 2> bytes{};
    size_t length = 0;
};

std::array<Key, slot_count> slots;
std::atomic<size_t> head{0}; // next slot to fill
std::atomic<size_t> tail{0}; // next slot to take
std::atomic<uint64_t> presses{0};

size_t next_slot(size_t slot) { return (slot + 1) % slot_count; }

} // namespace

void key_queue_push(const std::string& key)
{
    if (key.empty() || key.size() > 2) return;
    const size_t slot = head.load(std::memory_order_relaxed);
    if (next_slot(slot) != tail.load(std::memory_order_acquire)) {
        slots[slot].length = key.size();
        key.copy(slots[slot].bytes.data(), key.size());
        head.store(next_slot(slot), std::memory_order_release);
    }
    // Counted after the key is in: a waiter that sees the count finds the key queued.
    presses.fetch_add(1, std::memory_order_release);
}

std::string key_queue_take()
{
    const size_t slot = tail.load(std::memory_order_relaxed);
    if (slot == head.load(std::memory_order_acquire)) return {};
    const Key key = slots[slot];
    tail.store(next_slot(slot), std::memory_order_release);
    return std::string(key.bytes.data(), key.length);
}

int key_queue_size()
{
    const size_t filled = head.load(std::memory_order_acquire);
    const size_t taken = tail.load(std::memory_order_acquire);
    return static_cast<int>((filled + slot_count - taken) % slot_count);
}

uint64_t key_presses() { return presses.load(std::memory_order_acquire); }

void key_queue_reset()
{
    head.store(0);
    tail.store(0);
    presses.store(0);
}
