#include <gtest/gtest.h>

#include "testing/SeedWriters.h"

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
    return RUN_ALL_TESTS();
}
