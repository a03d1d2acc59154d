// One program run on the headless host: a fresh core, the script's session, the run's folder.
#include <algorithm>
#include <tuple>

#include "host.h"
#include "keys.h"
#include "session.h"

namespace headless {

namespace {

std::unique_ptr<Session> current = std::make_unique<Session>();

// The run's folder is the working directory while the program runs, as the program's own
// folder is on the real host; the test's directory comes back however the run ends.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder)
        : before_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(before_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path before_;
};

bool earlier(const TimedKeys& a, const TimedKeys& b)
{
    return std::tie(a.frame, a.poll) < std::tie(b.frame, b.poll);
}

} // namespace

Session& session() { return *current; }

Session& start_session(Script script)
{
    current = std::make_unique<Session>();
    current->script = std::move(script);
    std::stable_sort(current->script.at_polls.begin(), current->script.at_polls.end(), earlier);
    return *current;
}

void request_stop(Reason reason)
{
    if (!current->stop) current->stop = reason;
}

Outcome run_program(Script script, const std::filesystem::path& folder,
                    const std::function<void()>& main_routine)
{
    core_reset();
    key_queue_reset();
    Session& run = start_session(std::move(script));
    const WorkingFolder in_folder(folder);
    for (const std::string& key : run.script.before_start) key_queue_push(key);
    try {
        main_routine();
        // Returning from the main routine ends the program like end_program.
        close_all_files();
        host_sound_close();
    } catch (const ProgramEnded& ended) {
        run.outcome.exit_status = ended.status;
    }
    run.outcome.reason = run.stop.value_or(Reason::ended);
    run.outcome.last_page = current_page();
    return std::move(run.outcome);
}

} // namespace headless
