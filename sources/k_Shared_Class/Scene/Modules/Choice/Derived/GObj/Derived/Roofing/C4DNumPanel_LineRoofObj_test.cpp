#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_LineRoofObj.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "testing/HostModule.h"

namespace C4DNumPanel_LineRoofObj_test {

namespace {

// The first control of the roof's panel whose path text ends with tail.
NumPanelControl* Find(HCell& cell, const std::string& tail)
{
    for (int i = 0; i < cell.ChildCount(); i++) {
        HCell& child = cell.ChildM(i);
        if (Cell::IsInherited(child.CellSKey(), CellKey::NumPanelControl)) {
            auto& control = static_cast<NumPanelControl&>(child);
            const char* text = control.m_path.Text().String();
            const std::string t = text != nullptr ? text : "";
            if (t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0)
                return &control;
        }
        if (NumPanelControl* found = Find(child, tail))
            return found;
    }
    return nullptr;
}

const char* const kRoof = "LineRoofObj(6e369526d033835e)->Roof(a1f1e5ab22bc86d9)->";

struct Connected {
    bool started = (orbak_testing::Module(), true);
    LineRoofObj roof;
    Connected() { roof.ConnectOpt(); }
    NumPanelControl& Row(const std::string& tail)
    {
        NumPanelControl* c = Find(roof.PanM(), tail);
        EXPECT_NE(c, nullptr) << tail;
        return *c;
    }
};

} // namespace

TEST(C4DNumPanel_LineRoofObj, OneTemplateOwnedByTheLineRoof)
{
    orbak_testing::Module();
    const C4DNumPanel_LineRoofObj& templ = C4DNumPanel_LineRoofObj::Instance();
    EXPECT_EQ(&templ, &C4DNumPanel_LineRoofObj::Instance());
    EXPECT_EQ(templ.OwnerKey(), CellKey::LineRoofObj);
}

// "Gabled" disables the three end rows; "Hipped" or "Side" with custom ends
// off only the two slopes; with them on, none.
TEST(C4DNumPanel_LineRoofObj, EndRowsFollowTypeAndCustomEnds)
{
    const struct {
        std::int32_t type, cust;
        bool cust_row, slope_rows;
    } cases[] = {{0, 0, false, false}, {0, 1, false, false}, {1, 0, true, false},
                 {2, 0, true, false},  {1, 1, true, true},   {2, 1, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.cust));
        Connected p;
        p.roof.RoofM().TypeM() = c.type;
        p.roof.RoofM().CustFrontBackM().m_value = c.cust;
        const std::string roof = kRoof;
        EXPECT_EQ(p.Row(roof + "CustFrontBack(df95f7aa8d070204)").IsEnabled(), c.cust_row);
        EXPECT_EQ(p.Row(roof + "FrontSlope(8a5ac86916b5e1e4)").IsEnabled(), c.slope_rows);
        EXPECT_EQ(p.Row(roof + "BackSlope(8a5ac86916b5e1e4)").IsEnabled(), c.slope_rows);
        EXPECT_TRUE(p.Row(roof + "SideSlope(8a5ac86916b5e1e4)").IsEnabled());
        EXPECT_TRUE(p.Row(roof + "Type(f82a4af6b365889f)").IsEnabled());
    }
}

// Slopes offer 0 to 90 degrees, the width 0 to the largest double; the roof
// options take their table ids, block order from the owner's first.
TEST(C4DNumPanel_LineRoofObj, RowsIntervalsAndIds)
{
    Connected p;
    const std::string roof = kRoof;
    const struct {
        std::string tail;
        std::int32_t unit;
        double max;
        std::int32_t id;
    } rows[] = {
        {roof + "SideSlope(8a5ac86916b5e1e4)", 2, 1.5707963267948966, 5620},
        {roof + "FrontSlope(8a5ac86916b5e1e4)", 2, 1.5707963267948966, 5622},
        {roof + "BackSlope(8a5ac86916b5e1e4)", 2, 1.5707963267948966, 5623},
        {"NetTool(ee7a389c9cc9edae)->Width(c192119123276a27)", 1, std::numeric_limits<double>::max(), -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tail);
        const auto& control = static_cast<const PanDblControl&>(p.Row(r.tail));
        EXPECT_EQ(control.m_unit, r.unit);
        EXPECT_EQ(control.m_min, 0.0);
        EXPECT_EQ(control.m_max, r.max);
        if (r.id >= 0) {
            EXPECT_EQ(control.m_id, r.id);
        }
    }
    EXPECT_EQ(p.Row(roof + "Type(f82a4af6b365889f)").m_id, 5616);
    EXPECT_EQ(p.Row(roof + "CustFrontBack(df95f7aa8d070204)").m_id, 5621);
    EXPECT_EQ(p.Row(roof + "LineShowDist(df95f7aa8d070204)").m_id, 5627);
    EXPECT_EQ(p.Row(roof + "LineShowAng(df95f7aa8d070204)").m_id, 5628);
}

// The "Side" row is the chain tool's link: it shows and sets the roof's own
// "Side", as the on-screen buttons do.
TEST(C4DNumPanel_LineRoofObj, SideAndWidthRowsReachTheRoofsOptions)
{
    Connected p;
    p.Row("NetTool(ee7a389c9cc9edae)->Side(8c996939f313b6db)");
    p.roof.NetTM().SideM() = 0;
    EXPECT_EQ(p.roof.Data().Side().Get(), 0);
    p.roof.NetTM().WidthM().m_value = 2.5;
    EXPECT_EQ(p.roof.Data().Width().m_value, 2.5);
}

} // namespace C4DNumPanel_LineRoofObj_test
