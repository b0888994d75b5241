#include <memory>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Surface.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"
#include "testing/SurfaceTesting.h"

namespace Surface_test {

namespace {

using orbak_testing::NewCurve;
using orbak_testing::NewLine;
using orbak_testing::NewQuad;
using orbak_testing::NewTriangle;

template <class T>
class SurfaceT : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(SurfaceT, Reals);

// Quad A (0, 1, 2, 3) and a neighbour of its edge 0 added by the case.
template <class T>
struct Pair {
    Pair()
    {
        for (const auto& p : {Vec3<T>(0, 0, 0), Vec3<T>(1, 0, 0), Vec3<T>(1, 1, 0), Vec3<T>(0, 1, 0),
                              Vec3<T>(1, -1, 0), Vec3<T>(0, -1, 0)})
            obj.PntsM().AddPnt(p);
        obj.MoveElem(NewQuad(obj.PntsM(), 0, 1, 2, 3), 4);
    }
    const Surface<T>& A() const { return static_cast<const Surface<T>&>(obj.Elem(0)); }
    bool Incid(EdgTopo& out, int orient = -1)
    {
        obj.AllocPntTopo();
        EdgTopo in(0, 0, 0);
        in.m_orient = e_Orient(orient);
        return A().CalcIncidEdg(out, obj.Elems(), in);
    }

    Nurbs<T> obj;
};

template <class T>
void ExpectEdg(const EdgTopo& e, int elemI, int ih, int edgI, int orient)
{
    EXPECT_EQ(e.ElemI, elemI);
    EXPECT_EQ(e.Ih, ih);
    EXPECT_EQ(e.EdgI, edgI);
    EXPECT_EQ(e.Orient().e, orient);
}

// The second quad runs the shared points 1 -> 0 as its edge 1: its own
// orientation 1, reversed.
TYPED_TEST(SurfaceT, IncidentEdgeOfAReversedNeighbour)
{
    using T = TypeParam;
    for (int orient : {-1, 1}) {
        Pair<T> f;
        f.obj.MoveElem(NewQuad(f.obj.PntsM(), 4, 1, 0, 5), 4);
        EdgTopo out;
        ASSERT_TRUE(f.Incid(out, orient));
        ExpectEdg<T>(out, 1, 0, 1, 0);
    }
    // A neighbour that runs the edge the same way keeps its orientation.
    Pair<T> same;
    same.obj.MoveElem(NewQuad(same.obj.PntsM(), 5, 0, 1, 4), 4);
    EdgTopo out;
    ASSERT_TRUE(same.Incid(out));
    ExpectEdg<T>(out, 1, 0, 1, 1);
}

// A curve on the same points is no neighbour, nor is a surface that shares
// one point only.
TYPED_TEST(SurfaceT, NoIncidentEdgeWithoutASurfaceOnBothPoints)
{
    using T = TypeParam;
    Pair<T> f;
    Points<T>& p = f.obj.PntsM();
    f.obj.MoveElem(NewCurve(p, {NewLine(p, 1, 0)}), 4);
    f.obj.MoveElem(NewTriangle(p, 0, 5, 4), 4);
    EdgTopo out(7, 1, 2);
    out.m_orient = e_Orient(1);
    EXPECT_FALSE(f.Incid(out));
    ExpectEdg<T>(out, -1, 0, 0, -1);
}

// A triangle has no orientation: the answer keeps none.
TYPED_TEST(SurfaceT, IncidentTriangleEdgeKeepsNoOrientation)
{
    using T = TypeParam;
    Pair<T> f;
    f.obj.MoveElem(NewTriangle(f.obj.PntsM(), 1, 0, 5), 4);
    EdgTopo out;
    ASSERT_TRUE(f.Incid(out));
    ExpectEdg<T>(out, 1, 0, 0, -1);
}

TYPED_TEST(SurfaceT, MisuseStopsAtTheChecks)
{
    using T = TypeParam;
    Pair<T> f;
    f.obj.AllocPntTopo();
    EdgTopo out;
    EXPECT_ASRT(f.A().CalcIncidEdg(out, f.obj.Elems(), EdgTopo(0, 0, 4)), "CalcIncidEdg",
                "edg.EdgI() >= 0 && edg.EdgI() < this->EdgCount(edg.Ih())");
    EXPECT_ASRT(f.A().CalcIncidEdg(out, f.obj.Elems(), EdgTopo()), "CalcIncidEdg", "edg.ElemI() != -1");
    EXPECT_ASRT(CalcReverse(e_Orient()), "CalcReverse", "e != err");
    Surface<T>& a = static_cast<Surface<T>&>(f.obj.ElemM(0));
    a.Reset();
    EXPECT_FALSE(a.Box().IsActive());
    EXPECT_ASRT(a.CalcBubble(e_PAxis(6)), "CalcBubble", "box.IsActive()&&axis.Is()");
    a.RefreshBox();
    a.CalcBubble(e_PAxis(7));
    EXPECT_EQ(a.Bubble().PAxis().e, 6);
}

} // namespace

}  // namespace Surface_test
