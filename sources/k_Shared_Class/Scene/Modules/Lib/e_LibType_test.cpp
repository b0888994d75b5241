#include "Scene/Modules/Lib/e_LibType.h"

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/LibTypeTable.h"
#include "testing/AsrtDeath.h"

namespace e_LibType_test {

TEST(e_LibType, StoredValuesWrapModuloEleven)
{
    const int cases[][2] = {{-1, 10}, {11, 0}, {-11, 0}, {0, 0}, {7, 7}, {21, 10}, {-10, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(e_LibType(c[0])), c[1]) << c[0];
    EXPECT_STREQ(s_lib_type_table[e_LibType(-1)].m_extension, ".psr");
    EXPECT_ASRT(e_LibType(-12), "e_LibType", "v>=(-e_LibType::count)");
}

} // namespace e_LibType_test
