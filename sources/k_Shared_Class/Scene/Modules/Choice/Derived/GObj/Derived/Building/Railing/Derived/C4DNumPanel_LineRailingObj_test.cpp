#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/C4DNumPanel_LineRailingObj.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/LineRailingObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanIntControl.h"
#include "testing/HostModule.h"
#include "testing/PanelControlsTesting.h"

namespace C4DNumPanel_LineRailingObj_test {

namespace {

using orbak_testing::ByPath;
using orbak_testing::Controls;
using orbak_testing::Named;

const char kBlock[] = "RailingObj(69eefa62d48f86d6)->Railing(c086d3a9425170c7)";

// The railing section's controls, from its group header up to the next
// group ("Tool").
std::vector<const C4dControl*> Section(const NumPanel& panel)
{
    std::vector<const C4dControl*> all;
    Controls(panel, all);
    std::vector<const C4dControl*> out;
    bool in = false;
    for (const C4dControl* c : all) {
        const bool group = Cell::IsInherited(c->CellSKey(), CellKey::PanGroupControl);
        if (group && in)
            break;
        if (group && c->m_name.Cmp("Railing") == 0)
            in = true;
        if (in)
            out.push_back(c);
    }
    return out;
}

// The section's control bound to the option tag of that name.
const C4dControl* Row(const NumPanel& panel, const char* tag)
{
    for (const C4dControl* c : Section(panel)) {
        const char* text = c->m_path.Text().String();
        const std::size_t n = std::strlen(kBlock);
        if (text != nullptr && std::strncmp(text, kBlock, n) == 0 && std::strncmp(text + n, "->", 2) == 0 &&
            std::strncmp(text + n + 2, tag, std::strlen(tag)) == 0 && text[n + 2 + std::strlen(tag)] == '(')
            return c;
    }
    return nullptr;
}

struct Connected {
    Connected() { obj.ConnectOpt(); }
    C4dNumPanel& Pan() { return static_cast<C4dNumPanel&>(obj.PanM()); }
    bool Enabled(const char* tag)
    {
        const C4dControl* c = Row(Pan(), tag);
        EXPECT_NE(c, nullptr) << tag;
        return c != nullptr && Pan().IsControlEnabled(c->m_id);
    }
    bool started = (orbak_testing::Module(), true);
    LineRailingObj obj;
};

} // namespace

// One group, the preset row without a label on the block itself, 36 option
// rows in the block's order, five separators and two horizontal groups; the
// ids of the section from 5927 on, the line options' after it.
TEST(C4DNumPanel_LineRailingObj, TheRailingSectionItsRowsAndTheirIds)
{
    orbak_testing::Module();
    EXPECT_EQ(&LineRailingObj::PanelTemplate(), &LineRailingObj::PanelTemplate());
    EXPECT_EQ(LineRailingObj::PanelTemplate().OwnerKey(), CellKey::LineRailingObj);
    // The ids are the object's panel's, bound through the parameter table.
    Connected o;
    const NumPanel& templ = o.Pan();
    const std::vector<const C4dControl*> section = Section(templ);
    int separators = 0, hgroups = 0;
    std::vector<const C4dControl*> bound;
    for (const C4dControl* c : section) {
        separators += Cell::IsInherited(c->CellSKey(), CellKey::PanSeparatorControl) ? 1 : 0;
        hgroups += Cell::IsInherited(c->CellSKey(), CellKey::PanHGroupControl) ? 1 : 0;
        const char* text = c->m_path.Text().String();
        if (text != nullptr && text[0] != 0)
            bound.push_back(c);
    }
    EXPECT_EQ(separators, 5);
    EXPECT_EQ(hgroups, 2);
    ASSERT_EQ(bound.size(), 37u);
    EXPECT_EQ(bound[0]->m_path.Text().Cmp(kBlock), 0);
    EXPECT_EQ(bound[0]->m_name.Cmp(""), 0);
    EXPECT_EQ(bound[0]->m_id, 5927);
    RailingOpt opt;
    for (int i = 0; i < 36; i++) {
        const Tag& tag = static_cast<const Tag&>(opt.Tags().Get(i));
        SCOPED_TRACE(tag.Name().String());
        EXPECT_EQ(bound[static_cast<std::size_t>(i) + 1], Row(templ, tag.Name().String()));
    }
    const struct {
        const char* tag;
        int id;
    } ids[] = {{"SidesPerSeg", 5928}, {"RailProfile", 5932}, {"RailSize", 5937}, {"Post", 5949},
               {"SubPostDivide", 5970}, {"SubPostCount", 5974}, {"Fill", 5975}, {"FillStartEndDrift", 5981}};
    for (const auto& r : ids)
        EXPECT_EQ(Row(templ, r.tag)->m_id, r.id) << r.tag;
    EXPECT_EQ(Row(templ, "SubPostPlace")->m_path.Text().Cmp(
                  "RailingObj(69eefa62d48f86d6)->Railing(c086d3a9425170c7)->SubPostPlace(56a8528b42e2caf)"),
              0);

    const struct {
        const char* path;
        int id;
        const char* label;
    } line[] = {
        {"LineRailingObj(977692e437319392)->Data(54d09fd69f8882b3)->Mode(3a51e0a58369215a)", 5982, ""},
        {"LineRailingObj(977692e437319392)->Data(54d09fd69f8882b3)->ShowDist(df95f7aa8d070204)", 5986, "Show Distance"},
        {"LineRailingObj(977692e437319392)->Data(54d09fd69f8882b3)->ShowAng(df95f7aa8d070204)", 5987, "Show Angle"},
        {"LineRailingObj(977692e437319392)->Data(54d09fd69f8882b3)->ShowWght(df95f7aa8d070204)", 5988, "Show Weight"},
    };
    for (const auto& r : line) {
        SCOPED_TRACE(r.path);
        const C4dControl* found = ByPath(templ, r.path);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->m_id, r.id);
        EXPECT_EQ(found->m_name.Cmp(r.label), 0);
    }
}

