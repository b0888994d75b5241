#include "system/WndGx/Ui/UiHelpers.h"

#include <gtest/gtest.h>

#include "system/WndGx/Ui/Resources/UiOptions.h"

namespace UiHelpers_test {

TEST(AddColorSat, AddsEachChannelUpTo255)
{
    const UiOptions& options = UiOptions::Get();
    EXPECT_EQ(AddColorSat(options.Color(1), options.Color(1)), 0xFF062C44u);
    EXPECT_EQ(AddColorSat(options.Color(28), options.Color(30)), 0xEEFFFFFFu);
    EXPECT_EQ(HoverColor(), 0xEEFFFFFFu);
    EXPECT_EQ(AddColorSat(0x01020304, 0x10203040), 0x11223344u);

    Pair<uint32_t, uint32_t> out{0, 0};
    const Pair<uint32_t, uint32_t> button{0xFF223344, 0xFFBBBBBB};
    const Pair<uint32_t, uint32_t> hover{options.Color(29), options.Color(30)};
    EXPECT_EQ(&AddColorPairSat(out, button, hover), &out);
    EXPECT_EQ(out.m_first, 0xFF445566u);
    EXPECT_EQ(out.m_second, 0xFFEEEEEEu);
}

}  // namespace UiHelpers_test
