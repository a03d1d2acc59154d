// Without a sound device every handle is 0 and every sound operation does nothing.
#include <gtest/gtest.h>

#include "host.h"
#include "sound_device.h"
#include "sound_test_support.h"

using namespace sound_test;

namespace {

TEST(NoSoundDevice, EverySoundIsSilent) {
    configure_openal("[general]\ndrivers=no-such-driver\n");
    const std::string sound = (program_folder() / "gun.ogg").string();
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt == 0 ? "before opening" : "after a failed open");
        EXPECT_EQ(host_sound_load(sound), 0);
        host_sound_play(1, true);
        host_sound_stop(1);
        host_sound_play_file_once(sound);
        host_sound_close();
        host_sound_open();
    }
    host_sound_close();
}

} // namespace
