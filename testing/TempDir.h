// Temporary folders for tests: everything a test writes lies below one of them,
// and HOME can point at one so that nothing reaches the real preferences.
#pragma once

#include <csignal>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orbak_testing {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    // Path of name inside the folder.
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Points HOME at a fresh temporary folder while it lives, then restores HOME.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& Path() const { return m_dir.Path(); }

private:
    TempDir m_dir;
    bool m_had_home = false;
    std::string m_old_home;
};

// Runs body in a child process under a resource limit that holds for root as
// well (RLIMIT_NOFILE 0: no file can be opened), so that the limit stays in
// the child. The child's exit code, body's answer; -1 when it did not end by
// itself.
template <class Body>
int InChildWithLimit(int resource, rlim_t limit, Body body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{limit, limit};
        ::setrlimit(resource, &rl);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Files may grow to limit bytes at most, so that a write past it fails
// (instead of stopping the child): a full disk for one call.
template <class Body>
int InChildWithFileLimit(rlim_t limit, Body body)
{
    return InChildWithLimit(RLIMIT_FSIZE, limit, body);
}

} // namespace orbak_testing