// The lower limits: "Sides per Seg" from 2, the counts from 1, sizes,
// "Thickness", "Distance" and the filling's start-end drift from 0; the
// sub-post start-end drift and every other drift unbounded.
TEST(C4DNumPanel_LineRailingObj, RowLimits)
{
    orbak_testing::Module();
    const C4DNumPanel_LineRailingObj& templ = LineRailingObj::PanelTemplate();
    const double lowest = std::numeric_limits<double>::lowest();
    const struct {
        const char* tag;
        double min;
    } dbl[] = {{"High", lowest},          {"RailSize", 0},          {"RailExtend", lowest},
               {"SubRailSize", 0},        {"SubRailHighDrift", lowest}, {"PostSize", 0},
               {"SubPostSize", 0},        {"SubPostStartEndDrift", lowest}, {"SubPostDistance", 0},
               {"FillThickness", 0},      {"FillHighDrift", lowest}, {"FillLowDrift", lowest},
               {"FillStartEndDrift", 0}};
    for (const auto& r : dbl) {
        const auto* c = static_cast<const PanDblControl*>(Row(templ, r.tag));
        ASSERT_TRUE(Cell::IsInherited(c->CellSKey(), CellKey::PanDblControl)) << r.tag;
        EXPECT_EQ(c->m_min, r.min) << r.tag;
        EXPECT_EQ(c->m_max, std::numeric_limits<double>::max()) << r.tag;
    }
    const struct {
        const char* tag;
        int min;
    } ints[] = {{"SidesPerSeg", 2}, {"SubRailCount", 1}, {"SubPostCount", 1}};
    for (const auto& r : ints) {
        const auto* c = static_cast<const PanIntControl*>(Row(templ, r.tag));
        ASSERT_TRUE(Cell::IsInherited(c->CellSKey(), CellKey::PanIntControl)) << r.tag;
        EXPECT_EQ(c->m_min, r.min) << r.tag;
        EXPECT_EQ(c->m_max, 2147483647) << r.tag;
    }
}

