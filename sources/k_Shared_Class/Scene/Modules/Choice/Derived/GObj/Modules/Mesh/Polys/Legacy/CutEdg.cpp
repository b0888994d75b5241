#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CutEdg.h"

CutEdg::CutEdg(const Polys& src, bool reset, const CSys<double>* cs) : Polys(src, reset, cs)
{
    ResetTables();
    for (int p = 0; p < m_pols.Count(); p++)
        if (m_pols.Get(p).m_pol2D.IsEmpty())
            m_pols.GetM(p).Alloc2d();
    poltop.AllocPntPolI();
    surftop.AllocPntSurfI();
}

// The tables go first, then the mesh.
CutEdg::~CutEdg()
{
    polcut.ResetMemArray();
    edgpnt1.ResetMemArray();
    edgpnt0.ResetMemArray();
}

void CutEdg::ResetTables()
{
    const int npnts = m_pnts.Count();
    const int npols = m_pols.Count();
    cutpnt.Reset();
    for (int i = 0; i < npnts; i++)
        cutpnt.AddItemToArray(m_pnts.PntsArray().Get(i).m_pos, npnts);
    ResetRows(pntpos);
    ResetRows(pntedg);
    edgpnt0.Reset();
    edgpnt1.Reset();
    if (edgpnt0.CountMem() < npols)
        edgpnt0.ReAllocArrayMem(npols);
    if (edgpnt1.CountMem() < npols)
        edgpnt1.ReAllocArrayMem(npols);
    ResetRows(poledgpnt);
    ResetRows(polinpnt);
    poledgpnt.AllocRows(npols);
    polinpnt.AllocRows(npols);
    if (polcut.CountMem() < npols) {
        polcut.ResetMemArray();
        polcut.AllocArray(npols);
    }
    polcut.SetCount(npols);
    for (int p = 0; p < npols; p++)
        polcut.GetM(p) = false;
}

const st_POLEDGPARAM* CutEdg::FindPntPos(int p, int polI) const
{
    for (int k = 0; k < RowCount(pntpos, p); k++)
        if (pntpos.GetItemP(p, k)->pol == polI)
            return pntpos.GetItemP(p, k);
    return nullptr;
}

void CutEdg::RegisterPnt(int polI, int p, int edg, double t)
{
    ASRT(poltop.IsTopoPntPolI());
    if (edg == -1) {
        polinpnt.AddItem(polI, p);
        pntpos.AddItem(p, st_POLEDGPARAM{polI, -1, -1.0}, p);
        polcut.GetM(polI) = true;
        return;
    }
    const Pol& pol = m_pols.Get(polI);
    const int a = pol.PntI(edg);
    const int b = pol.PntI((edg + 1) % pol.Count());
    DynamicArray<SIEP> incid;
    poltop.TwoPntIncidPolys(a, b, incid, false);
    for (int k = 0; k < incid.Count(); k++) {
        const int q = incid.Get(k).m_surfI;
        const int e = incid.Get(k).m_surfEdg;
        polcut.GetM(q) = true;
        const double param = m_pols.Get(q).PntI(e) == a ? t : 1.0 - t;
        if (FindPntPos(p, q) == nullptr)
            poledgpnt.AddItem(q, p);
        pntpos.AddItem(p, st_POLEDGPARAM{q, e, param}, p);
    }
}

bool CutEdg::RemoveFromRow(DynamicArray2D<int, 1, 16>& rows, int r, int p)
{
    const int n = RowCount(rows, r);
    for (int k = 0; k < n; k++)
        if (*rows.GetItemP(r, k) == p) {
            *rows.GetItemP(r, k) = *rows.GetItemP(r, n - 1);
            rows.countII[r] = n - 1;
            return true;
        }
    return false;
}

void CutEdg::UnlinkPnt(int p)
{
    const int n = RowCount(pntpos, p);
    // A polygon holding one edge twice gives the point two records but one
    // row entry: the second record finds the point gone and is passed over.
    for (int k = 0; k < n; k++) {
        const st_POLEDGPARAM& rec = *pntpos.GetItemP(p, k);
        RemoveFromRow(rec.edg == -1 ? polinpnt : poledgpnt, rec.pol, p);
    }
    if (n > 0)
        pntpos.Reset(p);
}

