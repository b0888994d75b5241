#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/C4DNumPanel_OrbakObj.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dHiddenDataControl.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
#include "testing/AsrtDeath.h"
#include "testing/HostModule.h"

namespace C4DNumPanel_OrbakObj_test {

// The template: the group, the empty text and the four mesh tags' hidden
// controls; bound, every control of the object takes its id from the table.
TEST(C4DNumPanel_OrbakObj, ControlsTakeTheTablesIds)
{
    orbak_testing::Module();
    const C4DNumPanel_OrbakObj& templ = C4DNumPanel_OrbakObj::Instance();
    ASSERT_EQ(templ.ChildCount(), 6);
    EXPECT_EQ(static_cast<const C4dControl&>(templ.Child(0)).m_name.Cmp("ORBAK Object"), 0);
    EXPECT_EQ(templ.Child(1).CellSKey(), CellKey::C4dStaticTextControl);
    EXPECT_EQ(static_cast<const C4dControl&>(templ.Child(1)).m_name.Cmp(""), 0);
    OrbakObj o;
    o.ConnectOpt();
    std::vector<std::pair<std::string, std::int32_t>> hidden;
    const NumPanel& pan = o.PanM();
    for (int i = 0; i < pan.ChildCount(); i++) {
        if (pan.Child(i).CellSKey() != CellKey::C4dHiddenDataControl)
            continue;
        const auto& control = static_cast<const C4dHiddenDataControl&>(pan.Child(i));
        hidden.emplace_back(control.m_path.LastName(), control.m_id);
    }
    const std::vector<std::pair<std::string, std::int32_t>> expected = {
        {"Points", 2001}, {"Polys", 2002}, {"UVMaps", 2003}, {"Materials", 2004}, {"SetSuggest", 5326},
    };
    ASSERT_GE(hidden.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); i++)
        EXPECT_EQ(hidden[i], expected[i]);
    for (const auto& h : hidden)
        EXPECT_LT(h.second, 450000) << h.first;
    EXPECT_EQ(hidden.back().second, 5332);
    EXPECT_EQ(hidden.back().first, "Ratio");
}

TEST(C4DNumPanel_OrbakObjDeathTest, OnlyTheObjectsTagsHaveItems)
{
    orbak_testing::Module();
    EXPECT_EQ(C4DNumPanel_OrbakObj::TagItem("SetSuggest"), 0);
    EXPECT_EQ(C4DNumPanel_OrbakObj::TagItem("Materials"), 5);
    EXPECT_EQ(C4DNumPanel_OrbakObj::TagItem("Pan"), 6);
    EXPECT_ASRT(C4DNumPanel_OrbakObj::TagItem("Size"), "TagItem", "\"Invalid first tag name!\" && false");
}

} // namespace C4DNumPanel_OrbakObj_test
