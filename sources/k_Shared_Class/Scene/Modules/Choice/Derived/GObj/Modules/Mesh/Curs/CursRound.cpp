// Corner rounding of a curve set: every corner of its curves replaced by an
// arc of a radius, a chamfer of a chord or a soft corner at a distance,
// fitted between a cut on each of the two segments that meet there.
#include <cmath>
#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CUTCUR.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"

namespace CursRoundDetail {

// The cut of one corner: a parameter and point on each of its two segments
// and the control point of the corner piece.
struct Corner {
    double tA = 0;
    double tB = 0;
    Vec3<double> P1;
    Vec3<double> C;
    Vec3<double> P2;
};

Vec3<double> UnitDir(const Vec3<double>& from, const Vec3<double>& to)
{
    Vec3<double> d = to - from;
    const double len = d.Length();
    return len > 0 ? d / len : Vec3<double>();
}

// Two straight legs meeting at the corner. False, with no cut, for a leg of
// no length and for a setback that is not finite (a leg turning straight
// back): such a corner is left as it is.
bool CalcLineCorner(Corner& out, const BaseSegment<double>& a, const BaseSegment<double>& b, double v, int mode)
{
    const Vec3<double> C = a.CalcCP(1);
    const Vec3<double> da = UnitDir(C, a.CalcCP(0));
    const Vec3<double> db = UnitDir(C, b.CalcCP(1));
    const double dot = da.Dot(db);
    const bool zero = da.Length() == 0 || db.Length() == 0;
    if (zero)
        return false;
    const double alpha = std::acos(dot < -1 ? -1 : (dot > 1 ? 1 : dot));
    double s = 0;
    if (mode == 0)
        s = v / std::tan(alpha / 2);
    else if (mode == 1)
        s = v / (2 * std::sin(alpha / 2));
    else if (mode == 2)
        s = v;
    if (!std::isfinite(s))
        return false;
    const double lenA = (a.CalcCP(1) - a.CalcCP(0)).Length();
    const double lenB = (b.CalcCP(1) - b.CalcCP(0)).Length();
    auto clamp = [](const BaseSegment<double>& seg, double t) {
        return t < seg.StartT() ? seg.StartT() : (t > seg.EndT() ? seg.EndT() : t);
    };
    out.tA = clamp(a, a.StartT() + (a.EndT() - a.StartT()) * (lenA - s) / lenA);
    out.tB = clamp(b, b.StartT() + (b.EndT() - b.StartT()) * s / lenB);
    // At the clamped cuts, so that a setback past a leg's far end still
    // meets what is left of the curve.
    out.P1 = a.CalcPnt(out.tA);
    out.P2 = b.CalcPnt(out.tB);
    out.C = C;
    return true;
}

// A curved leg: the centre of the rounding is the joint of the two legs
// offset by v to the inside of the turn, the cuts its feet on them and the
// control point the crossing of the tangents there. False without one, and
// for legs that leave the corner in one line (no plane to offset in).
bool CalcCurveCorner(Corner& out, const Container<Cur>& curs, int curI, int aI, int bI, double v, double tol)
{
    const Cur& cur = curs.Get(curI);
    const BaseSegment<double>& a = cur.Segs().Get(aI);
    const BaseSegment<double>& b = cur.Segs().Get(bI);
    const Vec3<double> C = a.CalcCP(a.Count() - 1);
    const Vec3<double> prev = a.CalcCP(a.Count() - 2);
    const Vec3<double> next = b.CalcCP(1);
    CSys<double> cs;
    if (!cs.AllocOrient3Pnt(C, next, prev))
        return false;
    // The coordinate plane nearest the corner's: drop the normal's largest
    // axis, the later one on a tie.
    int drop = 0;
    for (int k = 1; k < 3; k++)
        if (std::fabs(cs.m_k[k]) >= std::fabs(cs.m_k[drop]))
            drop = k;
    const int u = drop == 0 ? 1 : 0;
    const int w = drop == 2 ? 1 : 2;
    // The legs on a store of their own, so that the offset leaves the
    // source's store as it is.
    Curs work;
    const int legsI = work.AddCur(cur.OwnerI(), -1, 1);
    work.AddCurSeg(legsI, curs, curI, aI, false, 2);
    work.AddCurSeg(legsI, curs, curI, bI, false, 2);
    Cur& legs = work.m_curs.GetM(legsI);
    // The legs' turn in the corner's frame decides the inside: the left of
    // an anticlockwise turn (side 1), the right of a clockwise one.
    const int side = legs.CalcOrientCS(cs);
    if (side < 0)
        return false;
    Container<Cur> offset;
    if (legs.OffsetCurCS(offset, work.PntsM(), nullptr, side, cs, v, 0, tol) != 1 || offset.Get(0).SegCount() != 2)
        return false;
    const BaseSegment<double>& first = offset.Get(0).Segs().Get(0);
    const Vec3<double> centre = first.CalcPnt(first.EndT());
    SegCut<double> nearA, nearB;
    if (!a.CalcNearPnt(nearA, centre, 1.7976931348623157e308, tol) ||
        !b.CalcNearPnt(nearB, centre, 1.7976931348623157e308, tol))
        return false;
    out.tA = nearA.m_t;
    out.tB = nearB.m_t;
    const BRay<double> rayA = a.CalcRay(out.tA);
    const BRay<double> rayB = b.CalcRay(out.tB);
    out.P1 = rayA.m_pnt;
    out.P2 = rayB.m_pnt;
    return Curs::CrossLines(out.C, rayA.m_pnt, rayA.m_norm, rayB.m_pnt, rayB.m_norm, u, w, Curs::c_tan_parallel);
}

} // namespace CursRoundDetail

