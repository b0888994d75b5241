// The "open" command played by xdg-open (or the program a test names), started
// with posix_spawnp on an argument vector so that no shell ever reads a path.
#include "platform/system/OpenCommand.h"
#include "platform/system/PlatformScript.h"

#include <cerrno>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

const char* const s_default_program = "xdg-open";
std::string s_program = s_default_program;

} // namespace

namespace orbak_platform {

int RunOpenCommand(const char* const* args, int count)
{
    std::vector<char*> argv;
    argv.reserve(static_cast<size_t>(count) + 2);
    argv.push_back(s_program.data());
    for (int i = 0; i < count; i++)
        argv.push_back(const_cast<char*>(args[i]));
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawnp(&pid, s_program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // As a shell reports a command ended by a signal.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

void SetOpenCommandProgram(const char* program)
{
    s_program = program != nullptr ? program : s_default_program;
}

const char* OpenCommandProgram()
{
    return s_program.c_str();
}

} // namespace orbak_platform
