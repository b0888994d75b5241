#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/KnifeUtil.h"

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "testing/ModifyUtilTesting.h"
#include "testing/PanelRowTesting.h"
#include "testing/RecordingViewport.h"

namespace KnifeUtil_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// A knife whose blade runs from (0, 0, 0) to (1, 0, 0) in the work plane
// z = 0, the cut options at their defaults around it.
struct KnifeWorld : ModifyUtilWorld<KnifeUtil> {
    KnifeWorld()
    {
        g_opt->CutM().SetDefault();
        Press(V(0, 0, 0));
        Press(V(1, 0, 0));
    }
    ~KnifeWorld() { g_opt->CutM().SetDefault(); }

    void Blades(int on, int count, double dist)
    {
        CutUtilOpt& opt = g_opt->CutM();
        opt.KnifeBladesM().m_value = on;
        opt.KnifeBladeCountM().m_value = count;
        opt.KnifeBladeDistM().m_value = dist;
    }
    // Each line's two end points: a line takes two new store points.
    std::vector<std::pair<V, V> > Curves()
    {
        Curs curs;
        EXPECT_TRUE(util.MakeCutCurs(curs));
        EXPECT_EQ(curs.Pnts().Count(), 2 * curs.Count());
        std::vector<std::pair<V, V> > out;
        for (int i = 0; i < curs.Count() && 2 * i + 1 < curs.Pnts().Count(); i++)
            out.emplace_back(curs.Pnts().PntsArray().Get(2 * i).m_pos, curs.Pnts().PntsArray().Get(2 * i + 1).m_pos);
        return out;
    }
};

} // namespace