void Curs::RoundCorners(Curs& out, DynamicArray<int>* changed, const DynamicGrid<Vec2<double>>& values, int mode,
                        double tol)
{
    namespace d = CursRoundDetail;
    Remap<double> remap(out.PntsM(), Pnts(), 0);
    DynamicArray<std::uint8_t> rounded;
    rounded.AllocArray(Pnts().Count());
    for (int i = 0; i < rounded.Count(); i++)
        rounded.GetM(i) = 0;
    int grow = 0;
    for (int i = 0; i < m_curs.Count(); i++)
        grow += m_curs.Get(i).SegCount();
    grow = grow > 0 ? 2 * grow : 1;

    for (int di = 0; di < m_curs.Count(); di++) {
        Cur& cur = m_curs.GetM(di);
        const int n = cur.SegCount();
        const int corners = n == 0 ? 0 : (cur.IsClosedLocked() ? n : n - 1);
        if (corners == 0) {
            if (changed == nullptr)
                out.AddCurRemap(remap, cur, grow);
            continue;
        }
        cur.AllocCutCur();
        Curs tmp;
        Remap<double> tmp_remap(tmp.PntsM(), Pnts(), 0);
        for (int i = 0; i < corners; i++) {
            const int aI = i;
            const int bI = (i + 1) % n;
            const BaseSegment<double>& a = cur.Segs().Get(aI);
            const BaseSegment<double>& b = cur.Segs().Get(bI);
            const double v = values.Get(di, i).x;
            d::Corner corner;
            const bool lines = a.IsLine() && b.IsLine();
            const bool cut =
                lines ? d::CalcLineCorner(corner, a, b, v, mode) : d::CalcCurveCorner(corner, m_curs, di, aI, bI, v, tol);
            // A corner left without a cut stays unflagged: its stretch is
            // no corner stretch and keeps both legs.
            if (!cut)
                continue;
            rounded.GetM(a.LastPnt()) = 1;
            cur.CutCurM().CutSegDefer(aI).AddCutT(corner.tA, tol);
            cur.CutCurM().CutSegDefer(bI).AddCutT(corner.tB, tol);
            if (mode == 0 && IsApart(corner.P1, corner.C)) {
                tmp.AddArcTo(tmp.AddCur(cur.OwnerI(), -1, grow), corner.P1, corner.C, corner.P2, 1);
            } else if (mode == 1 && IsApart(corner.P1, corner.P2)) {
                tmp.AddLineTo(tmp.AddCur(cur.OwnerI(), -1, grow), corner.P1, corner.P2, 1);
            } else if (mode == 2) {
                DynamicArray<Vec3<double>> pnts;
                pnts.ReAllocArrayMem(3);
                pnts.AddFastToArray(corner.P1);
                pnts.AddFastToArray(corner.C);
                pnts.AddFastToArray(corner.P2);
                tmp.AddNurbsSeg(tmp.AddCur(cur.OwnerI(), -1, grow), pnts, nullptr, 2, false, 1);
            }
        }
        if (changed != nullptr)
            changed->AddItemToArray(di, m_curs.Count());
        Container<Cur> pieces;
        cur.SplitAtCuts(tmp_remap, pieces, 1, tol);
        cur.m_cutcur.ResetObj();
        // The corner flags, carried onto the temporary store.
        DynamicArray<std::uint8_t> flags;
        flags.AllocArray(tmp.Pnts().Count());
        for (int i = 0; i < flags.Count(); i++)
            flags.GetM(i) = 0;
        for (int p = 0; p < rounded.Count(); p++) {
            const int np = tmp_remap.m_oldnew_pntI.Get(p);
            if (rounded.Get(p) && np >= 0 && np != Remap<double>::kUnused)
                flags.GetM(np) = 1;
        }
        for (int i = 0; i < pieces.Count(); i++) {
            Cur* piece = pieces.m_array[i];
            pieces.m_array[i] = nullptr;
            const int pntI = piece->SegCount() == 2 ? piece->Segs().Get(0).LastPnt() : -1;
            if (pntI >= 0 && pntI < flags.Count() && flags.Get(pntI)) {
                delete piece;
                continue;
            }
            tmp.m_curs.m_array = MoveItemToCont(tmp.m_curs.m_array, tmp.m_curs.m_count, tmp.m_curs.m_count_mem,
                                                piece, pieces.Count());
        }
        tmp.Join(tol);
        out.AddCursFrom(tmp);
    }
}
