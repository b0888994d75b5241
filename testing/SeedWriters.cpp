#include "testing/SeedWriters.h"

#include <cstring>
#include <filesystem>
#include <vector>

namespace orbak_testing {

namespace {

std::vector<SeedWriter>& Writers()
{
    static std::vector<SeedWriter> writers;
    return writers;
}

std::string& Folder()
{
    static std::string folder;
    return folder;
}

} // namespace

int AddSeedWriter(const SeedWriter& writer)
{
    Writers().push_back(writer);
    return 0;
}

bool TakeSeedWriters(int& argc, char** argv)
{
    static const char kFlag[] = "--make_seeds=";
    bool found = false;
    int kept = 1;
    for (int i = 1; i < argc; i++) {
        if (std::strncmp(argv[i], kFlag, sizeof(kFlag) - 1) == 0) {
            Folder() = argv[i] + sizeof(kFlag) - 1;
            found = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    if (!found)
        return false;
    for (const SeedWriter& w : Writers()) {
        ::testing::Test* (*make)() = w.m_make;
        ::testing::RegisterTest("Seeds", w.m_name, nullptr, nullptr, w.m_file, w.m_line, [make] { return make(); });
    }
    return true;
}

std::string SeedFolder(const char* target)
{
    const std::string folder = Folder() + "/" + target;
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace orbak_testing
