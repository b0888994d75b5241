#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"
#include "testing/AsrtDeath.h"

namespace GeomPick_test {

namespace {

template <class T>
class GeomPickT : public ::testing::Test {};

using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(GeomPickT, Reals);

template <class T>
constexpr double Unset()
{
    return double(GeomPick<T>::NoT);
}

TEST(GeomPick, UnsetParameterIsTheLargestFiniteValueOfEachType)
{
    EXPECT_EQ(Unset<double>(), 1.7976931348623157e308);
    EXPECT_EQ(Unset<float>(), 3.4028234663852886e38);
    EXPECT_EQ(PntCurPick<double>(7).EdgT(), 1.7976931348623157e308);
}

// A control point pick carries no parameter, a segment pick its parameter; the
// same test holds for every kind's edge parameter and for the feet.
TYPED_TEST(GeomPickT, UnsetParametersAnswerNotSet)
{
    using T = TypeParam;
    const T no = GeomPick<T>::NoT;

    const CurPick<T> cp(2, 1, 3, no);
    EXPECT_FALSE(cp.IsSegT());
    EXPECT_FALSE(cp.IsEdgT());
    EXPECT_EQ(double(cp.EdgT()), Unset<T>());
    const CurPick<T> seg(2, 1, -1, T(0.25));
    EXPECT_TRUE(seg.IsSegT());
    EXPECT_FALSE(seg.IsSegPntI());

    EXPECT_FALSE(ESurPick<T>(0, 0, 1, -1, no).IsSurfEdgT());
    EXPECT_TRUE(ESurPick<T>(0, 0, 1, -1, T(0.5)).IsSurfEdgT());
    EXPECT_FALSE(PolPick<T>(0, 0, 1, -1, no).IsPolEdgT());
    EXPECT_TRUE(PolPick<T>(0, 0, 1, -1, T(0.5)).IsEdgT());

    GSurPick<T> g(4, -1, -1, -1, no);
    EXPECT_FALSE(g.IsSurfFoot());
    g.m_u = T(0.5);
    EXPECT_FALSE(g.IsSurfFoot());
    g.m_v = T(0.5);
    EXPECT_TRUE(g.IsSurfFoot());

    FSurPick<T> f(4, -1, -1, -1, no);
    EXPECT_FALSE(f.IsSurfFoot());
    f.m_foot = Vec3<T>(1, 2, 3);
    EXPECT_TRUE(f.IsSurfFoot());
}

TYPED_TEST(GeomPickT, EdgeEndsByPointIndex)
{
    using T = TypeParam;
    struct Case {
        int pntI, count;
        bool start, end;
    };
    const Case cases[] = {{0, 4, true, false}, {3, 4, false, true}, {1, 4, false, false}, {0, 1, true, true}};
    for (const Case& c : cases) {
        const CurPick<T> cur(0, 2, c.pntI, GeomPick<T>::NoT);
        EXPECT_EQ(cur.IsEdgStartPntI(), c.start) << c.pntI;
        EXPECT_EQ(cur.IsEdgEndPntI(c.count), c.end) << c.pntI;
        const ESurPick<T> sur(1, 0, 2, c.pntI, GeomPick<T>::NoT);
        EXPECT_EQ(sur.IsEdgStartPntI(), c.start) << c.pntI;
        EXPECT_EQ(sur.IsEdgEndPntI(c.count), c.end) << c.pntI;
    }
}

// Kinds and positions as the interface reports them.
TYPED_TEST(GeomPickT, KindsAnswerTheirOwnTestsAndAccessors)
{
    using T = TypeParam;
    const T no = GeomPick<T>::NoT;
    const CurPick<T> cur(5, 2, -1, T(0.5));
    const ESurPick<T> sur(6, 1, 3, 0, no);
    const FSurPick<T> flat(6, -1, -1, -1, no);
    const GSurPick<T> grid(6, -1, -1, -1, no);
    const PolPick<T> pol(7, 1, 2, -1, T(0.25));

    struct Row {
        const GeomPick<T>* pick;
        bool cur, esur, fsur, gsur, pol, edg;
        int elem, ih, edgI, edgPntI;
    };
    const Row rows[] = {
        {&cur, true, false, false, false, false, true, 5, 0, 2, -1},
        {&sur, false, true, false, false, false, true, 6, 1, 3, 0},
        {&pol, false, false, false, false, true, true, 7, 1, 2, 0},
    };
    for (const Row& r : rows) {
        const GeomPick<T>& p = *r.pick;
        EXPECT_EQ(p.IsCurPick(), r.cur);
        EXPECT_EQ(p.IsESurfPick(), r.esur);
        EXPECT_EQ(p.IsFSurfPick(), r.fsur);
        EXPECT_EQ(p.IsGSurfPick(), r.gsur);
        EXPECT_EQ(p.IsPolPick(), r.pol);
        EXPECT_EQ(p.IsEdgI(), r.edg);
        EXPECT_FALSE(p.IsPntPick());
        EXPECT_FALSE(p.IsQuadPick());
        EXPECT_EQ(p.ElemI(), r.elem);
        EXPECT_EQ(p.Ih(), r.ih);
        EXPECT_EQ(p.EdgI(), r.edgI);
        EXPECT_EQ(p.EdgPntI(), r.edgPntI);
    }
    EXPECT_TRUE(flat.IsESurfPick() && flat.IsFSurfPick() && !flat.IsGSurfPick());
    EXPECT_TRUE(grid.IsESurfPick() && grid.IsGSurfPick() && !grid.IsFSurfPick());
    // A control point pick of a surface addresses no edge.
    EXPECT_FALSE(grid.IsEdgI());
    EXPECT_FALSE(grid.IsEdgPntI());
    EXPECT_FALSE(grid.IsEdgT());
    // The grid kind needs no surface index to say what it is.
    EXPECT_TRUE(GSurPick<T>().IsGSurfPick());
}

TEST(GeomPick, PointPicksAddressOnlyTheirPoint)
{
    const PntCurPick<double> c(9);
    const PntSurPick<double> s(9);
    EXPECT_TRUE(c.IsPntPick() && c.IsPntCurPick() && !c.IsPntSurPick());
    EXPECT_TRUE(s.IsPntPick() && s.IsPntSurPick() && !s.IsPntCurPick());
    EXPECT_EQ(c.ElemI(), 9);
    EXPECT_EQ(c.Ih(), -1);
    EXPECT_EQ(c.EdgI(), -1);
    EXPECT_EQ(c.EdgPntI(), -1);
    EXPECT_FALSE(c.IsEdgI() || c.IsEdgPntI() || c.IsEdgT());
    EXPECT_TRUE(c.IsSameElem(PntCurPick<double>(9)));
    EXPECT_FALSE(c.IsSameElem(s));
    EXPECT_FALSE(c.IsSameElem(PntCurPick<double>(8)));
    EXPECT_FALSE(c.IsSameEdg(PntCurPick<double>(9)));
    EXPECT_ASRT(c.IsEdgStartPntI(), "IsEdgStartPntI", "false");
}

TYPED_TEST(GeomPickT, SameElementAndEdgeFollowEachKind)
{
    using T = TypeParam;
    const T no = GeomPick<T>::NoT;
    // Curves: the parameter does not matter, the segment does.
    EXPECT_TRUE(CurPick<T>(1, 2, -1, T(0.1)).IsSameEdg(CurPick<T>(1, 2, -1, T(0.9))));
    EXPECT_FALSE(CurPick<T>(1, 2, -1, T(0.1)).IsSameEdg(CurPick<T>(1, 3, -1, T(0.1))));
    EXPECT_TRUE(CurPick<T>(1, 2, -1, T(0.1)).IsSameElem(CurPick<T>(1, 3, -1, T(0.1))));
    EXPECT_FALSE(CurPick<T>(1, 2, -1, T(0.1)).IsSameElem(PolPick<T>(1, 0, 2, -1, no)));
    // Polygons compare no loop, surfaces do.
    EXPECT_TRUE(PolPick<T>(4, 0, 2, -1, no).IsSameEdg(PolPick<T>(4, 1, 2, -1, no)));
    EXPECT_FALSE(ESurPick<T>(4, 0, 2, -1, no).IsSameEdg(ESurPick<T>(4, 1, 2, -1, no)));
    EXPECT_TRUE(ESurPick<T>(4, 1, 2, -1, T(0.1)).IsSameEdg(ESurPick<T>(4, 1, 2, 0, no)));
    // An edge pick against a pick of the whole surface or of one of its loops:
    // another edge, not a stop.
    EXPECT_FALSE(ESurPick<T>(4, 1, 2, -1, T(0.1)).IsSameEdg(ESurPick<T>(4, -1, -1, -1, no)));
    EXPECT_FALSE(ESurPick<T>(4, 1, 2, -1, T(0.1)).IsSameEdg(ESurPick<T>(4, 1, -1, -1, no)));
    EXPECT_ASRT(ESurPick<T>(4, -1, -1, -1, no).IsSameEdg(ESurPick<T>(4, 1, 2, -1, no)), "Ih", "IsSurfIh()");
    // A flat and a grid pick of one surface: the same element, not the same kind.
    const FSurPick<T> f(4, -1, -1, -1, no);
    const GSurPick<T> g(4, -1, -1, -1, no);
    EXPECT_TRUE(f.IsSameElem(g));
    EXPECT_FALSE(f.IsSameKind(g));
    EXPECT_FALSE(g.IsSameKind(f));
    EXPECT_TRUE(ESurPick<T>(4, -1, -1, -1, no).IsSameKind(g));
}

// A polygon pick stands for the first point of its edge, whatever it holds:
// vertex, edge, face and whole-polygon picks alike.
TYPED_TEST(GeomPickT, EveryPolygonPickIsAtItsEdgeStart)
{
    using T = TypeParam;
    const T no = GeomPick<T>::NoT;
    const PolPick<T> picks[] = {
        {7, 1, 2, 0, no}, {7, 0, 3, 1, no}, {7, 1, 2, -1, T(0.25)}, {7, -1, -1, -1, no}, {0, 0, 0, -1, T(1)},
    };
    for (const PolPick<T>& p : picks)
        EXPECT_EQ(static_cast<const GeomPick<T>&>(p).EdgPntI(), 0) << &p - picks;
}

TYPED_TEST(GeomPickT, CopyAndCloneTakeEveryField)
{
    using T = TypeParam;
    GSurPick<T> g(3, 1, 2, 0, T(0.5));
    g.m_cpU = 4;
    g.m_cpV = 5;
    g.m_isoU = 6;
    g.m_isoV = 7;
    g.m_u = T(0.25);
    g.m_v = T(0.75);
    GSurPick<T> copy;
    copy.Copy(g);
    std::unique_ptr<GeomPick<T>> clone(g.Clone());
    const GSurPick<T>* both[] = {&copy, static_cast<const GSurPick<T>*>(clone.get())};
    for (const GSurPick<T>* p : both) {
        EXPECT_TRUE(p->IsGSurfPick());
        EXPECT_EQ(p->ElemI(), 3);
        EXPECT_EQ(p->Ih(), 1);
        EXPECT_EQ(p->EdgI(), 2);
        EXPECT_EQ(p->EdgPntI(), 0);
        EXPECT_EQ(p->EdgT(), T(0.5));
        EXPECT_EQ(p->m_cpU + p->m_cpV * 10 + p->m_isoU * 100 + p->m_isoV * 1000, 7654);
        EXPECT_EQ(p->m_u, T(0.25));
        EXPECT_EQ(p->m_v, T(0.75));
    }

    PolPick<T> pol(2, 0, 1, -1, T(0.3));
    pol.m_pnt = Vec3<T>(1, 2, 3);
    PolPick<T> pc;
    pc.Copy(pol);
    EXPECT_EQ(pc.EdgT(), T(0.3));
    EXPECT_EQ(pc.m_pnt.z, T(3));
    CurPick<T> cur(1, 2, 3, GeomPick<T>::NoT);
    std::unique_ptr<GeomPick<T>> cc(cur.Clone());
    cur.SetEdgPntI(0);
    EXPECT_EQ(cc->EdgPntI(), 3);
    EXPECT_TRUE(cc->IsCurPick());
}

// Each kind copies only from its own kind, and the unset index an accessor
// needs stops it.
TYPED_TEST(GeomPickT, MisuseStopsWithTheBrokenCondition)
{
    using T = TypeParam;
    const T no = GeomPick<T>::NoT;
    const CurPick<T> cur(1, 0, -1, T(0.5));
    const ESurPick<T> sur(1, -1, -1, -1, no);
    const FSurPick<T> flat(1, -1, -1, -1, no);
    const PolPick<T> pol(1, -1, -1, -1, no);
    struct Case {
        std::function<void()> run;
        const char* func;
        const char* expr;
    };
    const Case cases[] = {
        {[&] { CurPick<T>().Copy(pol); }, "Copy", "pick_ex.IsCurPick()"},
        {[&] { PolPick<T>().Copy(cur); }, "Copy", "pick_ex.IsPolPick()"},
        {[&] { ESurPick<T>().Copy(pol); }, "Copy", "pick_ex.IsESurfPick()"},
        {[&] { FSurPick<T>().Copy(sur); }, "Copy", "pick_ex.IsFSurfPick()"},
        {[&] { GSurPick<T>().Copy(flat); }, "Copy", "pick_ex.IsGSurfPick()"},
        {[&] { CurPick<T>().IsCurPick(); }, "IsCurPick", "CurI()!=-1"},
        {[&] { CurPick<T>(1, -1, -1, no).IsSegPntI(); }, "IsSegPntI", "CurI()!=-1 && SegI()!=-1"},
        {[&] { CurPick<T>(1, 0, -1, no).IsEdgStartPntI(); }, "IsEdgStartPntI", "IsSegPntI()"},
        {[&] { ESurPick<T>().ElemI(); }, "ElemI", "m_siep.SurfI()!=-1"},
        {[&] { ESurPick<T>().IsEdgPntI(); }, "IsEdgPntI", "m_siep.IsSurfI()"},
        {[&] { sur.Ih(); }, "Ih", "IsSurfIh()"},
        {[&] { sur.EdgI(); }, "EdgI", "IsSurfEdgI()"},
        {[&] { sur.EdgT(); }, "EdgT", "IsSurfEdgT()"},
        {[&] { ESurPick<T>(1, 0, 2, -1, no).IsEdgEndPntI(3); }, "IsEdgEndPntI", "IsSurfEdgPntI()"},
        {[&] { PolPick<T>().ElemI(); }, "ElemI", "m_siep.IsSurfI()"},
        {[&] { pol.Ih(); }, "Ih", "m_siep.IsSurfIhI()"},
        {[&] { pol.EdgI(); }, "EdgI", "IsPolEdgI()"},
        {[&] { PolPick<T>(1, 0, 2, -1, no).IsSameEdg(pol); }, "IsSameEdg", "pick.IsPolEdgI()"},
        {[&] { PolPick<T>(1, 0, 2, -1, no).SetEdgPntI(0); }, "SetEdgPntI", "false"},
        {[&] { PolPick<T>(1, 0, 2, 0, no).IsEdgStartPntI(); }, "IsEdgStartPntI", "false"},
    };
    for (const Case& c : cases)
        EXPECT_ASRT(c.run(), c.func, c.expr) << c.expr;
}

TYPED_TEST(GeomPickT, EventPickOwnsAndClonesItsPick)
{
    using T = TypeParam;
    GeomEventPick<T> ev(0x50, Vec3<T>(1, 2, 3), Vec3<T>(0, 0, 1), 0.5, 7.0, new CurPick<T>(4, 1, -1, T(0.5)));
    EXPECT_TRUE(ev.HasPick());
    EXPECT_TRUE(ev.IsValid());
    std::unique_ptr<EventPick<T>> clone(ev.Clone());
    ev.PickM().SetT(T(0.75));
    const GeomEventPick<T>& c = static_cast<const GeomEventPick<T>&>(*clone);
    EXPECT_EQ(c.m_flags, 0x50);
    EXPECT_EQ(c.m_pnt.y, T(2));
    EXPECT_EQ(c.m_dir.z, T(1));
    EXPECT_EQ(c.m_pix_dist, 0.5);
    EXPECT_EQ(c.m_cam_dist, 7.0);
    EXPECT_EQ(c.Pick().EdgT(), T(0.5));

    const GeomEventPick<T> empty;
    EXPECT_FALSE(empty.HasPick());
    EXPECT_FALSE(empty.IsValid());
    // A pick that addresses no element.
    EXPECT_FALSE(GeomEventPick<T>(0, Vec3<T>(), Vec3<T>(), 0, 0, new CurPick<T>(-1, -1, -1, T(0))).IsValid());
    EXPECT_ASRT(empty.Pick(), "operator*", "m_obj != __null");
}

// Kernel picks are neither drawn nor asked for shared normals: each of these
// stops, with or without a pick, in both instances.
TYPED_TEST(GeomPickT, EventPickDrawAndSharedNormalsStop)
{
    using T = TypeParam;
    const GeomEventPick<T> ev(0x4000, Vec3<T>(), Vec3<T>(0, 0, 1), 0, 0, new PolPick<T>(1, 0, 2, -1, T(0.5)));
    const GeomEventPick<T> empty;
    const EventPick<T>& base = ev;
    // Only the reference is passed on; the stubs stop before any use.
    alignas(64) unsigned char storage[64] = {};
    Viewport& vp = *reinterpret_cast<Viewport*>(storage);
    Vec3<T> n;
    EXPECT_EQ(&base.Pick(), &ev.Pick());
    EXPECT_ASRT(base.CalcSharedPolNorm(n, empty), "CalcSharedPolNorm", "false");
    EXPECT_ASRT(base.CalcSharedEdgNorm(n, ev, empty), "CalcSharedEdgNorm", "false");
    EXPECT_ASRT(base.Draw(vp), "Draw", "false");
    EXPECT_ASRT(empty.DrawPerp(vp), "DrawPerp", "false");
    EXPECT_ASRT(base.DrawRuler(vp), "DrawRuler", "false");
}

} // namespace

} // namespace GeomPick_test
