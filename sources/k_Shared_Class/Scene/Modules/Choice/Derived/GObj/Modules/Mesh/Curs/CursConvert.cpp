// Conversions of a curve set: curved segments to lines, the set cut at its
// own crossings, and the curves of a plane.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CUTCUR.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"

void Curs::SegsToLines(int div)
{
    for (int i = 0; i < m_curs.Count(); i++) {
        Container<Cur> lines;
        if (!m_curs.Get(i).SegsToLines(lines, *m_pnts, div, 1))
            continue;
        // ExcludeItem asserts that the replacement is one curve.
        delete m_curs.m_array[i];
        m_curs.m_array[i] = lines.ExcludeItem();
    }
}

void Curs::IntersectCurs(Container<Index>& out, e_PAxis axis, double tol)
{
    for (int i = 0; i < m_curs.Count(); i++) {
        Cur& a = m_curs.GetM(i);
        if (a.SegCount() == 0)
            continue;
        for (int j = i; j < m_curs.Count(); j++) {
            Cur& b = m_curs.GetM(j);
            if (b.SegCount() == 0)
                continue;
            a.AllocCutCur();
            b.AllocCutCur();
            CutCurve<double>::IntersectCutCur(a.CutCurM(), out, b.CutCurM(), axis, tol);
        }
    }
}

void Curs::SplitCursAtCuts(Curs& out, bool only_cut, int flags, double tol)
{
    Remap<double> remap(out.PntsM(), Pnts(), 0);
    for (int i = 0; i < m_curs.Count(); i++) {
        Cur& cur = m_curs.GetM(i);
        if (cur.SegCount() == 0)
            continue;
        if (only_cut && (!cur.IsCutCur() || cur.CutCurM().CalcCutsCount() == 0))
            continue;
        cur.SplitAtCuts(remap, out.m_curs, flags, tol);
    }
    for (int i = 0; i < m_curs.Count(); i++)
        m_curs.GetM(i).m_cutcur.ResetObj();
}

void Curs::CopyCursInPlane(Curs& out, const BRay<double>& plane, double tol) const
{
    Remap<double> remap(out.PntsM(), Pnts(), 0);
    for (int i = 0; i < m_curs.Count(); i++)
        if (m_curs.Get(i).IsInPlane(plane, tol))
            out.AddCurRemap(remap, m_curs.Get(i), m_curs.Count());
}
