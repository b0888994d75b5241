// The option groups of the basic shapes and of the sphere and arc section:
// their tags, classes and initial values, the defaults restored, a second
// AllocTags changing nothing, their streams read back, their places in the
// option tree.
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcsecObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CircObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/LineObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PolObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/RectObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/SphObjOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace ShapeOptGroups_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

struct Group {
    std::uint64_t key;
    const char* name;
    const char* tree_tag;
    int tree_index;
    std::vector<OptTagRow> rows;
    std::function<std::unique_ptr<HCell>()> make;
};

template <class G>
std::function<std::unique_ptr<HCell>()> Maker()
{
    return [] { return std::unique_ptr<HCell>(new G()); };
}

const std::vector<Group>& Groups()
{
    static const std::vector<Group> groups = {
        {0x09f96118ef04a579,
         "LineObjOpt",
         "Line",
         17,
         {IntRow("Mode", 0), IntRow("LegacySpline", 0), IntRow("Degree", 3), IntRow("ShowDist", 0),
          IntRow("ShowAng", 0), IntRow("ShowWi", 0), IntRow("ShowId", 0)},
         Maker<LineObjOpt>()},
        {0x72a13d273d19eae2,
         "RectObjOpt",
         "Rect",
         18,
         {EnumRow("Mode", CellKey::ec_TRectMode, 1), EnumRow("OrientHV", CellKey::ec_HV, 0), IntRow("Prim", 0),
          IntRow("ShowDim", 0)},
         Maker<RectObjOpt>()},
        {0xfa59efb17119e4a0,
         "ArcObjOpt",
         "Arc",
         19,
         {EnumRow("Mode", CellKey::ec_TArcMode, 0), EnumRow("DepthType", CellKey::ec_2D3D, 0),
          DblRow("Depth", CellKey::DistCell, 0.0), IntRow("ShowDim", 0), IntRow("ShowAng", 0)},
         Maker<ArcObjOpt>()},
        {0x7bce0da062753580,
         "CircObjOpt",
         "Circ",
         20,
         {EnumRow("Mode", CellKey::ec_TCirMode, 0), IntRow("ShowRad", 0)},
         Maker<CircObjOpt>()},
        {0x8830b7515282ac5a,
         "PolObjOpt",
         "Pol",
         21,
         {IntRow("Join", 1), IntRow("Align", 1), IntRow("ShowDist", 0), IntRow("ShowAng", 0), IntRow("ShowId", 0)},
         Maker<PolObjOpt>()},
        {0x8a6759c239640da2,
         "SphObjOpt",
         "Sph",
         24,
         {EnumRow("Mode", CellKey::ec_TCirMode, 0), IntRow("Sides", 4), IntRow("ShowRad", 0)},
         Maker<SphObjOpt>()},
        {0x7fd2a213f4cd14db,
         "ArcsecObjOpt",
         "Arcsec",
         25,
         {EnumRow("Mode", CellKey::ec_TArcMode, 2), IntRow("Sides", 4), IntRow("Invert", 0),
          DblRow("InvRad", CellKey::DistCell, 1.0), IntRow("ShowDim", 0), IntRow("ShowAng", 0)},
         Maker<ArcsecObjOpt>()},
    };
    return groups;
}

} // namespace

TEST(ShapeOptGroups, NewGroupsHoldTheirTablesAndDefaultsRestoreThem)
{
    for (const Group& g : Groups()) {
        SCOPED_TRACE(g.name);
        ExpectNewGroupByKey(g.key, g.name, g.rows);
        std::unique_ptr<HCell> group = g.make();
        ExpectSetDefaultRestoresTheTable(*group, g.rows);
    }
}

TEST(ShapeOptGroups, StreamsReadBackWithChangedValues)
{
    for (const Group& g : Groups()) {
        SCOPED_TRACE(g.name);
        std::unique_ptr<HCell> src = g.make();
        std::unique_ptr<HCell> fresh = g.make();
        ExpectStreamRoundTrip(*src, *fresh);
    }
}

// The tree holds each group at its place; the whole tree written and read
// back keeps their changed values.
TEST(ShapeOptGroups, TheOptionTreeHoldsThemAndStoresTheirValues)
{
    Opt tree;
    for (const Group& g : Groups()) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(Opt::TagIndexByName(g.tree_tag), g.tree_index);
        EXPECT_EQ(TagAt(tree, g.tree_index).Get().CellSKey(), g.key);
    }
    for (const Group& g : Groups())
        ChangeEveryValue(static_cast<HCell&>(TagAtM(tree, g.tree_index).GetM()));
    Opt fresh;
    ASSERT_TRUE(ImportFrom(fresh, Exported(tree)));
    for (const Group& g : Groups()) {
        SCOPED_TRACE(g.name);
        ExpectSameValues(static_cast<const HCell&>(TagAt(tree, g.tree_index).Get()),
                         static_cast<const HCell&>(TagAt(fresh, g.tree_index).Get()));
    }
}

} // namespace ShapeOptGroups_test
