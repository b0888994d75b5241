// Temporary folders for tests: everything a test writes lies below one of them,
// and HOME can point at one so that nothing reaches the real preferences.
#pragma once

#include <string>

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

} // namespace orbak_testing
