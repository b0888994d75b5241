// Polygon loop edits, with the polygon's projection, the topology and the
// UV entries kept in step.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

#include <cmath>
#include <numbers>

#include "_KTL_/Data_Structures/Arrays/Modules/RepositionFunc.h"

namespace {

// Deletes position pos of loop and records it.
void RemoveAt(DynamicArray<int>& loop, DynamicArray<int>* removed, int pos, int countplus)
{
    loop.Delete(pos);
    if (removed != nullptr)
        removed->AddItemToArray(pos, countplus);
}

// What RemovePol and then AddPolPntPolI leave for a polygon whose loop was
// reversed, written in place. Where the polygon has a single entry, that
// entry leaves and the list's last one takes its slot, then the entry comes
// back last with its new corner. A loop that visits a point twice (a joined
// hole's bridge), or a long one, takes the long way.
void ReenterReversed(PolTopo<double, Pol>& topo, int polI)
{
    constexpr int kShort = 16;
    const DynamicArray<int>& loop = topo.ex_polys.Get(polI).m_polpnt;
    const int n = loop.Count();
    DynamicArray<PPI>* lists[kShort];
    int at[kShort];
    bool single = n <= kShort;
    for (int j = 0; j < n && single; j++) {
        DynamicArray<PPI>& list = topo.pntpolI.GetM(loop.Get(j));
        int held = 0;
        for (int i = list.Count() - 1; i >= 0; i--)
            if (list.m_array[i].m_polI == polI) {
                at[j] = i;
                held++;
            }
        lists[j] = &list;
        single = held == 1;
    }
    if (!single) {
        topo.RemovePol(polI);
        topo.AddPolPntPolI(polI);
        return;
    }
    for (int j = 0; j < n; j++) {
        PPI* const entries = lists[j]->m_array;
        const int last = lists[j]->Count() - 1;
        entries[at[j]] = entries[last];
        entries[last] = PPI{polI, j};
    }
}

// A walk over the listed polygons and their points' incidence lists waits
// on one heap block after the other: step k asks for the polygon 16 steps
// ahead, the loop of the one 8 ahead, the list objects of the one 4 ahead
// and their entries for the one 2 ahead.
void PrefetchPolWalk(const PolTopo<double, Pol>& topo, const DynamicArray<int>& polIs, int k)
{
    const int count = polIs.Count();
    const Container<Pol>& polys = topo.ex_polys;
    // Ahead of the walk's own checks: an index that names no polygon is
    // left to them.
    const auto pol = [&](int i) -> const Pol* {
        if (i >= count)
            return nullptr;
        const int polI = polIs.m_array[i];
        return polI >= 0 && polI < polys.Count() ? polys.m_array[polI] : nullptr;
    };
    if (const Pol* p = pol(k + 16))
        __builtin_prefetch(p);
    if (const Pol* p = pol(k + 8))
        __builtin_prefetch(p->m_polpnt.m_array);
    if (!topo.IsTopoPntPolI())
        return;
    const auto list = [&](const Pol& p, int c) -> const DynamicArray<PPI>* {
        const int pntI = p.m_polpnt.m_array[c];
        return pntI >= 0 && pntI < topo.pntpolI.Count() ? &topo.pntpolI.Get(pntI) : nullptr;
    };
    if (const Pol* p = pol(k + 4))
        for (int c = 0; c < p->Count(); c++)
            __builtin_prefetch(list(*p, c));
    if (const Pol* p = pol(k + 2))
        for (int c = 0; c < p->Count(); c++)
            if (const DynamicArray<PPI>* at = list(*p, c))
                __builtin_prefetch(at->m_array);
}

// Whether TriangulatePolygon could find anything: an index equal to the
// next one or to the one after it, around the loop.
bool NeedsCleaning(const DynamicArray<int>& loop)
{
    const int n = loop.Count();
    if (n < 3)
        return true;
    const int* a = loop.m_array;
    for (int i = 0; i < n; i++) {
        const int next = a[i + 1 < n ? i + 1 : 0];
        const int after = a[i + 2 < n ? i + 2 : i + 2 - n];
        if (a[i] == next || a[i] == after)
            return true;
    }
    return false;
}

// True only where CalcIndexedPolygonNormal surely gives a normal: the sides
// from the first corner to the second and to the last are of a sane length
// and their angle lies well inside the limits of CalcPlaneNorm3Pnt, by far
// more than the rounding by which this cosine and its differ. Otherwise
// false, and the caller asks CalcIndexedPolygonNormal itself.
bool StartSurelyGivesNormal(const Points<double>& pnts, const DynamicArray<int>& loop)
{
    static const double kMaxCos = std::cos(0.0005) - 1e-9;
    static const double kMinCos = std::cos(3.141092653589793) + 1e-9;
    const DynamicArray<Pnt<double>>& store = pnts.PntsArray();
    const int n = loop.Count();
    const int i0 = loop.m_array[0];
    const int i1 = loop.m_array[1];
    const int i2 = loop.m_array[n - 1];
    const int count = store.Count();
    if (i0 < 0 || i0 >= count || i1 < 0 || i1 >= count || i2 < 0 || i2 >= count)
        return false;
    const Vec3<double>& p0 = store.m_array[i0].m_pos;
    const Vec3<double> u = store.m_array[i1].m_pos - p0;
    const Vec3<double> v = store.m_array[i2].m_pos - p0;
    const double uu = u.Dot(u);
    const double vv = v.Dot(v);
    if (!(uu > 1e-150 && uu < 1e150 && vv > 1e-150 && vv < 1e150))
        return false;
    const double c = u.Dot(v) / std::sqrt(uu * vv);
    return c < kMaxCos && c > kMinCos;
}

}  // namespace

