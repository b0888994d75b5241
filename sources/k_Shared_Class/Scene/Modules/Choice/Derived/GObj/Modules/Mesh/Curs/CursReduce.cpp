// Simplified copies of a curve set: one curve per segment, chords in place
// of curved segments, runs of nearly straight joints merged.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

namespace CursReduceDetail {

// Below the single-precision 1e-5 a parameter span is not divided further.
constexpr double c_min_span = 9.999999747378752e-6;

bool IsFlat(const Vec3<double>& A, const Vec3<double>& B, const Vec3<double>& C, double tol)
{
    return (A - B).Cross(C - B).Length() / 2 < tol * tol;
}

// Chords of seg over [t0, t1] appended to curve curI: whole, in halves or
// in thirds when those are flat, else the halves that are not recursed.
void AddChords(Curs& set, int curI, const BaseSegment<double>& seg, double t0, double t1, double tol)
{
    const double d = t1 - t0;
    if (d < c_min_span)
        return;
    auto C = [&seg](double t) { return seg.CalcPnt(t); };
    auto chord = [&](double a, double b) { set.AddLineTo(curI, C(a), C(b), 16); };
    const double h = t0 + d / 2;
    if (IsFlat(C(t0), C(h), C(t1), tol)) {
        chord(t0, t1);
        return;
    }
    const bool first = IsFlat(C(t0), C(t0 + d / 4), C(h), tol);
    const bool second = IsFlat(C(h), C(t0 + 3 * d / 4), C(t1), tol);
    if (first && second) {
        chord(t0, h);
        chord(h, t1);
        return;
    }
    const double a = t0 + 2 * d / 6;
    const double b = t0 + 4 * d / 6;
    if (IsFlat(C(t0), C(t0 + d / 6), C(a), tol) && IsFlat(C(a), C(h), C(b), tol) &&
        IsFlat(C(b), C(t0 + 5 * d / 6), C(t1), tol)) {
        chord(t0, a);
        chord(a, b);
        chord(b, t1);
        return;
    }
    if (first)
        chord(t0, h);
    else
        AddChords(set, curI, seg, t0, h, tol);
    if (second)
        chord(h, t1);
    else
        AddChords(set, curI, seg, h, t1, tol);
}

// A copy of a closed source ends on its start point and is closed then.
void CloseCopy(Cur& copy)
{
    if (copy.SegCount() == 0)
        return;
    SEG::ShareEndPnt(copy.SegsM().GetM(copy.SegCount() - 1), copy.SegsM().GetM(0));
    copy.RefreshClosed();
}

} // namespace CursReduceDetail

int Curs::SplitIntoSegCurs(bool refresh_single)
{
    // Every split-off segment takes points of its own: the store's room for
    // all of them at once (doubling, so that a store with room to spare is
    // not copied), not a regrowth per segment.
    int grow = 0;
    int more = 0;
    for (int i = 0; i < m_curs.Count(); i++) {
        const Container<BaseSegment<double>>& segs = m_curs.Get(i).m_seg;
        grow += segs.Count();
        for (int s = 1; s < segs.Count(); s++)
            more += segs.Get(s).Count();
    }
    grow = grow > 0 ? grow : 1;
    const int n = m_curs.Count();
    DynamicArray<Pnt<double>>& store = m_pnts->PntsArrayM();
    if (store.Count() + more > store.CountMem())
        store.ReAllocArrayMem(std::max(2 * store.CountMem(), store.Count() + more));
    int split = 0;
    for (int i = 0; i < n; i++) {
        const int segs = m_curs.Get(i).m_seg.Count();
        if (segs == 1 && refresh_single) {
            Cur& cur = m_curs.GetM(i);
            const bool closed = cur.IsClosedLocked();
            cur.SegsM().GetM(0).ResetPntI();
            cur.RefreshNewPnt(*m_pnts, closed);
        }
        if (segs < 2)
            continue;
        for (int s = 1; s < segs; s++) {
            const int newI = AddCur(m_curs.Get(i).OwnerI(), m_curs.Get(i).SecondOwnerI(), grow);
            AddCurSeg(newI, m_curs, i, s, false, 1);
            m_curs.GetM(newI).CalcBox();
        }
        Cur& cur = m_curs.GetM(i);
        while (cur.SegCount() > 1)
            cur.SegsM().DeleteLast();
        cur.m_closed_locked = false;
        cur.CalcBox();
        split++;
    }
    return split;
}

