// Random open curves evaluated by the NURBS and Bezier segments and by
// OpenCASCADE's Geom_BSplineCurve: points at random parameters and at every
// knot, first derivatives at the random parameters.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <Geom_BSplineCurve.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "RandomCurveOcct.h"

namespace SegmentOcct_test {

namespace {

using namespace orbak_occt;

void CompareKind(int kind)
{
    std::mt19937_64 rng(1234 + kind);
    double worst = 0;
    for (int curve = 0; curve < 1000; curve++) {
        const RandomCurve c = MakeCurve(rng, kind == 2);
        ObjectArray<PntPw<double>> pw;
        BKnot<double> U;
        Fill(c, pw, U);
        NurbsSegment<double> nseg(pw, U);
        BezierSegment<double> bseg(pw, U);
        const BaseSegment<double>& seg = kind == 0 || kind == 2 ? static_cast<const BaseSegment<double>&>(nseg)
                                                                 : static_cast<const BaseSegment<double>&>(bseg);
        const Handle(Geom_BSplineCurve) occ = ToOcc(c);
        std::uniform_real_distribution<double> param(seg.StartT(), seg.EndT());
        std::vector<double> ts;
        for (int i = 0; i < 50; i++)
            ts.push_back(param(rng));
        for (int i = 0; i < 50; i++) {
            gp_Pnt P;
            gp_Vec V;
            occ->D1(ts[i], P, V);
            const BRay<double> r = seg.CalcPntDer1(ts[i]);
            worst = std::max({worst, Gap(seg.CalcPnt(ts[i]), P.X(), P.Y(), P.Z()), Gap(r.m_pnt, P.X(), P.Y(), P.Z()),
                              Gap(r.m_norm, V.X(), V.Y(), V.Z())});
        }
        for (double t : c.breaks) {
            gp_Pnt P;
            occ->D0(t, P);
            worst = std::max(worst, Gap(seg.CalcPnt(t), P.X(), P.Y(), P.Z()));
        }
        ASSERT_LE(worst, 1e-12) << "curve " << curve << " degree " << c.p;
    }
    ::testing::Test::RecordProperty("worst", std::to_string(worst));
}

TEST(SegmentAgainstOcct, NurbsKindOfUnitWeights) { CompareKind(0); }
TEST(SegmentAgainstOcct, BezierKind) { CompareKind(1); }
TEST(SegmentAgainstOcct, NurbsKindOfRandomWeights) { CompareKind(2); }

} // namespace

}  // namespace SegmentOcct_test
