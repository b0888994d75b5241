#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/C4DNumPanel_WindowObj.h"

#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanIntControl.h"
#include "testing/HostModule.h"
#include "testing/PanelControlsTesting.h"

namespace C4DNumPanel_WindowObj_test {

namespace {

using orbak_testing::ByPath;

const std::string kData = "WindowObj(f6bc73e67997e71d)->Data(8a6bab3b7ce0ea7d)->";
const std::string kPreset = kData + "Preset(334db3185f50d960)->";
const std::string kShape = kPreset + "WindowShape(c887abb127b6e9f5)->";
const std::string kCorn = "RectTool(2b792b227ece4418)->Corn(96135648d53f26f9)->";

struct ConnectedWindow {
    ConnectedWindow() { win.ConnectOpt(); }
    C4dNumPanel& Pan() { return static_cast<C4dNumPanel&>(win.PanM()); }
    std::int32_t Id(const std::string& path)
    {
        const C4dControl* c = ByPath(Pan(), path.c_str());
        EXPECT_NE(c, nullptr) << path;
        return c != nullptr ? c->m_id : -1;
    }
    bool Enabled(const std::string& path) { return Pan().IsControlEnabled(Id(path)); }
    bool started = (orbak_testing::Module(), true);
    WindowObj win;
};

} // namespace

// Every control bound to a tag takes its id from the parameter table, the
// hidden ones of the window's other tags too.
TEST(C4DNumPanel_WindowObj, EveryBoundControlHasItsTableId)
{
    ConnectedWindow w;
    int bound = 0;
    EXPECT_EQ(orbak_testing::DynamicIdPaths(w.Pan(), bound), std::vector<std::string>{});
    EXPECT_GE(bound, 82);
}

// The rows' labels and groups by their paths, and the ranges that matter.
TEST(C4DNumPanel_WindowObj, RowsPathsGroupsAndRanges)
{
    orbak_testing::Module();
    const C4DNumPanel_WindowObj& templ = WindowObj::PanelTemplate();
    EXPECT_EQ(&WindowObj::PanelTemplate(), &templ);
    EXPECT_EQ(templ.OwnerKey(), CellKey::WindowObj);
    const C4dControl* wall = orbak_testing::Named(templ, "Wall");
    const C4dControl* size = orbak_testing::Named(templ, "Size");
    const C4dControl* window = orbak_testing::Named(templ, "Window");
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(size, nullptr);
    ASSERT_NE(window, nullptr);
    const struct {
        std::string path;
        const char* label;
        const C4dControl* group;
    } rows[] = {
        {kData + "DrillMode(a74451f17e7e9a4d)", "Drill Mode", wall},
        {kData + "DrillDepth(c192119123276a27)", "Drill Depth", wall},
        {kData + "Offset(8a5ac86916b5e1e4)", "Window Offset", wall},
        {kData + "Size(61300ef98eeb8bca)", "", size},
        {kData + "Size(61300ef98eeb8bca)->X(c192119123276a27)", "Width", size},
        {kData + "Size(61300ef98eeb8bca)->Y(c192119123276a27)", "Height", size},
        {kData + "ShowDim(df95f7aa8d070204)", "Show Dimension", size},
        {kData + "Preset(334db3185f50d960)", "", window},
        {kPreset + "Sides(df95f7aa8d070204)", "Sides per Seg", window},
        {kPreset + "Materials(df95f7aa8d070204)", "Glass-Frame Surfaces", window},
        {kShape + "HCount(df95f7aa8d070204)", "H Count", window},
        {kShape + "VCount(df95f7aa8d070204)", "V Count", window},
        {kShape + "TopType(43b02ec74f8209fa)", "Top", window},
        {kShape + "TopSlope(9af290b1c96b460c)", "Top Slope", window},
        {kPreset + "Glass(df95f7aa8d070204)", "Glass", window},
        {kPreset + "GlassThick(c192119123276a27)", "Thickness", window},
        {kPreset + "InFrameSize(c192119123276a27)", "Size", window},
        {kPreset + "OutFrameDepthFrom(1c28c90a05e777ae)", "Depth From", window},
        {kPreset + "SillExtend(c192119123276a27)", "Side Extend", window},
        {kPreset + "SillDepthFrom(1c28c90a05e777ae)", "Depth From", window},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        const C4dControl* c = ByPath(templ, r.path.c_str());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->m_name.Cmp(r.label), 0);
        EXPECT_EQ(c->m_parent_id, r.group->m_id);
    }
    // The corner switches side by side in a group of their own in "Wall".
    const C4dControl* left = ByPath(templ, (kCorn + "LeftCorn(df95f7aa8d070204)").c_str());
    const C4dControl* right = ByPath(templ, (kCorn + "RightCorn(df95f7aa8d070204)").c_str());
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->m_parent_id, right->m_parent_id);
    EXPECT_NE(left->m_parent_id, wall->m_id);

    const auto& sides = static_cast<const PanIntControl&>(*ByPath(templ, (kPreset + "Sides(df95f7aa8d070204)").c_str()));
    const auto& hcount = static_cast<const PanIntControl&>(*ByPath(templ, (kShape + "HCount(df95f7aa8d070204)").c_str()));
    const auto& slope = static_cast<const PanDblControl&>(*ByPath(templ, (kShape + "TopSlope(9af290b1c96b460c)").c_str()));
    const auto& offset = static_cast<const PanDblControl&>(*ByPath(templ, (kData + "Offset(8a5ac86916b5e1e4)").c_str()));
    const auto& depth = static_cast<const PanDblControl&>(*ByPath(templ, (kData + "DrillDepth(c192119123276a27)").c_str()));
    EXPECT_EQ(sides.m_min, 2);
    EXPECT_EQ(sides.m_max, 2147483647);
    EXPECT_EQ(hcount.m_min, 1);
    EXPECT_EQ(hcount.m_max, 16);
    EXPECT_EQ(slope.m_min, 0.0);
    EXPECT_DOUBLE_EQ(slope.m_max, std::numbers::pi / 2);
    EXPECT_LE(offset.m_min, -1e300);
    EXPECT_EQ(depth.m_min, 0.0);
    EXPECT_GE(depth.m_max, 1e300);
}

