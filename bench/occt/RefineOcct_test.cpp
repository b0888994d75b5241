// Knot insertion and degree elevation of random open curves against
// OpenCASCADE's Geom_BSplineCurve: the poles, weights and flat knots of
// CloneInsertKnot (one knot and five) against InsertKnot and InsertKnots,
// and of DegreeElevateSeg to degree 3 against IncreaseDegree (3).
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <gp_Pnt.hxx>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/DegreeSegFnc.h"
#include "RandomCurveOcct.h"

namespace RefineOcct_test {

namespace {

using namespace orbak_occt;

// The worst gap between the kernel's control points and knots and the
// curve's, each relative to max(1, |value|); the counts must agree.
double Compare(const ObjectArray<PntPw<double>>& pw, const BKnot<double>& U, const Geom_BSplineCurve& occ)
{
    EXPECT_EQ(U.Degree(), occ.Degree());
    EXPECT_EQ(pw.Count(), occ.NbPoles());
    EXPECT_EQ(U.Count(), occ.NbPoles() + occ.Degree() + 1);
    if (pw.Count() != occ.NbPoles() || U.Count() != occ.NbPoles() + occ.Degree() + 1)
        return 1e300;
    double worst = 0;
    for (int i = 0; i < pw.Count(); i++) {
        const gp_Pnt P = occ.Pole(i + 1);
        const double w = occ.Weight(i + 1);
        worst = std::max({worst, Gap(pw.Get(i).Pos(), P.X(), P.Y(), P.Z()),
                          std::fabs(pw.Get(i).Weight() - w) / std::max(1.0, w)});
    }
    TColStd_Array1OfReal seq(1, U.Count());
    occ.KnotSequence(seq);
    for (int k = 0; k < U.Count(); k++)
        worst = std::max(worst, std::fabs(U.Get(k) - seq(k + 1)) / std::max(1.0, std::fabs(seq(k + 1))));
    return worst;
}

// The kernel's copy of a curve with store points 0, 1, ... .
void FillStore(const RandomCurve& c, ObjectArray<PntPw<double>>& pw, BKnot<double>& U)
{
    Fill(c, pw, U);
    for (int i = 0; i < pw.Count(); i++)
        pw.GetM(i).m_pnt = i;
}

// count ascending random parameters strictly inside the valid range.
std::vector<double> InnerParams(std::mt19937_64& rng, const BKnot<double>& U, int count)
{
    const double a = U.Get(U.Degree()), b = U.Get(U.Count() - U.Degree() - 1);
    std::uniform_real_distribution<double> param(a + 1e-6 * (b - a), b - 1e-6 * (b - a));
    std::vector<double> ts;
    for (int i = 0; i < count; i++)
        ts.push_back(param(rng));
    std::sort(ts.begin(), ts.end());
    return ts;
}

void CompareInsert(int count, bool rational)
{
    std::mt19937_64 rng(77 + count + (rational ? 1000 : 0));
    double worst = 0;
    for (int curve = 0; curve < 500; curve++) {
        const RandomCurve c = MakeCurve(rng, rational);
        ObjectArray<PntPw<double>> pw;
        BKnot<double> U;
        FillStore(c, pw, U);
        const std::vector<double> ts = InnerParams(rng, U, count);
        DynamicArray<double> knots;
        for (double t : ts)
            knots.AddItemToArray(t, count);
        const Handle(Geom_BSplineCurve) occ = ToOcc(c);
        if (count == 1) {
            occ->InsertKnot(ts[0]);
        } else {
            TColStd_Array1OfReal add(1, count);
            TColStd_Array1OfInteger mults(1, count);
            for (int i = 0; i < count; i++) {
                add.SetValue(i + 1, ts[i]);
                mults.SetValue(i + 1, 1);
            }
            occ->InsertKnots(add, mults);
        }
        if (rational) {
            const NurbsSegment<double> seg(pw, U);
            std::unique_ptr<NurbsSegment<double>> out(static_cast<NurbsSegment<double>*>(seg.CloneInsertKnot(knots)));
            worst = std::max(worst, Compare(out->m_pw, out->m_U, *occ));
            EXPECT_EQ(out->Pnt(0), 0);
        } else {
            const BezierSegment<double> seg(pw, U);
            std::unique_ptr<BezierSegment<double>> out(static_cast<BezierSegment<double>*>(seg.CloneInsertKnot(knots)));
            // The plain points compared through their unit-weight copy.
            NurbsSegment<double> as_nurbs;
            as_nurbs.Copy(*out, false);
            worst = std::max(worst, Compare(as_nurbs.m_pw, as_nurbs.m_U, *occ));
            EXPECT_EQ(out->Pnt(0), 0);
        }
        ASSERT_LE(worst, 1e-12) << "curve " << curve << " degree " << c.p;
    }
    ::testing::Test::RecordProperty("worst", std::to_string(worst));
}

TEST(RefineAgainstOcct, InsertOneKnotRational) { CompareInsert(1, true); }
TEST(RefineAgainstOcct, InsertFiveKnotsRational) { CompareInsert(5, true); }
TEST(RefineAgainstOcct, InsertFiveKnotsPlain) { CompareInsert(5, false); }

TEST(RefineAgainstOcct, ElevateToCubic)
{
    std::mt19937_64 rng(4242);
    double worst = 0;
    int elevated = 0;
    for (int curve = 0; curve < 1000; curve++) {
        const RandomCurve c = MakeCurve(rng, true);
        if (c.p == 3)
            continue;
        ObjectArray<PntPw<double>> pw, Qw;
        BKnot<double> U, Uh;
        FillStore(c, pw, U);
        DegreeElevateSeg(Qw, Uh, pw, U, 3);
        const Handle(Geom_BSplineCurve) occ = ToOcc(c);
        occ->IncreaseDegree(3);
        worst = std::max(worst, Compare(Qw, Uh, *occ));
        EXPECT_EQ(Qw.Get(0).m_pnt, 0);
        ASSERT_LE(worst, 1e-12) << "curve " << curve << " degree " << c.p;
        elevated++;
    }
    EXPECT_GT(elevated, 500);
    ::testing::Test::RecordProperty("worst", std::to_string(worst));
}

} // namespace

}  // namespace RefineOcct_test
