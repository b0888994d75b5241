// A HOME of the fuzz process's own, so that no options file of the user is
// read or written.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh temporary folder as HOME for the rest of the process, removed when
// the process ends; called once per process.
inline void EnterFuzzHome()
{
    static std::string home = (std::filesystem::temp_directory_path() / "orbak-fuzz-XXXXXX").string();
    if (mkdtemp(home.data()) == nullptr || setenv("HOME", home.c_str(), 1) != 0)
        std::abort();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    });
}
