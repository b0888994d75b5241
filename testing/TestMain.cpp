#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testing/SeedWriters.h"

namespace {

// Every temporary folder of the run lands in one scratch folder that main
// removes at the end: a death test's child stops without running destructors,
// so the folders it made would otherwise stay behind.
std::string EnterScratchTemp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orbak-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    setenv("TMPDIR", pattern.c_str(), 1);
    return pattern;
}

} // namespace

int main(int argc, char** argv)
{
    // Death tests fork without running the binary again: an area's binary is
    // large, and starting it afresh for each of hundreds of death tests costs
    // more than the tests. No test keeps a thread alive across a death test
    // (parallel loops join theirs); one that does must ask for "threadsafe".
    GTEST_FLAG_SET(death_test_style, "fast");
    const bool seeds = orbak_testing::TakeSeedWriters(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (seeds)
        GTEST_FLAG_SET(filter, "Seeds.*");
    const std::string scratch = EnterScratchTemp();
    const int result = RUN_ALL_TESTS();
    if (!scratch.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    return result;
}
