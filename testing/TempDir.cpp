#include "testing/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace orbak_testing {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orbak-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

TempHome::TempHome()
{
    if (const char* home = std::getenv("HOME")) {
        m_had_home = true;
        m_old_home = home;
    }
    setenv("HOME", m_dir.Path().c_str(), 1);
}

TempHome::~TempHome()
{
    if (m_had_home)
        setenv("HOME", m_old_home.c_str(), 1);
    else
        unsetenv("HOME");
}

} // namespace orbak_testing
