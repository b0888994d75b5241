#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/CornerSurface.h"

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "_KTL_/Geometry/Plane.h"
#include "_KTL_/Lang/MemBlock.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

// Copies and the store

template <class T, int N>
void CornerSurface<T, N>::Copy(const Element<T>& src)
{
    ASRT(src.Type().e==Type().e);
    const CornerSurface& other = static_cast<const CornerSurface&>(src);
    this->CopyElem(other);
    m_corner = other.m_corner;
}

template <class T, int N>
void CornerSurface<T, N>::RefreshBox()
{
    this->m_box.Set(this->Pnts(), m_corner);
    this->ResetBubble();
}

template <class T, int N>
void CornerSurface<T, N>::RemapPnts(::Remap<T>& remap)
{
    Points<T>& to = remap.NewPnts();
    const DynamicArray<::Pnt<T>>& old_pnts = remap.OldPnts().PntsArray();
    for (int i = 0; i < N; i++)
        to.RemapP(m_corner.GetM(i), remap.m_oldnew_pntI, old_pnts, N);
}

// Iterators

template <class T, int N>
bool CornerSurface<T, N>::IterEdgPntNext(PntTopo& pt) const
{
    if (pt.EdgPntI <= 0) {
        pt.EdgPntI++;
        return true;
    }
    pt.EdgPntI = 0;
    return false;
}

template <class T, int N>
bool CornerSurface<T, N>::IterEdgPntPrev(PntTopo& pt) const
{
    if (pt.EdgPntI > 0) {
        pt.EdgPntI--;
        return true;
    }
    pt.EdgPntI = 1;
    return false;
}

template <class T, int N>
bool CornerSurface<T, N>::IterEdgPnt(PntTopo& pt) const
{
    if (pt.EdgPntI <= 0) {
        pt.EdgPntI++;
        return true;
    }
    pt.EdgPntI = 0;
    return IterEdgUniquePnt(pt);
}

template <class T, int N>
bool CornerSurface<T, N>::IterEdgUniquePnt(PntTopo& pt) const
{
    if (pt.EdgI + 1 < N) {
        pt.EdgI++;
        return true;
    }
    pt.EdgI = 0;
    return false;
}

template <class T, int N>
bool CornerSurface<T, N>::IterEdg(EdgTopo& etp) const
{
    if (etp.EdgI + 1 < N) {
        etp.EdgI++;
        return true;
    }
    etp.EdgI = 0;
    return false;
}

// Edges as segments

template <class T, int N>
BaseSegment<T>* CornerSurface<T, N>::NewLine(int a, int b) const
{
    LineSegment<T>* seg = new LineSegment<T>();
    seg->AllocLine(this->Pnts(), m_corner.Get(a).Pnt(), m_corner.Get(b).Pnt());
    return seg;
}

template <class T, int N>
BaseSegment<T>* CornerSurface<T, N>::CalcEdgSeg(const EdgTopo& etp) const
{
    const int a = etp.EdgI;
    const int b = (etp.EdgI + 1) % N;
    if (etp.Orient() != e_Orient::err && etp.Orient().e != Orient().e)
        return NewLine(b, a);
    return NewLine(a, b);
}

template <class T, int N>
BaseSegment<T>* CornerSurface<T, N>::CalcEdgSeg(const GeomPick<T>& pick) const
{
    ASRT(pick.IsPolPick());
    const int a = pick.EdgI();
    return NewLine(a, (a + 1) % N);
}

template <class T, int N>
GeomPick<T>* CornerSurface<T, N>::CalcSurfPick(int elemI) const
{
    return new PolPick<T>(elemI, -1, -1, -1, PolPick<T>::NoT);
}

// Comparison and the stream

template <class T, int N>
bool CornerSurface<T, N>::IsEqual(const Element<T>& other) const
{
    if (other.Type().e != Type().e)
        return false;
    const CornerSurface& b = static_cast<const CornerSurface&>(other);
    if (this->m_attr != b.m_attr)
        return false;
    for (int i = 0; i < N; i++)
        if (!m_corner.Get(i).IsEqual(b.m_corner.Get(i)))
            return false;
    return true;
}

template <class T, int N>
bool CornerSurface<T, N>::Import(MemBlockReader& reader, double)
{
    if (!reader.ReadNext(this->m_attr))
        return false;
    for (int i = 0; i < N; i++)
        if (!this->ImportRef(reader, this->Pnts(), m_corner.GetM(i)))
            return false;
    RefreshBox();
    return true;
}

template <class T, int N>
bool CornerSurface<T, N>::Export(MemBlockWriter& writer) const
{
    if (!writer.WriteNextRaw(&this->m_attr, sizeof(this->m_attr)))
        return false;
    for (int i = 0; i < N; i++)
        if (!this->ExportRef(writer, m_corner.Get(i)))
            return false;
    return true;
}

// Drawing

