#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/FlatSurface.h"

#include <cmath>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "_KTL_/Lang/MemBlock.h"

// Copies and the store

template <class T>
Element<T>* FlatSurface<T>::Clone(Points<T>& pnts) const
{
    FlatSurface* copy = new FlatSurface(pnts);
    copy->Copy(*this);
    return copy;
}

template <class T>
void FlatSurface<T>::Copy(const Element<T>& src)
{
    ASRT(src.Type().e==Type().e);
    const FlatSurface& other = static_cast<const FlatSurface&>(src);
    this->CopyElem(other);
    m_orient = other.m_orient;
    const int n = other.m_cur.Count();
    m_cur.Reserve(m_cur.Count() + n);
    for (int i = 0; i < n; i++) {
        Element<T>* cur = other.m_cur.Get(i).Clone(this->PntsM());
        m_cur.m_array = MoveItemToCont(m_cur.m_array, m_cur.m_count, m_cur.m_count_mem,
                                       static_cast<BaseCurve<T>*>(cur), n);
    }
}

template <class T>
void FlatSurface<T>::RefreshBox()
{
    this->m_box.SetEmpty();
    for (int i = 0; i < m_cur.Count(); i++)
        this->m_box.AddBox(m_cur.Get(i).Box());
    this->ResetBubble();
}

template <class T>
void FlatSurface<T>::RemapPnts(::Remap<T>& remap)
{
    for (int i = 0; i < m_cur.Count(); i++)
        m_cur.GetM(i).RemapPnts(remap);
}

template <class T>
void FlatSurface<T>::RefreshNewPnt(Points<T>& points)
{
    for (int i = 0; i < m_cur.Count(); i++)
        m_cur.GetM(i).RefreshNewPnt(points, true);
}

// Iterators

template <class T>
bool FlatSurface<T>::IterPnt(PntTopo& pt) const
{
    if (Cur(pt.Ih).IterPnt(pt))
        return true;
    if (++pt.Ih < m_cur.Count())
        return true;
    pt.Ih = 0;
    return false;
}

template <class T>
bool FlatSurface<T>::IterEdgUniquePnt(PntTopo& pt) const
{
    if (Cur(pt.Ih).IterEdgUniquePnt(pt))
        return true;
    if (++pt.Ih < m_cur.Count())
        return true;
    pt.Ih = 0;
    return false;
}

template <class T>
bool FlatSurface<T>::IterEdg(EdgTopo& etp) const
{
    if (Cur(etp.Ih).IterEdg(etp))
        return true;
    if (++etp.Ih < m_cur.Count())
        return true;
    etp.Ih = 0;
    return false;
}

template <class T>
int FlatSurface<T>::PntCount() const
{
    int n = 0;
    for (int i = 0; i < m_cur.Count(); i++)
        n += m_cur.Get(i).PntCount();
    return n;
}

// Edges, picks and orientation

template <class T>
BaseSegment<T>* FlatSurface<T>::CalcEdgSeg(const GeomPick<T>& pick) const
{
    ASRT(pick.IsESurfPick());
    return Cur(pick.Ih()).Segs().Get(pick.EdgI()).Clone();
}

template <class T>
GeomPick<T>* FlatSurface<T>::CalcSurfPick(int elemI) const
{
    return new ESurPick<T>(elemI, -1, -1, -1, ESurPick<T>::NoT);
}

template <class T>
e_Orient FlatSurface<T>::Orient() const
{
    ASRT(m_orient!=e_Orient::err);
    return m_orient;
}

// Comparison and the stream

template <class T>
bool FlatSurface<T>::IsEqual(const Element<T>& other) const
{
    if (other.Type().e != Type().e)
        return false;
    const FlatSurface& b = static_cast<const FlatSurface&>(other);
    if (this->m_attr != b.m_attr || m_cur.Count() != b.m_cur.Count())
        return false;
    for (int i = 0; i < m_cur.Count(); i++)
        if (!m_cur.Get(i).IsEqual(b.m_cur.Get(i)))
            return false;
    return true;
}

template <class T>
bool FlatSurface<T>::Import(MemBlockReader& reader, double version)
{
    std::int32_t n = 0;
    if (!reader.ReadNext(this->m_attr) || !reader.ReadNext(n))
        return false;
    // Each curve takes at least its type code and its two counts: a count the
    // bytes left cannot hold is refused before anything is allocated.
    if (n < 0 || reader.RemainingSize() / (3 * sizeof(std::int32_t)) < static_cast<std::uint64_t>(n))
        return false;
    for (std::int32_t i = 0; i < n; i++) {
        std::int32_t type = 0;
        if (!reader.ReadNext(type) || type != 1)
            return false;
        NurbsCurve<T>* cur = new NurbsCurve<T>(this->PntsM());
        // A boundary without segments has no box and no closed state.
        if (!cur->Import(reader, version) || cur->SegCount() == 0) {
            delete cur;
            return false;
        }
        m_cur.m_array = MoveItemToCont(m_cur.m_array, m_cur.m_count, m_cur.m_count_mem,
                                       static_cast<BaseCurve<T>*>(cur), n);
    }
    RefreshBox();
    return true;
}

