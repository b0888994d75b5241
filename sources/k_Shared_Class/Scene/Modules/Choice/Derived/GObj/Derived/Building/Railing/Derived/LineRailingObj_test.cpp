#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/LineRailingObj.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingNotes.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "testing/ButtonTesting.h"
#include "testing/HostModule.h"
#include "testing/LibShapeObjTesting.h"
#include "testing/PolysTesting.h"
#include "testing/RecordingViewport.h"

namespace LineRailingObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;
using Path = Container<BaseSegment<double>>;

// A line railing bound to a node, its chain in the world's frame.
struct Drawn : LibShapeObjWorld<LineRailingObj> {
    explicit Drawn(const std::vector<V>& chain, bool locked = false) : LibShapeObjWorld<LineRailingObj>("Line Rail")
    {
        NetTool& tool = obj.NetTM();
        tool.PhaseM().m_value = 1;
        for (const V& p : chain)
            tool.AddPnt(p);
        tool.LockedM().m_value = locked ? 1 : 0;
        tool.Refresh();
    }
    // The rebuild's steps after the base refresh, which needs a host node.
    void Rebuild()
    {
        obj.FollowMode();
        obj.NetTM().Refresh();
        obj.FreeMesh();
        obj.BuildMesh();
    }
    BBox<double> Box() const
    {
        BBox<double> box;
        box.SetEmpty();
        const Polys& mesh = obj.m_polys;
        for (int i = 0; i < mesh.m_pols.Count(); i++) {
            const Pol& pol = mesh.m_pols.Get(i);
            for (int k = 0; k < pol.m_polpnt.Count(); k++)
                box.AddPnt(mesh.m_pnts.PntsArray().Get(pol.m_polpnt.Get(k)).m_pos);
        }
        return box;
    }
};

void ExpectNear(const V& a, const V& b, double tol = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

} // namespace

TEST(LineRailingObj, ANewLineRailingHoldsItsSixTagsAndTheirNames)
{
    Module();
    LineRailingObj rail;
    const char* names[] = {"SetSuggest", "UV", "Railing", "NetT", "Data", "Pan"};
    ASSERT_EQ(rail.Tags().Count(), 6);
    for (int i = 0; i < 6; i++) {
        EXPECT_STREQ(static_cast<const Tag&>(rail.Tags().Get(i)).Name().String(), names[i]) << i;
        EXPECT_EQ(LineRailingObj::TagIndexByName(names[i]), i);
    }
    for (const char* other : {"", "pan", "Mode", "Railing "})
        EXPECT_EQ(LineRailingObj::TagIndexByName(other), -1) << other;
    EXPECT_EQ(rail.m_railingTag, &rail.Tags().Get(2));
    EXPECT_EQ(rail.m_netTTag, &rail.Tags().Get(3));
    EXPECT_EQ(rail.m_dataTag, &rail.Tags().Get(4));
    EXPECT_EQ(rail.m_panTag, &rail.Tags().Get(5));
    EXPECT_EQ(rail.Railing().CellSKey(), CellKey::PopupRailingObjOpt);
    EXPECT_EQ(rail.Data().Mode().m_value, 0);
    EXPECT_EQ(rail.Data().ShowDist().m_value, 0);
    EXPECT_EQ(rail.Data().ShowAng().m_value, 0);
    EXPECT_EQ(rail.Data().ShowWght().m_value, 0);
    EXPECT_EQ(rail.m_chainPath.Count(), 0);
    EXPECT_STREQ(rail.CursorCaption(), "Create Railing");
    EXPECT_EQ(LineRailingObj::ParentSKeyStat(), CellKey::RailingObj);

    RailingObj base;
    ASSERT_EQ(base.Tags().Count(), 3);
    EXPECT_STREQ(static_cast<const Tag&>(base.Tags().Get(2)).Name().String(), "Railing");
    // The base's reset restores the railing options.
    base.RailingM().HighM().m_value = 2.5;
    base.RailingM().PostM().m_value = 3;
    base.SetDefault();
    EXPECT_DOUBLE_EQ(base.Railing().High().m_value, 0.9);
    EXPECT_EQ(base.Railing().Post().m_value, 0);
}