template <class T, int N>
void CornerSurface<T, N>::Draw(Viewport& vp, int colour) const
{
    for (int k = 0; k < N; k++)
        vp.DrawLine(ToViewPnt(m_corner.Get(k).m_pos), ToViewPnt(m_corner.Get((k + 1) % N).m_pos), colour);
}

template <class T, int N>
void CornerSurface<T, N>::DrawEdg(Viewport& vp, const EdgTopo& etp, const char* text, int colour) const
{
    this->DrawEdgLine(vp, m_corner.Get(etp.EdgI).m_pos, m_corner.Get((etp.EdgI + 1) % N).m_pos, text, colour);
}

// Surface operations

template <class T, int N>
void CornerSurface<T, N>::FlipNorm()
{
    ASRT(!this->Pnts().IsTopo());
    for (int k = 1; k <= (N - 1) / 2; k++) {
        const PntP<T> saved = m_corner.Get(k);
        m_corner.GetM(k) = m_corner.Get(N - k);
        m_corner.GetM(N - k) = saved;
    }
}

template <class T, int N>
void CornerSurface<T, N>::ShiftEdg(int)
{
    ASRT(!this->Pnts().IsTopo());
    const PntP<T> saved = m_corner.Get(N - 1);
    for (int k = N - 1; k > 0; k--)
        m_corner.GetM(k) = m_corner.Get(k - 1);
    m_corner.GetM(0) = saved;
}

template <class T, int N>
bool CornerSurface<T, N>::CalcCenter(Vec3<T>& out) const
{
    if constexpr (N == 3) {
        CalcSurfCentFnc(out, m_corner);
    } else {
        Vec3<T> sum;
        for (int k = 0; k < 4; k++)
            sum += m_corner.Get(k).m_pos;
        out = sum * T(0.25);
    }
    return true;
}

template <class T, int N>
bool CornerSurface<T, N>::CalcNorm(Vec3<T>& out) const
{
    return CalcPlaneNorm3Pnt(out, m_corner.Get(0).m_pos, m_corner.Get(1).m_pos, m_corner.Get(N - 1).m_pos);
}

template <class T, int N>
bool CornerSurface<T, N>::CalcSurfRayI(BRay<T>& out) const
{
    const Vec3<T>& p0 = m_corner.Get(0).m_pos;
    Vec3<T> d = m_corner.Get(1).m_pos - p0;
    d.Normalize();
    out = BRay<T>(p0, d);
    return d != Vec3<T>();
}

// Triangle and quad

template <class T>
Element<T>* Triangle<T>::Clone(Points<T>& pnts) const
{
    Triangle* copy = new Triangle(pnts);
    copy->Copy(*this);
    return copy;
}

template <class T>
Element<T>* Quad<T>::Clone(Points<T>& pnts) const
{
    Quad* copy = new Quad(pnts);
    copy->Copy(*this);
    return copy;
}

template <class T>
void Quad<T>::IterEdgAcw(EdgTopo& etp) const
{
    etp.EdgI = (etp.EdgI + 1) % 4;
}

template <class T>
EdgTopo Quad<T>::CalcEdg(const Container<Element<T>>& elem, int surfI, int a, int b) const
{
    ASRT(surfI!=-1);
    ASRT(elem.GetP(surfI)==this);
    const e_Orient orient = this->Orient();
    for (int k = 0; k < 4; k++) {
        const int P = this->m_corner.Get(k).Pnt();
        const int Q = this->m_corner.Get((k + 1) % 4).Pnt();
        EdgTopo out(surfI, 0, k);
        if (a == P && b == Q) {
            out.m_orient = orient;
            return out;
        }
        if (a == Q && b == P) {
            out.m_orient = CalcReverse(orient);
            return out;
        }
    }
    return EdgTopo();
}

template <class T>
PntTopo Quad<T>::CalcGridPT(const EdgTopo& etp, int u, int v) const
{
    ASRT(u==0 || u==1);
    ASRT(v==0 || v==1);
    // The edge's place in the anticlockwise walk from edge 0.
    EdgTopo walk(etp.ElemI, 0, 0);
    int k = 0;
    while (walk.EdgI != etp.EdgI) {
        IterEdgAcw(walk);
        k++;
        ASRT(k<4);
    }
    static constexpr int corner[2][2] = {{0, 3}, {1, 2}};
    int row, col;
    switch (k) {
    case 0: row = u; col = v; break;
    case 1: row = 1 - v; col = u; break;
    case 2: row = 1 - u; col = 1 - v; break;
    default: row = v; col = 1 - u; break;
    }
    PntTopo out;
    out.ElemI = etp.ElemI;
    out.EdgI = corner[row][col];
    return out;
}

template class CornerSurface<double, 3>;
template class CornerSurface<float, 3>;
template class CornerSurface<double, 4>;
template class CornerSurface<float, 4>;
template class Triangle<double>;
template class Triangle<float>;
template class Quad<double>;
template class Quad<float>;
