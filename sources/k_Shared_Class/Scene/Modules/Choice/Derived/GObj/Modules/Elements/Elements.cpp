#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"

void Elements::ResetIn()
{
    m_pntpos.Reset(0);
    m_elem_pnt.DeleteItems();
    m_pnt_elem.DeleteItems();
}

void Elements::CopyIn(const Elements& src, bool)
{
    CopyArray(m_pntpos, src.m_pntpos);
    m_elem_pnt = src.m_elem_pnt;
    m_pnt_elem = src.m_pnt_elem;
}

void Elements::SetElemSelection()
{
    ASRT(false);
}

void Elements::MovePnt()
{
    ASRT(false);
}

void Elements::WritePnt()
{
    ASRT(false);
}

void Elements::WritePnt(int)
{
    ASRT(false);
}

void Elements::WriteElem()
{
    ASRT(false);
}

Surf* Elements::AcquireSurf(Points<double>&, int, DynamicArray<int>&)
{
    ASRT(false);
    return nullptr;
}

Cur* Elements::AcquireNCur2(Points<double>&, int, DynamicArray<int>&)
{
    ASRT(false);
    return nullptr;
}

Cur* Elements::AcquireNCurlegacy(Points<double>&, int, DynamicArray<int>&)
{
    ASRT(false);
    return nullptr;
}

void Elements::Reset()
{
    ResetIn();
    ResetOut();
}

Pol* Elements::AcquirePol(Points<double>& pnts, int elemI, DynamicArray<int>& remap)
{
    const DynamicArray<int>& outline = m_elem_pnt.Get(elemI);
    if (outline.Count() < 2)
        return nullptr;
    DynamicArray<int> corners;
    corners.ReAllocArrayMem(outline.Count());
    for (int i = 0; i < outline.Count(); i++) {
        const int p = outline.Get(i);
        if (remap.Get(p) == -1) {
            const int n = pnts.AddPnt(m_pntpos.Get(p));
            Pnt<double>& rec = pnts.PntsArrayM().GetM(n);
            rec.m_state = 0;
            rec.m_elempnt = p;
            remap.GetM(p) = n;
        }
        corners.AddFastToArray(remap.Get(p));
    }
    Pol* pol = new Pol(pnts);
    if (!pol->AllocPol(corners)) {
        delete pol;
        return nullptr;
    }
    pol->SetAttrs(elemI, ElemColorI(elemI), ElemMatI(elemI), -1);
    return pol;
}