// Connecting: a new line railing takes the tree's "Railing" and
// "LineRailing", the last used; the chain tool's own mode becomes 1.
TEST(LineRailingObj, ConnectingTakesTheTreesRailingAndLineOptions)
{
    Module();
    Opt& opt = g_opt.ObjM();
    opt.RailingM().HighM().m_value = 1.5;
    opt.RailingM().PostM() = 3;
    opt.LineRailingM().ModeM() = 2;
    LineRailingObj rail;
    rail.ConnectOpt();
    EXPECT_TRUE(rail.IsConnected());
    EXPECT_EQ(rail.Railing().High().m_value, 1.5);
    EXPECT_EQ(rail.Railing().Post().m_value, 3);
    EXPECT_EQ(rail.Data().Mode().m_value, 2);
    EXPECT_EQ(rail.NetT().Mode().m_value, 1);
    EXPECT_GT(rail.Pan().ChildCount(), 0);
    opt.RailingM().SetDefault();
    opt.LineRailingM().SetDefault();
    opt.Refresh();
}

// The chain's path by mode: a polyline (closed back to the start when
// locked), one weighted curve whose weights not above 0 count 1, one fitted
// spline through the points; a stored mode out of range gives none.
TEST(LineRailingObj, PathsByMode)
{
    Module();
    const std::vector<V> two = {V(0, 0, 0), V(2, 0, 0)};
    const std::vector<V> three = {V(0, 0, 0), V(2, 0, 0), V(2, 1, 0)};
    {
        Path path;
        LineRailingObj::MakeChainPath(path, two, {}, 0, false);
        ASSERT_EQ(path.Count(), 1);
        ExpectNear(path.Get(0).CalcCP(1), V(2, 0, 0));
        path.DeleteItems();
        LineRailingObj::MakeChainPath(path, three, {}, 0, true);
        ASSERT_EQ(path.Count(), 3);
        ExpectNear(path.Get(2).CalcCP(0), V(2, 1, 0));
        ExpectNear(path.Get(2).CalcCP(1), V(0, 0, 0));
        path.DeleteItems();
    }
    {
        const std::vector<V> four = {V(0, 0, 0), V(1, 0, 0), V(2, 1, 0), V(3, 1, 0)};
        Path bad, plain;
        LineRailingObj::MakeChainPath(bad, four, {1.0, 0.0, -2.0, std::nan("")}, 1, false);
        LineRailingObj::MakeChainPath(plain, four, {1.0, 1.0, 1.0, 1.0}, 1, false);
        ASSERT_EQ(bad.Count(), 1);
        ASSERT_EQ(plain.Count(), 1);
        for (const double t : {0.0, 0.3, 0.5, 0.8, 1.0})
            ExpectNear(bad.Get(0).CalcPnt(t), plain.Get(0).CalcPnt(t));
        Path heavy;
        LineRailingObj::MakeChainPath(heavy, four, {1.0, 5.0, 1.0, 1.0}, 1, false);
        EXPECT_GT(std::fabs(heavy.Get(0).CalcPnt(0.4).x - plain.Get(0).CalcPnt(0.4).x), 1e-3);
        bad.DeleteItems();
        plain.DeleteItems();
        heavy.DeleteItems();
    }
    {
        Path spline;
        LineRailingObj::MakeChainPath(spline, three, {}, 2, false);
        ASSERT_EQ(spline.Count(), 1);
        // Fitted, not controlled: the curve runs through the middle point.
        const BaseSegment<double>& s = spline.Get(0);
        ExpectNear(s.CalcCP(0), V(0, 0, 0));
        ExpectNear(s.CalcCP(s.Count() - 1), V(2, 1, 0));
        double nearest = 1e9;
        for (int i = 0; i <= 1000; i++)
            nearest = std::fmin(nearest, (s.CalcPnt(i / 1000.0) - V(2, 0, 0)).Length());
        EXPECT_LT(nearest, 1e-3);
        spline.DeleteItems();
    }
    // Two locked points: every mode still gives a finite path.
    for (const int mode : {0, 1, 2}) {
        Path locked;
        LineRailingObj::MakeChainPath(locked, two, {1.0, 1.0}, mode, true);
        ASSERT_GE(locked.Count(), 1) << mode;
        for (int i = 0; i < locked.Count(); i++)
            for (int k = 0; k < locked.Get(i).Count(); k++)
                EXPECT_TRUE(std::isfinite(locked.Get(i).CalcCP(k).x)) << mode;
        locked.DeleteItems();
    }
    ClearRailingNotes();
    for (const int mode : {3, -1}) {
        Path none;
        LineRailingObj::MakeChainPath(none, three, {}, mode, false);
        EXPECT_EQ(none.Count(), 0) << mode;
    }
    EXPECT_EQ(RailingNotes().size(), 2u);
    Path single;
    LineRailingObj::MakeChainPath(single, {V(0, 0, 0)}, {}, 0, false);
    EXPECT_EQ(single.Count(), 0);
}

