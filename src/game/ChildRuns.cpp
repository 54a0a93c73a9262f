/*
 * Runs a list of commands as child processes, a limited number at once, and collects what each
 * wrote to standard output. RunChildren fills free slots through Start, then blocks in waitpid
 * until a child ends and reads its file with ReadAll. A map from process id to command index and
 * descriptor joins the two halves, so results land in command order, whatever order the children
 * end in.
 */
#include "game/ChildRuns.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/core/Log.h"

extern char** environ;

namespace skystack {

namespace {

/// A started child and the file that takes its output.
struct Running {
    size_t index = 0;
    int output = -1;
};

std::string ReadAll(int fd) {
    std::string text;
    // The child wrote through a duplicate of this descriptor, which shares its file offset, so
    // reading has to go back to the start first.
    lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t n = 0; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    return text;
}

/// Starts `command` with its output going to a new unlinked temporary file; the file's
/// descriptor, or -1 when the child did not start.
int Start(const std::vector<std::string>& command, pid_t& pid) {
    std::string pattern = (std::filesystem::temp_directory_path() / "skystack-run-XXXXXX").string();
    const int output = mkstemp(pattern.data());
    if (output < 0) return -1;
    // The open descriptor keeps the file alive without a name, so nothing is left on disk even if
    // this process dies.
    unlink(pattern.c_str());
    std::vector<char*> argv;
    // The pointers borrow the characters of `command`, which must stay unchanged until the spawn
    // call returns.
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // posix_spawn takes argv[0] as a path and does not search PATH for it.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        close(output);
        return -1;
    }
    return output;
}

}  // namespace

std::vector<std::optional<std::string>> RunChildren(
    const std::vector<std::vector<std::string>>& commands, int parallel) {
    std::vector<std::optional<std::string>> outputs(commands.size());
    std::map<pid_t, Running> running;
    size_t next = 0;
    while (next < commands.size() || !running.empty()) {
        // A `parallel` below 1 counts as 1, or no child would ever start. With three commands and
        // a limit of 2, commands 0 and 1 start; if 1 ends first, its text goes to outputs[1] and
        // command 2 takes the slot.
        if (next < commands.size() && running.size() < static_cast<size_t>(std::max(parallel, 1))) {
            pid_t pid = 0;
            const int output = commands[next].empty() ? -1 : Start(commands[next], pid);
            if (output < 0) {
                sky::Log::Error(
                    "GAME: could not start a child run (" +
                    (commands[next].empty() ? std::string("no program") : commands[next][0]) + ")");
            } else {
                running[pid] = {next, output};
            }
            ++next;
            continue;
        }
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0 && errno == EINTR) continue;
        if (pid < 0) break;  // no children left to wait for
        const auto it = running.find(pid);
        // waitpid(-1) reaps any child of this process, so one that was not started here is passed
        // over.
        if (it == running.end()) continue;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            outputs[it->second.index] = ReadAll(it->second.output);
        close(it->second.output);
        running.erase(it);
    }
    return outputs;
}

}  // namespace skystack