// The main blade first, then +1, -1, +2, -2, ... across it in the work
// plane; every blade spans the drawn segment.
TEST(KnifeUtil, TheBladeAndItsSideBlades)
{
    struct Case {
        const char* name;
        int on, count;
        double dist;
        std::vector<double> ys;
    } cases[] = {
        {"defaults: side blades off", 0, 1, 0.1, {0}},
        {"one a side", 1, 1, 0.1, {0, 0.1, -0.1}},
        {"two a side", 1, 2, 0.1, {0, 0.1, -0.1, 0.2, -0.2}},
        {"count 0", 1, 0, 0.1, {0}},
        {"count below 0", 1, -5, 0.1, {0}},
        {"distance 0", 1, 2, 0, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KnifeWorld w;
        w.Blades(c.on, c.count, c.dist);
        const std::vector<std::pair<V, V> > curves = w.Curves();
        ASSERT_EQ(curves.size(), c.ys.size());
        for (std::size_t i = 0; i < curves.size(); i++) {
            // From the start point to the end point; (A - B) x k is +y.
            const double y = c.ys[i];
            EXPECT_TRUE(NearVec(curves[i].first, V(0, y, 0), 1e-12)) << i;
            EXPECT_TRUE(NearVec(curves[i].second, V(1, y, 0), 1e-12)) << i;
        }
    }
}

// A count of two thousand million makes at most 1,000 side blades a side;
// a distance beyond the finite numbers leaves the side blades out; a blade
// along the work plane's normal has its side blades on it; before the
// second point there is no cutter.
TEST(KnifeUtil, BoundedAndDegenerateBlades)
{
    {
        KnifeWorld w;
        w.Blades(1, INT_MAX, 0.1);
        EXPECT_EQ(w.Curves().size(), 2001u);
        EXPECT_EQ(g_opt->Cut().KnifeBladeCount().m_value, INT_MAX);
        w.Blades(1, 3, DBL_MAX);
        const std::vector<std::pair<V, V> > far = w.Curves();
        ASSERT_GE(far.size(), 1u);
        for (const auto& c : far)
            EXPECT_TRUE(c.first.IsFinite() && c.second.IsFinite());
    }
    {
        KnifeWorld w;
        w.Blades(1, 2, 0.1);
        w.util.VecTM().WorkUcsM().CSysM().m_k = V(1, 0, 0);
        const std::vector<std::pair<V, V> > curves = w.Curves();
        ASSERT_EQ(curves.size(), 5u);
        for (const auto& c : curves)
            EXPECT_TRUE(NearVec(c.first, V(0, 0, 0), 1e-12) && NearVec(c.second, V(1, 0, 0), 1e-12));
    }
    {
        ModifyUtilWorld<KnifeUtil> w;
        EXPECT_EQ(w.util.VecT().Mode().m_value, 4);
        Curs curs;
        EXPECT_FALSE(w.util.MakeCutCurs(curs));
        w.Press(V(0, 0, 0));
        EXPECT_FALSE(w.util.MakeCutCurs(curs));
        EXPECT_EQ(curs.Count(), 0);
    }
}

// The side blades drawn as pixel lines in colour 6, two per blade pair,
// following the count at once; none while they are off.
TEST(KnifeUtil, DrawsTheSideBlades)
{
    KnifeWorld w;
    const auto grey = [&w]() {
        RecordingViewport vp;
        w.util.Draw(vp, w.scene);
        std::size_t n = 0;
        for (const auto& l : vp.lines2d)
            n += l.colour == 6 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(grey(), 0u);
    w.Blades(1, 2, 0.1);
    EXPECT_EQ(grey(), 4u);
    w.Blades(1, 1, 0.1);
    EXPECT_EQ(grey(), 2u);
    EXPECT_STREQ(w.util.CursorCaption(), "Knife");
    EXPECT_FALSE(w.util.IsCutClosed());
    EXPECT_TRUE(w.util.IsCutStraight());
}

// After the snapping section: the shared cut rows and the side-blade rows,
// each bound by its path; the rows that are no lists take the table's ids.
// "Slice Mode" waits for a slice on a picked polygon, "Curve Division" for a
// curved cutter (never the knife's), "Count" and "Distance" for side blades.
TEST(C4DNumPanel_KnifeUtil, TheRowsInOrderWithTheirPathsIdsAndConditions)
{
    KnifeWorld w;
    EXPECT_EQ(&KnifeUtil::PanelTemplate(), &KnifeUtil::PanelTemplate());
    NumPanel& pan = w.util.PanM();
    const int first = PanelRowIndex(pan, "Cutting");
    ASSERT_GT(first, 0);
    EXPECT_EQ(PanelRowIndex(pan, "Ucs"), 0);
    const std::string cut = "Opt(b6b7589b51233f08)->Cut(2f9714cf7a2b60d5)->";
    const std::vector<PanelRow> rows = {
        {CellKey::C4dGroupControl, "Cutting", "", 0, 0, false},
        {CellKey::C4dEnumControl, "Cut Mode", cut + "CutMode(b7d03d64e6a2ac0)", 0, 0, false},
        {CellKey::C4dEnumControl, "Slice Mode", cut + "SlcType(9296da6965713ad5)", 0, 0, true},
        {CellKey::C4dIntControl, "Curve Division", cut + "CurDiv(df95f7aa8d070204)", 1, INT_MAX, true},
        {CellKey::C4dSeparatorControl, "", "", 0, 0, false},
        {CellKey::C4dBoolControl, "Side Blades", cut + "KnifeBlades(df95f7aa8d070204)", 0, 0, false},
        {CellKey::C4dIntControl, "Count", cut + "KnifeBladeCount(df95f7aa8d070204)", 0, INT_MAX, true},
        {CellKey::C4dDblControl, "Distance", cut + "KnifeBladeDist(c192119123276a27)", 0, DBL_MAX, true},
    };
    ExpectPanelRows(pan, first, rows);
    const struct {
        int row;
        int id;
    } ids[] = {{3, 6135}, {5, 6136}, {6, 6137}, {7, 6138}};
    for (const auto& r : ids)
        EXPECT_EQ(static_cast<const NumPanelControl&>(pan.Child(first + r.row)).m_id, r.id) << r.row;

    const auto enabled = [&pan, first](int row) {
        const auto& control = static_cast<const NumPanelControl&>(pan.Child(first + row));
        return control.m_condition.IsObj() && control.m_condition->IsTrue(pan);
    };
    EXPECT_FALSE(enabled(2));
    EXPECT_FALSE(enabled(3));
    EXPECT_FALSE(enabled(6));
    w.Blades(1, 1, 0.1);
    EXPECT_TRUE(enabled(6));
    EXPECT_TRUE(enabled(7));
}

} // namespace KnifeUtil_test