int TriangulatePolygon(DynamicArray<int>* removed, DynamicArray<int>& loop)
{
    if (loop.Count() < 3)
        return 0;
    const int step = loop.Count();
    int found = 0;
    // An index equal to the next one goes, the last compared with the first.
    for (int i = 0; i < loop.Count() && loop.Count() > 1;) {
        if (loop.Get(i) == loop.Get((i + 1) % loop.Count())) {
            RemoveAt(loop, removed, i, step);
            found++;
        } else {
            i++;
        }
    }
    // A tip whose neighbours are one point: the loop walks out to it and
    // straight back. The tip and the returning entry go; a run continues
    // while the entry before becomes a tip in turn.
    for (bool again = true; again && loop.Count() > 2;) {
        again = false;
        bool in_run = false;
        for (int i = 0; i < loop.Count() && loop.Count() > 2;) {
            const int n = loop.Count();
            if (loop.Get((i + n - 1) % n) != loop.Get((i + 1) % n)) {
                in_run = false;
                i++;
                continue;
            }
            if (!in_run)
                found++;
            in_run = true;
            again = true;
            RemoveAt(loop, removed, i, step);
            RemoveAt(loop, removed, i < loop.Count() ? i : 0, step);
            i = i > 0 ? i - 1 : 0;
            if (i >= loop.Count())
                i = 0;
        }
    }
    if (loop.Count() <= 2) {
        while (loop.Count() > 0)
            RemoveAt(loop, removed, 0, step);
    }
    return found;
}

void RemoveLoopSpikes(DynamicArray<int>& removed, const Points<double>& pnts, DynamicArray<int>& loop, double tol,
                      const DynamicArray<bool>* shared)
{
    const auto is_shared = [&](int p) { return shared != nullptr && p < shared->Count() && shared->Get(p); };
    if (loop.Count() < 3)
        return;
    const DynamicArray<Pnt<double>>& p = pnts.PntsArray();
    int i = 0;
    while (i < loop.Count() && loop.Count() > 2) {
        const int n = loop.Count();
        const Vec3<double>& P = p.Get(loop.Get(i)).m_pos;
        const Vec3<double>& A = p.Get(loop.Get((i + n - 1) % n)).m_pos;
        const Vec3<double>& N = p.Get(loop.Get((i + 1) % n)).m_pos;
        const double d = (P - A).Cross(N - P).Length() / (N - P).Length();
        bool spike = false;
        if (d < tol) {
            Vec3<double> a = A - P;
            Vec3<double> b = N - P;
            a.Normalize();
            b.Normalize();
            const Vec3<double> zero;
            if (a == zero || b == zero) {
                spike = true;
            } else {
                double c = a.Dot(b);
                c = c < -1 ? -1 : (c > 1 ? 1 : c);
                spike = std::acos(c) < std::numbers::pi / 2;
            }
        }
        // A point the loop passes again is where bridges to holes meet: a
        // thin wedge there is face between two bridges, and the point stays.
        for (int k = 0; spike && k < n; k++)
            spike = k == i || loop.Get(k) != loop.Get(i);
        // Taken out of this face alone, a neighbour's corner would leave
        // the neighbour's edges to it without their twins here.
        if (spike && is_shared(loop.Get(i)))
            spike = loop.Get((i + n - 1) % n) == loop.Get((i + 1) % n);
        if (!spike) {
            i++;
            continue;
        }
        const int before = loop.Get((i + n - 1) % n);
        const int after = loop.Get((i + 1) % n);
        loop.Delete(i);
        removed.AddItemToArray(i, 16);
        // The point before goes with the tip only where the loop comes back
        // to it; anywhere else it is a corner, and dropping it would cut the
        // face behind it off (or, a neighbour's corner, leave its edges
        // without their twins).
        if ((A - N).Length() >= tol || (before != after && is_shared(before))) {
            i = i > 0 ? i - 1 : 0;
            continue;
        }
        const int m = loop.Count();
        const int e = (i + m - 1) % m;
        loop.Delete(e);
        removed.AddItemToArray(e, 16);
        const int m2 = loop.Count();
        if (m2 <= 2)
            break;
        i = (e + m2 - 1) % m2 + 1;
    }
}