TEST(C4DNumPanel_WindowObj, DrillDepthOnlyForUser)
{
    ConnectedWindow w;
    for (const int mode : {0, 1, 2, 1}) {
        SCOPED_TRACE(mode);
        w.win.DataM().DrillModeM().m_value = mode;
        EXPECT_EQ(w.Enabled(kData + "DrillDepth(c192119123276a27)"), mode == 2);
        EXPECT_TRUE(w.Enabled(kData + "Offset(8a5ac86916b5e1e4)"));
    }
}

// A corner row needs the module on and a corner found on its side.
TEST(C4DNumPanel_WindowObj, CornerRowsNeedTheModuleAndAFoundCorner)
{
    ConnectedWindow w;
    RectCorn& corn = w.win.RecTM().CornM();
    const std::string left = kCorn + "LeftCorn(df95f7aa8d070204)";
    const std::string right = kCorn + "RightCorn(df95f7aa8d070204)";
    const struct {
        int enabled;
        bool left, right;
    } cases[] = {{1, false, false}, {1, true, false}, {1, false, true}, {0, true, true}, {1, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enabled << c.left << c.right);
        corn.EnabledM().m_value = c.enabled;
        corn.m_leftCornPossible = c.left;
        corn.m_rightCornPossible = c.right;
        EXPECT_EQ(w.Enabled(left), c.enabled != 0 && c.left);
        EXPECT_EQ(w.Enabled(right), c.enabled != 0 && c.right);
    }
}

TEST(C4DNumPanel_WindowObj, ShapeRowsFollowTheTop)
{
    ConnectedWindow w;
    WindowShapeOpt& shape = w.win.DataM().PresetM().WindowShapeM();
    const struct {
        int top, hcount;
        bool vcount, slope;
    } cases[] = {{0, 1, true, false}, {2, 1, false, true}, {2, 2, true, true}, {0, 3, true, false}, {5, 1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << " " << c.hcount);
        shape.TopTypeM().m_value = c.top;
        shape.HCountM().m_value = c.hcount;
        EXPECT_TRUE(w.Enabled(kShape + "HCount(df95f7aa8d070204)"));
        EXPECT_EQ(w.Enabled(kShape + "VCount(df95f7aa8d070204)"), c.vcount);
        EXPECT_EQ(w.Enabled(kShape + "TopSlope(9af290b1c96b460c)"), c.slope);
    }
}

// The 2D kind disables what only a body has; the check boxes and the
// outline's sizes stay while they are on.
TEST(C4DNumPanel_WindowObj, TheFlatKindDisablesTheDepthRows)
{
    ConnectedWindow w;
    WindowOpt& opt = w.win.DataM().PresetM();
    opt.OutFrameM().m_value = 1;
    opt.SillM().m_value = 1;
    const std::string only_3d[] = {
        kPreset + "Glass(df95f7aa8d070204)",          kPreset + "GlassThick(c192119123276a27)",
        kPreset + "InFrameDepth(c192119123276a27)",   kPreset + "OutFrameSize(c192119123276a27)",
        kPreset + "OutFrameDepth(c192119123276a27)",  kPreset + "OutFrameDepthFrom(1c28c90a05e777ae)",
        kPreset + "SillDepth(c192119123276a27)",      kPreset + "SillDepthFrom(1c28c90a05e777ae)",
    };
    const std::string always[] = {
        kPreset + "InFrame(df95f7aa8d070204)",       kPreset + "InFrameSize(c192119123276a27)",
        kPreset + "OutFrame(df95f7aa8d070204)",      kPreset + "Sill(df95f7aa8d070204)",
        kPreset + "SillHeight(c192119123276a27)",    kPreset + "SillExtend(c192119123276a27)",
    };
    for (const int kind : {2, 0, 1}) {
        SCOPED_TRACE(kind);
        opt.GeomTypeM().m_value = kind;
        for (const std::string& p : only_3d)
            EXPECT_EQ(w.Enabled(p), kind != 0) << p;
        for (const std::string& p : always)
            EXPECT_TRUE(w.Enabled(p)) << p;
    }
    // Each switch disables its own rows, 3D or not.
    opt.GeomTypeM().m_value = 2;
    opt.GlassM().m_value = 0;
    opt.InFrameM().m_value = 0;
    opt.OutFrameM().m_value = 0;
    opt.SillM().m_value = 0;
    for (const char* p : {"GlassThick", "InFrameSize", "InFrameDepth", "OutFrameSize", "SillHeight", "SillDepth"})
        EXPECT_FALSE(w.Enabled(kPreset + p + "(c192119123276a27)")) << p;
}

} // namespace C4DNumPanel_WindowObj_test