// Two points: the default rail along them, 0.1 past each end at 0.9, the
// kept path one segment that FreeMesh empties; three clicks on one spot
// build nothing.
TEST(LineRailingObj, TheRebuildFollowsTheChainAndKeepsItsPath)
{
    Drawn two({V(0, 0, 0), V(2, 0, 0)});
    two.Rebuild();
    ASSERT_GT(two.obj.m_polys.m_pols.Count(), 0);
    const BBox<double> box = two.Box();
    ExpectNear(box.m_min, V(-0.1, -0.02, 0.88), 1e-6);
    ExpectNear(box.m_max, V(2.1, 0.02, 0.92), 1e-6);
    EXPECT_EQ(two.obj.m_chainPath.Count(), 1);
    two.obj.FreeMesh();
    EXPECT_EQ(two.obj.m_chainPath.Count(), 0);
    EXPECT_EQ(two.obj.m_polys.m_pols.Count(), 0);

    Drawn locked({V(0, 0, 0), V(2, 0, 0), V(2, 2, 0)}, true);
    locked.Rebuild();
    EXPECT_EQ(locked.obj.m_chainPath.Count(), 3);

    Drawn spot({V(1, 1, 0), V(1, 1, 0), V(1, 1, 0)});
    spot.Rebuild();
    EXPECT_EQ(spot.obj.m_polys.m_pols.Count(), 0);
    EXPECT_EQ(spot.obj.m_chainPath.Count(), 0);

    // A stored mode out of range: no path, no mesh, and why.
    ClearRailingNotes();
    two.obj.DataM().ModeM().m_value = 7;
    two.Rebuild();
    EXPECT_EQ(two.obj.m_polys.m_pols.Count(), 0);
    EXPECT_EQ(two.obj.m_chainPath.Count(), 0);
    EXPECT_FALSE(RailingNotes().empty());
}

// The railing is weighed by the freeze's count before a sample is taken:
// "Sides per Seg" grows the rail's points by the same step each, the last
// division that keeps them within 2^20 builds exactly that many, the next
// builds nothing and the note names its count; divisions near the largest
// int neither overflow nor ask memory for their product.
TEST(LineRailingObj, SidesPerSegBeyondThePointLimitBuildNothingAndSayWhy)
{
    Drawn rail({V(0, 0, 0), V(2, 0, 0)});
    auto build = [&](int div) {
        rail.obj.RailingM().SidesPerSegM().m_value = div;
        rail.Rebuild();
        return std::int64_t{rail.obj.m_polys.m_pnts.Count()};
    };
    const std::int64_t p2 = build(2);
    const std::int64_t step = build(3) - p2;
    ASSERT_GT(step, 0);
    EXPECT_EQ(build(4) - p2, 2 * step);
    const std::int64_t limit = GObj::kMaxBuildPnts;
    const int under = int(2 + (limit - p2) / step);
    const std::int64_t over_count = p2 + (under + 1 - 2) * step;
    ASSERT_GT(over_count, limit);

    EXPECT_EQ(build(under), p2 + (under - 2) * step);
    EXPECT_GT(rail.obj.m_polys.m_pols.Count(), 0);
    EXPECT_TRUE(rail.obj.BuildNote().IsEmpty());

    EXPECT_EQ(build(under + 1), 0);
    EXPECT_EQ(rail.obj.m_polys.m_pols.Count(), 0);
    EXPECT_EQ(std::string(rail.obj.BuildNote().String()),
              "Refused: the mesh would have " + std::to_string(over_count) + " points, more than 1048576.");

    // Far beyond, a surface's grid counts its edges as new too: the count
    // stays at least the mesh's.
    for (const int div : {10000000, 2147483647}) {
        EXPECT_EQ(build(div), 0) << div;
        EXPECT_EQ(rail.obj.m_polys.m_pols.Count(), 0) << div;
        const std::string note = rail.obj.BuildNote().String();
        const std::string head = "Refused: the mesh would have ";
        ASSERT_EQ(note.rfind(head, 0), 0u) << note;
        EXPECT_GE(std::stoll(note.substr(head.size())), p2 + (std::int64_t{div} - 2) * step) << note;
        EXPECT_NE(note.find(" points, more than 1048576."), std::string::npos) << note;
    }
    // Back within the limit it builds again, the note gone.
    EXPECT_EQ(build(2), p2);
    EXPECT_TRUE(rail.obj.BuildNote().IsEmpty());
}