void Polys::AfterLoopEdit(int polI)
{
    if (poltop.IsTopoPntPolI())
        poltop.FreePntPolI();
    m_pols.GetM(polI).Free2d();
}

void Polys::AfterLoopEdit(int polI, const DynamicArray<int>& removed)
{
    AfterLoopEdit(polI);
    UVMaps::DeletePolUV(m_uvmaps, polI, removed);
}

int Polys::CleanPolLoop(int polI)
{
    Pol* pol = m_pols.GetMP(polI);
    if (pol == nullptr || !NeedsCleaning(pol->m_polpnt))
        return 0;
    DynamicArray<int> removed;
    const int found = TriangulatePolygon(&removed, pol->m_polpnt);
    if (found != 0)
        AfterLoopEdit(polI, removed);
    return found;
}

bool Polys::RotatePolStart(int polI, bool& failed)
{
    failed = false;
    Pol* pol = m_pols.GetMP(polI);
    Vec3<double> normal;
    if (pol == nullptr || pol->Count() < 3 || StartSurelyGivesNormal(m_pnts, pol->m_polpnt) ||
        m_pnts.CalcIndexedPolygonNormal(pol->m_polpnt, normal))
        return false;
    const int n = pol->Count();
    int t = 0;
    bool valid = false;
    while (t < n && !valid) {
        pol->Free2d();
        ShiftArrayFnc(pol->m_polpnt, n, 1);
        t++;
        valid = m_pnts.CalcIndexedPolygonNormal(pol->m_polpnt, normal);
    }
    if (!valid) {
        failed = true;
        return false;
    }
    AfterLoopEdit(polI);
    UVMaps::ShiftPolUV(m_uvmaps, polI, t);
    return true;
}

int Polys::WeldPolPnts(int polI, double tol)
{
    Pol& pol = m_pols.GetM(polI);
    DynamicArray<int>& loop = pol.m_polpnt;
    if (loop.Count() < 2)
        return 0;
    const DynamicArray<Pnt<double>>& p = m_pnts.PntsArray();
    DynamicArray<int> removed;
    const int step = loop.Count();
    for (int i = 0; i < loop.Count() - 1; i++) {
        for (int j = i + 1; j < loop.Count();) {
            const Vec3<double> d = p.Get(loop.Get(j)).m_pos - p.Get(loop.Get(i)).m_pos;
            if (std::abs(d.x) <= tol && std::abs(d.y) <= tol && std::abs(d.z) <= tol) {
                if (j == i + 1) {
                    RemoveAt(loop, &removed, j, step);
                    continue;
                }
                loop.GetM(j) = loop.Get(i);
            }
            j++;
        }
    }
    if (loop.Count() > 1 && loop.First() == loop.Last())
        RemoveAt(loop, &removed, loop.LastI(), step);
    if (removed.Count() > 0)
        AfterLoopEdit(polI, removed);
    return removed.Count();
}

int Polys::RemovePolSpikes(int polI, double tol, const DynamicArray<bool>* shared)
{
    Pol& pol = m_pols.GetM(polI);
    DynamicArray<int> removed;
    RemoveLoopSpikes(removed, m_pnts, pol.m_polpnt, tol, shared);
    if (removed.Count() > 0)
        AfterLoopEdit(polI, removed);
    return removed.Count();
}

void Polys::FlipPols(const DynamicArray<int>& polIs)
{
    // One polygon at a time: its re-entry reads only its own loop, so the
    // lists come out as when every loop is reversed first.
    const bool topo = poltop.IsTopoPntPolI();
    for (int k = 0; k < polIs.Count(); k++) {
        PrefetchPolWalk(poltop, polIs, k);
        const int polI = polIs.Get(k);
        Pol& pol = m_pols.GetM(polI);
        Pol::ReverseKeepFirst(pol.m_polpnt);
        pol.Free2d();
        if (topo)
            ReenterReversed(poltop, polI);
        UVMaps::ReversePolUV(m_uvmaps, polI);
    }
}
