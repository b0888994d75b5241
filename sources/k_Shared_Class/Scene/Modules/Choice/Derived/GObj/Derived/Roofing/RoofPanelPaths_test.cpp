#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofPanelPaths.h"

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/NGonRoofObj.h"
#include "testing/AsrtDeath.h"

namespace RoofPanelPaths_test {

namespace {

const RoofPanelClass kPathsClass = {"NGonRoofObj", CellKey::NGonRoofObj, NGonRoofObj::TagIndexByName};

} // namespace

TEST(RoofPanelPaths, TheRoofPathNamesItsStepsByIndexAndKey)
{
    const TagPath path = kPathsClass.RoofPath("NGonShowDim", CellKey::IntCell);
    EXPECT_STREQ(path.Text().String(),
                 "NGonRoofObj(dbb55dcb169c7f01)->Roof(a1f1e5ab22bc86d9)->NGonShowDim(df95f7aa8d070204)");
    ASSERT_EQ(path.Count(), 2);
    EXPECT_EQ(path.Get(0).m_tag_index.Int(), 5);
    EXPECT_EQ(path.Get(1).m_tag_index.Int(), 6);
    EXPECT_STREQ(path.LastName(), "NGonShowDim");
}

TEST(RoofPanelPathsDeathTest, AnUnknownNameStops)
{
    EXPECT_ASRT(kPathsClass.GroupIndex("Rooof"), "GroupIndex", "\"Invalid first tag name!\" && index != -1");
    EXPECT_ASRT(kPathsClass.RoofPath("type", CellKey::ec_RoofType), "RoofPath",
                "\"Invalid second tag name!\" && index != -1");
}

} // namespace RoofPanelPaths_test