// The chain tool's value type follows a changed "Mode" only.
TEST(LineRailingObj, AChangedModeSetsTheToolsValueType)
{
    Drawn d({V(0, 0, 0), V(2, 0, 0)});
    const ValType& type = d.obj.NetT().ToolValType();
    const auto set_mode = [&](int mode) {
        d.obj.DataM().ModeDirt().m_value = mode;
        d.Rebuild();
    };
    set_mode(1);
    EXPECT_EQ(type.Type().m_value, 0);
    EXPECT_EQ(type.Adjust().m_value, 1);
    EXPECT_EQ(type.Range().m_value, 1);
    set_mode(0);
    EXPECT_EQ(type.Type().m_value, -1);
    EXPECT_EQ(type.Adjust().m_value, -1);
    EXPECT_EQ(type.Range().m_value, -1);
    set_mode(1);
    EXPECT_EQ(type.Type().m_value, 0);
    // A rebuild without a mode change leaves the value type alone.
    d.obj.NetTM().ToolValTypeM().TypeM().m_value = 2;
    d.Rebuild();
    EXPECT_EQ(type.Type().m_value, 2);
    set_mode(2);
    EXPECT_EQ(type.Type().m_value, -1);
}

TEST(LineRailingObj, TheToleranceIsATenThousandthOfTheHandlesDiagonal)
{
    BBox<double> unit;
    unit.Set2Pnt(V(0, 0, 0), V(1, 1, 1));
    EXPECT_DOUBLE_EQ(RailingObj::PathTol(unit), std::sqrt(3.0) / 10000);
    BBox<double> tiny;
    tiny.Set2Pnt(V(0, 0, 0), V(1e-7, 1e-7, 0));
    EXPECT_EQ(RailingObj::PathTol(tiny), 1e-10);
    BBox<double> empty;
    empty.SetEmpty();
    EXPECT_EQ(RailingObj::PathTol(empty), 1e-10);
    BBox<double> nan;
    nan.Set2Pnt(V(0, 0, 0), V(std::nan(""), 0, 0));
    EXPECT_EQ(RailingObj::PathTol(nan), 1e-10);
}

// A "Curve" rail adds one polyline to the drawing, the kept path another.
TEST(LineRailingObj, DrawsItsCurvesAndItsPath)
{
    Drawn d({V(0, 0, 0), V(2, 0, 0)});
    RecordingViewport& vp = d.scene.View();
    vp.SetTopView(0.01, ActiveBox(-10, -10, 10, 10));
    const auto lines = [&](int profile) {
        d.obj.RailingM().RailProfileM().m_value = profile;
        d.Rebuild();
        vp.Clear();
        d.obj.Draw(vp, d.scene);
        return vp.lines.size() + vp.lines2d.size();
    };
    const std::size_t none = lines(0);
    EXPECT_GT(none, 0u);
    EXPECT_EQ(lines(3), none);
    EXPECT_GT(lines(1), none);
    EXPECT_EQ(d.obj.m_curs.Count(), 1);
}

} // namespace LineRailingObj_test
