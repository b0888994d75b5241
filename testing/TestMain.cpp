#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Parallel loops start threads; a forked death test must re-run itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