// Which rows the enable rules leave on, case by case.
TEST(C4DNumPanel_LineRailingObj, EnableRulesAsATable)
{
    Connected o;
    RailingOpt& opt = o.obj.RailingM();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        int rail, sub_rail, post, sub_post, divide, fill;
        double offset;
        std::vector<const char*> on, off;
    } cases[] = {
        {"curve rail", 1, 0, 0, 0, 1, 0, 0.0, {"RailExtend", "RailProfile"}, {"RailSize"}},
        {"no rail", 0, 0, 0, 0, 1, 0, 0.0, {"RailProfile"}, {"RailSize", "RailExtend"}},
        {"rect rail", 2, 0, 0, 0, 1, 0, 0.0, {"RailSize", "RailExtend"}, {}},
        {"circ rail", 3, 0, 0, 0, 1, 0, 0.0, {"RailSize", "RailExtend"}, {}},
        {"no sub-rail", 3, 0, 0, 0, 1, 0, 0.0, {"SubRailProfile"},
         {"SubRailSize", "SubRailExtend", "SubRailHighDrift", "SubRailLowDrift", "SubRailCount"}},
        {"curve sub-rail", 3, 1, 0, 0, 1, 0, 0.0,
         {"SubRailExtend", "SubRailHighDrift", "SubRailLowDrift", "SubRailCount"}, {"SubRailSize"}},
        {"curve posts", 3, 0, 1, 0, 1, 0, 0.0, {"Post", "PostStep", "PostPlace"}, {"PostSize", "PostLShape"}},
        {"circ posts", 3, 0, 3, 0, 1, 0, 0.0, {"PostStep", "PostSize", "PostPlace"}, {"PostLShape"}},
        {"no sub-posts, absolute", 3, 0, 3, 0, 0, 0, 0.1, {"SubPost", "SubPostLShape"},
         {"SubPostStep", "SubPostSize", "SubPostPlace", "SubPostHighDrift", "SubPostLowDrift",
          "SubPostStartEndDrift", "SubPostDivide", "SubPostDistance", "SubPostCount"}},
        {"sub-posts absolute", 3, 0, 0, 2, 0, 0, 0.0,
         {"SubPostStep", "SubPostSize", "SubPostPlace", "SubPostDivide", "SubPostDistance"},
         {"SubPostCount", "SubPostLShape"}},
        {"sub-posts relative", 3, 0, 0, 1, 1, 0, 0.0, {"SubPostCount", "SubPostStartEndDrift"},
         {"SubPostDistance", "SubPostSize"}},
        {"offset without posts", 3, 0, 0, 0, 1, 0, 0.1, {"PostLShape", "SubPostLShape"}, {"PostStep"}},
        {"NaN offset", 3, 0, 0, 0, 1, 0, nan, {"PostLShape", "SubPostLShape"}, {}},
        {"filling off", 3, 0, 0, 0, 1, 0, 0.0, {"Fill"},
         {"FillThickness", "FillH", "FillV", "FillHighDrift", "FillLowDrift", "FillStartEndDrift"}},
        {"filling on", 3, 0, 0, 0, 1, 1, 0.0,
         {"Fill", "FillThickness", "FillH", "FillV", "FillHighDrift", "FillLowDrift", "FillStartEndDrift"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        opt.RailProfileM().m_value = c.rail;
        opt.SubRailProfileM().m_value = c.sub_rail;
        opt.PostM().m_value = c.post;
        opt.SubPostM().m_value = c.sub_post;
        opt.SubPostDivideM().m_value = c.divide;
        opt.FillM().m_value = c.fill;
        opt.OffsetM().m_value = c.offset;
        for (const char* tag : c.on)
            EXPECT_TRUE(o.Enabled(tag)) << tag;
        for (const char* tag : c.off)
            EXPECT_FALSE(o.Enabled(tag)) << tag;
        for (const char* tag : {"SidesPerSeg", "High", "Low", "Offset", "Post", "SubPost", "Fill"})
            EXPECT_TRUE(o.Enabled(tag)) << tag;
    }
}

// "Show Weight" only for a curve; the other two switches always.
TEST(C4DNumPanel_LineRailingObj, ShowWeightOnlyForACurve)
{
    Connected o;
    const std::int32_t dist = Named(o.Pan(), "Show Distance")->m_id;
    const std::int32_t ang = Named(o.Pan(), "Show Angle")->m_id;
    const std::int32_t wght = Named(o.Pan(), "Show Weight")->m_id;
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        o.obj.DataM().ModeM().m_value = mode;
        EXPECT_TRUE(o.Pan().IsControlEnabled(dist));
        EXPECT_TRUE(o.Pan().IsControlEnabled(ang));
        EXPECT_EQ(o.Pan().IsControlEnabled(wght), mode == 1);
    }
}

} // namespace C4DNumPanel_LineRailingObj_test
