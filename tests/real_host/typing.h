// Typing into a real window from outside, shared by the tests that run the programs under Xvfb.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "waits.h"
#include "x_client.h"

// Keys as xdotool names them, pressed one after the other; xdotool's options first.
inline ::testing::AssertionResult press_keys(const std::vector<std::string>& options,
                                             const std::vector<std::string>& keys)
{
    std::vector<std::string> command = {"xdotool", "key", "--delay", "30"};
    command.insert(command.end(), options.begin(), options.end());
    command.insert(command.end(), keys.begin(), keys.end());
    if (run_command(command) != 0) return ::testing::AssertionFailure() << "xdotool key failed";
    return ::testing::AssertionSuccess();
}

// Keys sent to the window itself, wherever the focus is, as another client may send them.
inline ::testing::AssertionResult send_keys(unsigned long window, const std::vector<std::string>& keys)
{
    return press_keys({"--window", std::to_string(window)}, keys);
}

// Keys as xdotool names them, pressed one after the other into the window once the X server
// reports it focused: a key pressed before may go to another window and is lost. At most 15 at
// a time, as many as the programs' key queue holds: a program held up by a busy machine may
// take none of them until the last has come, and the queue drops what it has no room for.
inline ::testing::AssertionResult type_into(const XClient& x, unsigned long window,
                                            const std::vector<std::string>& keys)
{
    if (keys.size() > 15) return ::testing::AssertionFailure() << "more keys than the queue holds";
    if (!eventually([&] { return x.focus(window); }))
        return ::testing::AssertionFailure() << "the window never had the focus";
    return press_keys({}, keys);
}
