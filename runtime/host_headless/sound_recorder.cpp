// Sound on the headless host: every operation recorded in order, nothing played. Loading still
// tells a real Ogg Vorbis file from a missing or broken one, with the real output's own check.
#include "host.h"
#include "pcm_sound.h"
#include "session.h"

using namespace headless;

namespace {

void record(const std::string& op, const std::string& file, int32_t handle)
{
    Session& run = session();
    run.outcome.sounds.push_back({op, file, handle, run.outcome.frames});
}

const std::string& file_of(int32_t handle)
{
    static const std::string none;
    const std::vector<std::string>& files = session().loaded_files;
    const bool known = handle >= 1 && static_cast<size_t>(handle) <= files.size();
    return known ? files[static_cast<size_t>(handle) - 1] : none;
}

} // namespace

int32_t host_sound_load(const std::string& file)
{
    std::vector<std::string>& files = session().loaded_files;
    int32_t handle = 0;
    if (holds_ogg_sound(file)) {
        files.push_back(file);
        handle = static_cast<int32_t>(files.size());
    }
    record("load", file, handle);
    return handle;
}

void host_sound_play(int32_t handle, bool looped) { record(looped ? "loop" : "play", file_of(handle), handle); }

void host_sound_stop(int32_t handle) { record("stop", file_of(handle), handle); }

void host_sound_play_file_once(const std::string& file) { record("once", file, 0); }

void host_sound_close() { record("close", "", 0); }
