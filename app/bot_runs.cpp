// posix_spawn with an explicit argument list: nothing in an argument is ever read by a shell.
// A finished child frees its slot for the next run.
#include "app/bot_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

// Starts child processes from one program path and collects their exit codes. RunBots fills up to
// `parallel` slots through Spawn, then blocks until a child ends and uses the freed slot for the
// next run. A map from process id to run index puts each code in its run's place, whatever order
// the children finish in.
extern char** environ;

namespace wingrun {
namespace {

pid_t Spawn(const std::string& program, const BotRun& run) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), run.args.begin(), run.args.end());
    std::vector<char*> pointers;
    // Taken once argv is complete, since growing the vector could move the strings and leave these
    // pointers dangling.
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, run.logPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in order: stdout is opened on the log first, then stderr becomes a copy of
    // it.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, program.c_str(), &files, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return failed == 0 ? pid : -1;
}

}  // namespace

std::string OwnExecutable() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

std::vector<int> RunBots(const std::string& program, const std::vector<BotRun>& runs,
                         int parallel) {
    std::vector<int> codes(runs.size(), -1);
    std::map<pid_t, std::size_t> going;
    std::size_t next = 0;
    while (next < runs.size() || !going.empty()) {
        // At least one slot is kept, so a `parallel` of 0 or less still makes progress.
        while (next < runs.size() && static_cast<int>(going.size()) < std::max(parallel, 1)) {
            const pid_t pid = Spawn(program, runs[next]);
            // A failed start takes no slot and keeps its -1.
            if (pid > 0)
                going[pid] = next;
            ++next;
        }
        if (going.empty())
            continue;
        int status = 0;
        // Waits for any child of this process; one not started here is reaped too and passed over.
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0)
            break;  // no child left to wait for: the rest could not be started
        const auto it = going.find(done);
        if (it == going.end())
            continue;
        codes[it->second] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        going.erase(it);
    }
    return codes;
}

}  // namespace wingrun