void Curs::ApproxByLines(double tol)
{
    namespace d = CursReduceDetail;
    for (int i = 0; i < m_curs.Count(); i++) {
        const Cur& src = m_curs.Get(i);
        if (src.SegCount() == 0)
            continue;
        const int copyI = AddCur(src.OwnerI(), src.SecondOwnerI(), 1);
        // A line each at least: the copies of lines then never regrow the list.
        m_curs.GetM(copyI).SegsM().Reserve(src.SegCount());
        for (int s = 0; s < src.SegCount(); s++) {
            const BaseSegment<double>& seg = src.Segs().Get(s);
            if (seg.IsLine()) {
                AddCurSeg(copyI, i, s);
                continue;
            }
            DynamicArray<double> t;
            seg.Knot().CalcSpanDivT(t, 2, false);
            const int before = m_curs.Get(copyI).SegCount();
            for (int k = 0; k + 1 < t.Count(); k++)
                d::AddChords(*this, copyI, seg, t.Get(k), t.Get(k + 1), tol);
            // The chords end on the segment's own end point, so that a line
            // copied next continues the chain by its index.
            Cur& copy = m_curs.GetM(copyI);
            if (copy.SegCount() > before) {
                BaseSegment<double>& last = copy.SegsM().GetM(copy.SegCount() - 1);
                last.PM(1).ChangeP(seg.P(seg.Count() - 1));
            }
        }
        Cur* copy = m_curs.m_array[copyI];
        m_curs.m_array[copyI] = nullptr;
        m_curs.m_count--;
        if (copy->SegCount() == 0) {
            delete copy;
            continue;
        }
        if (m_curs.Get(i).IsClosedLocked())
            d::CloseCopy(*copy);
        delete m_curs.m_array[i];
        m_curs.m_array[i] = copy;
    }
}

void Curs::AllocReducedCurs(Curs& out, DynamicArray<int>& out_list, double angle) const
{
    namespace d = CursReduceDetail;
    for (int ci = 0; ci < m_curs.Count(); ci++) {
        const Cur& cur = m_curs.Get(ci);
        const int n = cur.SegCount();
        if (n < 2)
            continue;
        const bool closed = cur.IsClosedLocked();
        // marked[j]: the joint after segment j.
        DynamicArray<std::uint8_t> marked;
        marked.AllocArray(n);
        bool any = false;
        for (int j = 0; j < n; j++) {
            marked.GetM(j) = 0;
            if (j == n - 1 && !closed)
                continue;
            const BaseSegment<double>& a = cur.Segs().Get(j);
            const BaseSegment<double>& b = cur.Segs().Get((j + 1) % n);
            if (!a.IsLine() || !b.IsLine())
                continue;
            const Vec3<double> da = a.CalcCP(1) - a.CalcCP(0);
            const Vec3<double> db = b.CalcCP(1) - b.CalcCP(0);
            const bool zero = da.Length() == 0 || db.Length() == 0;
            marked.GetM(j) = zero || da.Angle(db) < angle ? 1 : 0;
            any = any || marked.Get(j);
        }
        if (!any)
            continue;
        const int copyI = out.AddCur(cur.OwnerI(), -1, m_curs.Count());
        int s0 = 0;
        if (closed)
            for (int s = 0; s < n; s++)
                if (!marked.Get((s - 1 + n) % n)) {
                    s0 = s;
                    break;
                }
        int runI = s0;
        auto end_run = [&](int s) {
            if (s == runI) {
                out.AddCurSeg(copyI, m_curs, ci, s, false, n);
                return;
            }
            const BaseSegment<double>& first = cur.Segs().Get(runI);
            const BaseSegment<double>& last = cur.Segs().Get(s);
            out.AddLineTo(copyI, first.CalcCP(0), last.CalcCP(last.Count() - 1), n);
        };
        for (int k = 0; k < n; k++) {
            const int s = (s0 + k) % n;
            if (marked.Get(s) && k + 1 < n)
                continue;
            end_run(s);
            runI = (s + 1) % n;
        }
        if (closed)
            d::CloseCopy(out.m_curs.GetM(copyI));
        out_list.AddItemToArray(ci, m_curs.Count());
    }
}