template <class T>
bool FlatSurface<T>::Export(MemBlockWriter& writer) const
{
    const std::int32_t head[2] = {this->m_attr, m_cur.Count()};
    if (!writer.WriteNextRaw(head, sizeof(head)))
        return false;
    for (int i = 0; i < m_cur.Count(); i++) {
        const BaseCurve<T>& cur = m_cur.Get(i);
        const std::int32_t type = cur.Type().e;
        if (!writer.WriteNextRaw(&type, sizeof(type)) || !cur.Export(writer))
            return false;
    }
    return true;
}

// Drawing

template <class T>
void FlatSurface<T>::Draw(Viewport& vp, int colour) const
{
    for (int i = 0; i < m_cur.Count(); i++)
        m_cur.Get(i).Draw(vp, colour);
}

template <class T>
void FlatSurface<T>::DrawEdgKnots(Viewport& vp, const EdgTopo& etp, int size, int colour) const
{
    DrawKnotMarks(vp, etp, size, colour, false);
}

template <class T>
void FlatSurface<T>::DrawEdgKnotsVal(Viewport& vp, const EdgTopo& etp, int size, int colour) const
{
    DrawKnotMarks(vp, etp, size, colour, true);
}

template <class T>
void FlatSurface<T>::DrawKnotMarks(Viewport& vp, const EdgTopo& etp, int size, int colour, bool values) const
{
    const BaseSegment<T>& seg = EdgSeg(etp);
    const BKnot<T>& U = seg.Knot();
    const int first = U.SpanFirstI();
    Vec3<T> n;
    if (!CalcNorm(n))
        return;
    const bool acw = Orient().IsAcw();
    const double len = vp.PixSize() * size;
    // The valid range ends at U[C - p - 1]; a closed segment's end is its start.
    int last = U.Count() - U.Degree() - 1;
    if (values && seg.IsClosedXXX())
        last--;
    const int digits = vp.ValPrecision();
    DynamicString<char>& text = vp.TextM();
    for (int k = first; k <= last; k++) {
        const T t = U.Get(k);
        const BRay<T> ray = seg.CalcRay(t);
        Vec3<T> side = acw ? n.Cross(ray.m_norm) : ray.m_norm.Cross(n);
        side.Normalize();
        const Vec3<double> p = ToViewPnt(ray.m_pnt);
        const Vec3<double> end = p + ToViewPnt(side) * len;
        if (!values) {
            vp.DrawLine(p, end, colour);
            continue;
        }
        const double v = std::fabs(double(t));
        // The whole text, however long: the largest values need over 300 digits.
        const int count = text.Printf(128, "%.*f", digits, v);
        if (count > 128)
            text.Printf(count, "%.*f", digits, v);
        vp.DrawText(end, text.String(), colour);
    }
}

// The surface operations

template <class T>
void FlatSurface<T>::FlipNorm()
{
    ASRT(!this->Pnts().IsTopo());
    if (m_cur.Count() == 0)
        return;
    m_cur.GetM(0).FlipNormSelf();
}

template <class T>
void FlatSurface<T>::ShiftEdg(int)
{
    ASRT(!this->Pnts().IsTopo());
    if (m_cur.Count() == 0)
        return;
    Container<BaseSegment<T>>& segs = m_cur.GetM(0).SegsM();
    RotateLastToFirstInCont(segs.m_array, segs.m_count);
}

template <class T>
bool FlatSurface<T>::CalcCenter(Vec3<T>& out) const
{
    Vec3<T> n;
    BRay<T> ray;
    if (!CalcNorm(n) || !CalcSurfRayI(ray))
        return false;
    const Vec3<T> c = this->m_box.CalcCenter();
    const T nn = n.Dot(n);
    const T e = nn != 0 ? -(c - ray.m_pnt).Dot(n) / nn : T(0);
    out = c + n * e;
    return true;
}

template <class T>
bool FlatSurface<T>::CalcNorm(Vec3<T>& out) const
{
    if (m_cur.Count() == 0)
        return false;
    return Cur(0).CalcPlaneNorm(out);
}

template <class T>
bool FlatSurface<T>::CalcSurfRayI(BRay<T>& out) const
{
    const BaseSegment<T>& seg = Cur(0).Segs().Get(0);
    const Vec3<T> o = seg.CalcCP(0);
    Vec3<T> d = seg.CalcCP(1) - o;
    d.Normalize();
    out = BRay<T>(o, d);
    return d.Dot(d) != 0;
}

template class FlatSurface<double>;
template class FlatSurface<float>;
