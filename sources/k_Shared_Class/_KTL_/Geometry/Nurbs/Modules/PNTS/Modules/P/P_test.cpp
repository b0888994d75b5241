#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/P.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Modules/AddFunc.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "testing/AsrtDeath.h"

namespace P_test {

namespace {

template <class T>
class PointRef : public ::testing::Test {};
using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(PointRef, RealTypes);

TYPED_TEST(PointRef, NewReferenceIsFreeAndCurrent)
{
    const PntPw<TypeParam> r;
    EXPECT_TRUE(r.IsNotRemap());
    EXPECT_EQ(r.Pnt(), -1);
    EXPECT_TRUE(r.Uv().IsEmpty());
    EXPECT_EQ(r.Uv().StartI(), -1);
}

TYPED_TEST(PointRef, ChangeWeightKeepsThePosition)
{
    using T = TypeParam;
    PntPw<T> r;
    r.Alloc(Vec3<T>(1, 2, 3), -1);
    r.ChangeWeight(T(2));
    EXPECT_EQ(r.Pos(), Vec3<T>(1, 2, 3));
    const Vec4<T> pw = r.Pw();
    EXPECT_EQ(pw.x, 2);
    EXPECT_EQ(pw.y, 4);
    EXPECT_EQ(pw.z, 6);
    EXPECT_EQ(pw.w, 2);
    // Moving and setting the position go through the weight.
    r.MovePos(Vec3<T>(1, 0, 0));
    EXPECT_EQ(r.Pw().x, 4);
    EXPECT_EQ(r.Pos(), Vec3<T>(2, 2, 3));
}

TYPED_TEST(PointRef, ZeroWeightIsRaisedSoThePositionSurvives)
{
    using T = TypeParam;
    PntPw<T> r;
    r.Alloc(Vec3<T>(1, 2, 3), -1);
    r.ChangeWeight(T(0));
    EXPECT_GT(r.Weight(), T(0));
    r.ChangeWeight(T(1));
    EXPECT_NEAR(r.Pos().x, 1, 1e-5);
    EXPECT_NEAR(r.Pos().z, 3, 1e-5);
    EXPECT_EQ(r.Weight(), 1);
}

TYPED_TEST(PointRef, ChangePTakesTheIndexAndTheWeightOfItsSource)
{
    using T = TypeParam;
    PntP<T> plain;
    plain.Alloc(Vec3<T>(1, 2, 3), 7);
    PntPw<T> heavy;
    heavy.Alloc(Vec3<T>(4, 5, 6), 8);
    heavy.ChangeWeight(T(2));

    PntPw<T> a;
    a.Alloc(Vec3<T>(), -1);
    a.ChangeWeight(T(3));
    a.ChangeP(plain);
    EXPECT_EQ(a.Weight(), 1);
    EXPECT_EQ(a.Pnt(), 7);
    EXPECT_EQ(a.Pos(), Vec3<T>(1, 2, 3));
    a.ChangeP(heavy);
    EXPECT_EQ(a.Weight(), 2);
    EXPECT_EQ(a.Pnt(), 8);
    EXPECT_EQ(a.Pos(), Vec3<T>(4, 5, 6));

    PntP<T> b;
    b.ChangeP(heavy);
    EXPECT_EQ(b.Pos(), Vec3<T>(4, 5, 6));
    EXPECT_EQ(b.Weight(), 1);
    EXPECT_EQ(b.Pw().w, 1);
}

TEST(PointRefDeath, ChangePRefusesRemappedOrUvReferences)
{
    PntPw<double> a, b;
    a.Alloc(Vec3<double>(), 1);
    b.Alloc(Vec3<double>(), 2);
    b.DirtyOldPnt();
    EXPECT_ASRT(a.ChangeP(b), "ChangeP", "IsNotRemap() && p.IsNotRemap()");
    PntP<double> c;
    c.Alloc(Vec3<double>(), 3);
    c.AllocUv(Interval1D(0, 1));
    EXPECT_ASRT(a.ChangeP(c), "ChangeP", "Uv().IsEmpty() && p.Uv().IsEmpty()");
}

TEST(PointRef, MarkingStatesAndTheirReadingRule)
{
    PntPw<double> r;
    r.Alloc(Vec3<double>(1, 1, 1), 4);
    r.DirtyOldPnt();
    EXPECT_TRUE(r.IsOldRemap());
    EXPECT_EQ(r.OldPnt(), 4);
    EXPECT_ASRT(r.Pnt(), "Pnt", "IsNotRemap()");
    EXPECT_ASRT(r.Uv(), "Uv", "IsNotRemap()");
    r.DirtyOldModifPnt(Vec3<double>(2, 2, 2));
    EXPECT_TRUE(r.IsOldModifRemap());
    EXPECT_EQ(r.OldModifPnt(), 4);
    EXPECT_EQ(r.Pos(), Vec3<double>(2, 2, 2));
    EXPECT_ASRT(r.DirtyOldMergePnt(Vec3<double>()), "DirtyOldMergePnt", "IsOldRemap()");
    r.RemapOldPntUv(9, Interval1D(3, 2));
    EXPECT_EQ(r.Pnt(), 9);
    EXPECT_EQ(r.Uv().StartI(), 3);

    // A free reference takes the position but keeps its state.
    PntP<double> f;
    f.Alloc(Vec3<double>(), -1);
    f.DirtyOldPnt();
    EXPECT_TRUE(f.IsNotRemap());
    f.DirtyOldModifPnt(Vec3<double>(5, 6, 7));
    EXPECT_TRUE(f.IsNotRemap());
    EXPECT_EQ(f.Pos(), Vec3<double>(5, 6, 7));
    f.DirtyOldModifPntMove(Vec3<double>(1, 0, 0));
    EXPECT_EQ(f.Pos(), Vec3<double>(6, 6, 7));
    EXPECT_TRUE(f.IsNotRemap());

    EXPECT_ASRT(r.ChangeCp(Vec3<double>()), "ChangeCp", "!this->IsPnt()");
    PntP<double> s;
    s.Alloc(Vec3<double>(), 0);
    EXPECT_ASRT(s.MoveCp(Vec3<double>()), "MoveCp", "!PRef<T>::IsPnt()");
}

TEST(PointRef, ShareNewPntGivesTwoFreeReferencesOneNumber)
{
    PntPw<double> a, b, c;
    a.Alloc(Vec3<double>(1, 0, 0), -1);
    b.Alloc(Vec3<double>(2, 0, 0), -1);
    c.Alloc(Vec3<double>(3, 0, 0), 5);
    int counter = 4;
    EXPECT_FALSE(PRef<double>::ShareNewPnt(counter, a, c));
    EXPECT_EQ(counter, 4);
    EXPECT_TRUE(a.IsNotRemap());
    EXPECT_EQ(a.Pos(), Vec3<double>(1, 0, 0));
    EXPECT_TRUE(PRef<double>::ShareNewPnt(counter, a, b));
    EXPECT_EQ(counter, 5);
    EXPECT_TRUE(a.IsNewRemap() && b.IsNewRemap());
    EXPECT_EQ(a.m_pnt, 4);
    EXPECT_EQ(b.m_pnt, 4);
    EXPECT_EQ(a.Pos(), Vec3<double>(2, 0, 0));
    EXPECT_ASRT(c.DirtyNewPnt(0), "DirtyNewPnt", "m_pnt==-1");
}

TEST(PointRef, ArraysOfUnweightedReferencesCompareExactly)
{
    ObjectArray<PntP<double>> a, b;
    EXPECT_TRUE(a.IsEqual(b));
    for (auto* arr : {&a, &b}) {
        ::ReAllocObjArray(arr->m_array, 2, arr->m_count, arr->m_count_mem);
        arr->GetM(0).Alloc(Vec3<double>(1, 2, 3), 0);
        arr->GetM(1).Alloc(Vec3<double>(4, 5, 6), -1);
    }
    EXPECT_TRUE(a.IsEqual(b));
    b.GetM(1).m_duv = Interval1D(-1, 1);
    EXPECT_FALSE(a.IsEqual(b));
    b.GetM(1).m_duv = Interval1D();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    a.GetM(0).m_pos.y = nan;
    b.GetM(0).m_pos.y = nan;
    EXPECT_FALSE(a.IsEqual(b));
    b.DeleteLast();
    EXPECT_FALSE(a.IsEqual(b));
    a.GetM(0).DirtyOldPnt();
    b.GetM(0).m_pos.y = 0;
    ::ReAllocObjArray(b.m_array, 2, b.m_count, b.m_count_mem);
    EXPECT_ASRT(a.IsEqual(b), "Pnt", "IsNotRemap()");
}

} // namespace

}  // namespace P_test