void CutEdg::ReplacePnt(int p, int n, const st_POLEDGPARAM* rec)
{
    if (p < MeshPntCount())
        return;
    if (n != -1) {
        UnlinkPnt(p);
        for (int k = 0; k < RowCount(pntedg, p); k++) {
            const EDGPNTI entry = *pntedg.GetItemP(p, k);
            (entry.pnti == 1 ? edgpnt1 : edgpnt0).GetM(entry.edg) = n;
            pntedg.AddItem(n, entry, n);
        }
        if (RowCount(pntedg, p) > 0)
            pntedg.Reset(p);
    } else if (rec != nullptr) {
        const st_POLEDGPARAM at = *rec;
        UnlinkPnt(p);
        RegisterPnt(at.pol, p, at.edg, at.param);
    }
}

int CutEdg::AddCutEdg(int polI, PNTEDGPARAMPARAM& r0, PNTEDGPARAMPARAM& r1)
{
    ASRT(poltop.IsTopoPntPolI());
    polcut.GetM(polI) = true;
    const int e = edgpnt0.Count();
    for (PNTEDGPARAMPARAM* r : {&r0, &r1}) {
        if (r->pnt == -1) {
            r->pnt = cutpnt.AddItemToArray(r->pos, cutpnt.Count() + 16);
            RegisterPnt(polI, r->pnt, r->edg, r->param);
        } else if (r->pnt < MeshPntCount()) {
            const DynamicArray<PPI>& at = poltop.PntPolI(r->pnt);
            for (int k = 0; k < at.Count(); k++)
                polcut.GetM(at.Get(k).m_polI) = true;
        }
    }
    pntedg.AddItem(r0.pnt, EDGPNTI{e, 0}, r0.pnt);
    pntedg.AddItem(r1.pnt, EDGPNTI{e, 1}, r1.pnt);
    edgpnt0.AddItemToArray(r0.pnt, e + 16);
    edgpnt1.AddItemToArray(r1.pnt, e + 16);
    return e;
}

int CutEdg::FindCutEdg(int a, int b) const
{
    if (a == -1 || b == -1 || a >= pntedg.count_mem)
        return -1;
    for (int k = 0; k < RowCount(pntedg, a); k++) {
        const EDGPNTI& entry = *pntedg.GetItemP(a, k);
        if ((entry.pnti == 1 ? edgpnt0 : edgpnt1).Get(entry.edg) == b)
            return entry.edg;
    }
    return -1;
}

int CutEdg::CorrespondingPnt(const CutEdg& other, int p) const
{
    if (p == -1 || p >= other.pntedg.count_mem)
        return -1;
    for (int k = 0; k < RowCount(other.pntedg, p); k++) {
        const EDGPNTI& entry = *other.pntedg.GetItemP(p, k);
        if (entry.edg >= CutEdgCount())
            continue;
        return (entry.pnti == 1 ? edgpnt1 : edgpnt0).Get(entry.edg);
    }
    return -1;
}

namespace {

bool IsNearBox(const Vec3<double>& a, const Vec3<double>& b, double tol)
{
    return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol;
}

}  // namespace

int CutEdg::FindInnerPnt(int polI, const Vec3<double>& x, double tol) const
{
    for (int k = 0; k < RowCount(polinpnt, polI); k++) {
        const int p = *polinpnt.GetItemP(polI, k);
        if (IsNearBox(cutpnt.Get(p), x, tol))
            return p;
    }
    return -1;
}

int CutEdg::FindEdgPnt(int polI, int, const Vec3<double>& x, double tol) const
{
    for (int k = 0; k < RowCount(poledgpnt, polI); k++) {
        const int p = *poledgpnt.GetItemP(polI, k);
        if (IsNearBox(cutpnt.Get(p), x, tol))
            return p;
    }
    return -1;
}
