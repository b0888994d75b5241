#include "_KTL_/Geometry/Nurbs/NurbsClass.h"

#include <utility>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/BezierSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/CornerSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/FlatSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PolygonIsland.h"
#include "_KTL_/Lang/MemBlock.h"

// BaseNurbsObject

template <class T>
BaseNurbsObject<T>::BaseNurbsObject() : m_thresh(T(0))
{
    m_master.MoveObjM(this);
}

template <class T>
BaseNurbsObject<T>::~BaseNurbsObject() = default;

template <class T>
void BaseNurbsObject<T>::Alloc()
{
    ASRT(false);
}

template <class T>
void BaseNurbsObject<T>::Draw(Viewport&, int) const
{
}

template <class T>
Cell* BaseNurbsObject<T>::Vault() const
{
    ASRT("Missing derived function: Vault()" && false);
    return nullptr;
}

template <class T>
void BaseNurbsObject<T>::IniThresh(T t)
{
    ASRT(m_thresh==0);
    m_thresh = t;
}

template <class T>
T BaseNurbsObject<T>::Thresh() const
{
    ASRT(m_thresh>0);
    return m_thresh;
}

// Nurbs: construction

template <class T>
Nurbs<T>::Nurbs(const Nurbs& src) : BaseNurbsObject<T>()
{
    DynamicArray<Pnt<T>>& pnts = m_points.PntsArrayM();
    const DynamicArray<Pnt<T>>& src_pnts = src.m_points.PntsArray();
    pnts.AddArrayToArray(src_pnts.m_array, src_pnts.Count(), src_pnts.Count());
    DynamicArray<PntUv<T>>& uv = m_points.UvM();
    const DynamicArray<PntUv<T>>& src_uv = src.m_points.Uv();
    uv.AddArrayToArray(src_uv.m_array, src_uv.Count(), src_uv.Count());
    m_elem.Reserve(src.m_elem.Count());
    for (int i = 0; i < src.m_elem.Count(); i++)
        m_elem.m_array = MoveItemToCont(m_elem.m_array, m_elem.m_count, m_elem.m_count_mem,
                                        src.m_elem.Get(i).Clone(m_points), 1);
    m_uvnames = src.m_uvnames;
    m_names = src.m_names;
}

template <class T>
Nurbs<T>::~Nurbs() = default;

// Element access

template <class T>
const BaseCurve<T>& Nurbs<T>::CurC(int elemI) const
{
    ASRT(m_elem[elemI].Type().IsCur());
    return static_cast<const BaseCurve<T>&>(m_elem.Get(elemI));
}

template <class T>
BaseCurve<T>& Nurbs<T>::CurM(int elemI)
{
    ASRT(m_elem[elemI].Type().IsCur());
    m_bounds.Invalidate();
    return static_cast<BaseCurve<T>&>(m_elem.GetM(elemI));
}

template <class T>
const Element<T>& Nurbs<T>::SurC(int elemI) const
{
    ASRT(m_elem[elemI].Type().IsSur());
    return m_elem.Get(elemI);
}

template <class T>
bool Nurbs<T>::IsFlag(std::uint32_t mask) const
{
    for (int i = 0; i < m_elem.Count(); i++)
        if ((m_elem.Get(i).TypeFlag() & mask) == 0)
            return false;
    return true;
}

template <class T>
int Nurbs<T>::MoveElem(Element<T>* elem, int countplus)
{
    ASRT(!m_points.IsTopo() && m_points.IsThisPoints(elem->Pnts()));
    m_bounds.Invalidate();
    m_elem.m_array = MoveItemToCont(m_elem.m_array, m_elem.m_count, m_elem.m_count_mem, elem, countplus);
    return m_elem.Count() - 1;
}

template <class T>
void Nurbs<T>::ReplaceElem(int elemI, Element<T>* elem)
{
    ASRT(!m_points.IsTopo() && m_points.IsThisPoints(elem->Pnts()));
    m_bounds.Invalidate();
    delete &m_elem.GetM(elemI);
    m_elem.m_array[elemI] = elem;
}

template <class T>
void Nurbs<T>::RefreshBounds(e_PAxis axis)
{
    const bool bubbles = axis.IsPerspIso();
    if (m_bounds.IsFor(axis))
        return;
    for (int i = 0; i < m_elem.Count(); i++) {
        Element<T>& elem = m_elem.GetM(i);
        if (!elem.Box().IsActive())
            elem.RefreshBox();
        // An element that has no points to refresh from (a curve without
        // segments, as a document may hold) bounds nothing: the empty box.
        if (!elem.Box().IsActive())
            elem.m_box.SetEmpty();
        if (bubbles && elem.Bubble().PAxis() != e_PAxis(6))
            elem.CalcBubble(axis);
    }
    m_bounds.Alloc(m_elem, bubbles, axis);
}

// Topology

template <class T>
void Nurbs<T>::AllocPntTopo()
{
    DynamicArray<PntTopo>& pnt_topo = m_points.PtM();
    ASRT(pnt_topo.IsEmpty());
    m_bounds.Invalidate();
    DynamicArray<Pnt<T>>& pnts = m_points.PntsArrayM();
    for (int i = 0; i < pnts.Count(); i++)
        pnts.GetM(i).m_cpt = Interval1D(-1, 0);

    // Counting pass: one record per edge point of every edge.
    int pnt_topo_count = 0;
    for (int ei = 0; ei < m_elem.Count(); ei++) {
        const Element<T>& elem = m_elem.Get(ei);
        if (elem.PntCount() == 0)
            continue;
        PntTopo pt;
        pt.ElemI = ei;
        do {
            pnts.GetM(elem.Pnt(pt)).m_cpt.m_count++;
            pnt_topo_count++;
        } while (elem.IterEdgPnt(pt));
    }

    int startI = 0;
    for (int i = 0; i < pnts.Count(); i++) {
        Interval1D& cpt = pnts.GetM(i).m_cpt;
        cpt.m_startI = startI;
        startI += cpt.m_count;
        cpt.m_count = 0;
    }
    ASRT(startI==pnt_topo_count);
    if (pnt_topo_count == 0)
        return;

    pnt_topo.AllocArray(pnt_topo_count);
    for (int ei = 0; ei < m_elem.Count(); ei++) {
        const Element<T>& elem = m_elem.Get(ei);
        if (elem.PntCount() == 0)
            continue;
        PntTopo pt;
        pt.ElemI = ei;
        do {
            const int p = elem.Pnt(pt);
            Interval1D& cpt = pnts.GetM(p).m_cpt;
            PntTopo& rec = pnt_topo.GetM(cpt.m_startI + cpt.m_count);
            cpt.m_count++;
            rec = pt;
            rec.Pnt = p;
        } while (elem.IterEdgPnt(pt));
    }
}

template <class T>
bool Nurbs<T>::IsSharedEdg(const EdgTopo& a, const EdgTopo& b) const
{
    ASRT(a.IsElem() && a.IsIh() && a.IsEdg() && b.IsElem() && b.IsIh() && b.IsEdg());
    if (a.ElemI == b.ElemI)
        return a.Ih == b.Ih && a.EdgI == b.EdgI;
    const Element<T>& A = m_elem.Get(a.ElemI);
    const Element<T>& B = m_elem.Get(b.ElemI);
    PntTopo pa;
    PntTopo pb;
    A.CalcPT(pa, a.ElemI, a.Ih, a.EdgI, 0);
    B.CalcPT(pb, b.ElemI, b.Ih, b.EdgI, 0);
    const int n = A.EdgPntCount(a);
    if (n != B.EdgPntCount(b))
        return false;
    if (A.Pnt(pa) == B.Pnt(pb)) {
        for (int k = 0; k < n; k++) {
            if (A.Pnt(pa) != B.Pnt(pb))
                return false;
            A.IterEdgPntNext(pa);
            B.IterEdgPntNext(pb);
        }
        return true;
    }
    B.CalcPT(pb, b.ElemI, b.Ih, b.EdgI, n - 1);
    for (int k = 0; k < n; k++) {
        if (A.Pnt(pa) != B.Pnt(pb))
            return false;
        A.IterEdgPntNext(pa);
        B.IterEdgPntPrev(pb);
    }
    return true;
}

template <class T>
bool Nurbs<T>::IsSingularEdg(const PntTopo& pt) const
{
    ASRT(pt.EdgI>=0);
    const Element<T>& elem = m_elem.Get(pt.ElemI);
    PntTopo p;
    elem.CalcPT(p, pt.ElemI, pt.Ih, pt.EdgI, 0);
    const int first = elem.Pnt(p);
    ASRT(first>=0);
    while (elem.IterEdgPntNext(p))
        if (elem.Pnt(p) != first)
            return false;
    return true;
}

// The stream

template <class T>
Element<T>* Nurbs<T>::NewElem(std::int32_t type)
{
    switch (type) {
    case 1:
        return new NurbsCurve<T>(m_points);
    case 2:
        return new Triangle<T>(m_points);
    case 3:
        return new Quad<T>(m_points);
    case 4:
        return new PolygonIsland<T>(m_points);
    case 5:
        return new FlatSurface<T>(m_points);
    case 6:
        return new BezierSurface<T>(m_points);
    case 7:
        return new NurbsSurface<T>(m_points);
    default:
        return nullptr;
    }
}

// The walks of Export over the elements wait on memory, one heap block after
// the other: each step asks for the element 16 steps ahead, the segment list
// of the one 8 ahead and the first segments of the one 4 ahead.
template <class T>
static void PrefetchElem(const Container<Element<T>>& elems, int ei)
{
    const int n = elems.Count();
    if (ei + 16 < n)
        __builtin_prefetch(elems.m_array[ei + 16]);
    const auto curve = [&](int i) -> const NurbsCurve<T>* {
        if (i >= n || !elems.m_array[i]->Type().IsCur())
            return nullptr;
        return static_cast<const NurbsCurve<T>*>(elems.m_array[i]);
    };
    if (const NurbsCurve<T>* cur = curve(ei + 8))
        __builtin_prefetch(cur->m_seg.m_array);
    if (const NurbsCurve<T>* cur = curve(ei + 4)) {
        const int m = cur->m_seg.Count() < 4 ? cur->m_seg.Count() : 4;
        for (int i = 0; i < m; i++)
            __builtin_prefetch(cur->m_seg.m_array[i]);
    }
}

template <class T>
bool Nurbs<T>::Export(MemBlockWriter& writer) const
{
    // Saving gives free control points their store points, once. An
    // element's bytes depend on it alone, so each is written right after its
    // refresh, to a block of its own, and the elements are walked once; the
    // store, which the refreshes may have grown, goes first all the same.
    Nurbs& self = const_cast<Nurbs&>(*this);
    MemBlock elems(1 << 16);
    MemBlockWriter elems_writer(elems);
    const std::int32_t n = m_elem.Count();
    for (int ei = 0; ei < n; ei++) {
        PrefetchElem(m_elem, ei);
        Element<T>& elem = self.m_elem.GetM(ei);
        if (elem.Type().IsCur()) {
            NurbsCurve<T>& cur = static_cast<NurbsCurve<T>&>(elem);
            const Container<BaseSegment<T>>& segs = cur.m_seg;
            bool free = false;
            for (int i = 0; i < segs.Count() && !free; i++)
                free = !segs.Get(i).IsPnt();
            if (free) {
                self.m_bounds.Invalidate();
                cur.BaseCurve<T>::RefreshNewPnt(self.m_points, cur.m_closed_locked);
            }
        } else if (elem.PntCount() > 0) {
            bool free = false;
            PntTopo pt;
            do {
                free = !elem.PntRefC(pt).IsPnt();
            } while (!free && elem.IterPnt(pt));
            if (free) {
                self.m_bounds.Invalidate();
                elem.RefreshNewPnt(self.m_points);
            }
        }
        const std::int32_t type = elem.Type().e;
        if (!elems_writer.WriteNextRaw(&type, sizeof(type)) || !elem.Export(elems_writer))
            return false;
    }

    if (!m_points.Export(writer) || !writer.WriteNextRaw(&n, sizeof(n)))
        return false;
    for (const Block* b = elems.FirstP(); b != nullptr; b = b->NextP())
        if (!writer.WriteNextRaw(b->RawDataP(), b->NextP() != nullptr ? elems.BlockSize() : elems.LastSize()))
            return false;
    return m_uvnames.Export(writer) && m_names.Export(writer);
}

template <class T>
bool Nurbs<T>::ImportFresh(MemBlockReader& reader, double version)
{
    m_bounds.Invalidate();
    if (!m_points.Import(reader))
        return false;
    std::int32_t n = 0;
    if (!reader.ReadNext(n))
        return false;
    // A count the bytes left cannot hold is refused before anything is allocated.
    if (n < 0 || reader.RemainingSize() < static_cast<std::uint64_t>(n))
        return false;
    for (std::int32_t ei = 0; ei < n; ei++) {
        std::int32_t type = -1;
        if (!reader.ReadNext(type))
            return false;
        Element<T>* elem = NewElem(type);
        if (elem == nullptr)
            return false;
        if (!elem->Import(reader, version)) {
            delete elem;
            return false;
        }
        ASRT(elem->m_src_elemI==-1);
        elem->m_src_elemI = ei;
        m_elem.m_array = MoveItemToCont(m_elem.m_array, m_elem.m_count, m_elem.m_count_mem, elem, n);
    }
    if (!m_uvnames.Import(reader))
        return false;
    return m_names.Import(reader);
}

template <class T>
void Nurbs<T>::TakeOver(Nurbs& src)
{
    const auto swap_array = [](auto& a, auto& b) {
        std::swap(a.m_array, b.m_array);
        std::swap(a.m_count, b.m_count);
        std::swap(a.m_count_mem, b.m_count_mem);
    };
    swap_array(m_points.PntsArrayM(), src.m_points.PntsArrayM());
    swap_array(m_points.PtM(), src.m_points.PtM());
    swap_array(m_points.UvM(), src.m_points.UvM());
    swap_array(m_elem, src.m_elem);
    swap_array(m_uvnames, src.m_uvnames);
    swap_array(m_names, src.m_names);
    m_bounds.Invalidate();
    src.m_bounds.Invalidate();
    for (int i = 0; i < m_elem.Count(); i++)
        m_elem.GetM(i).ex_pnts = &m_points;
    for (int i = 0; i < src.m_elem.Count(); i++)
        src.m_elem.GetM(i).ex_pnts = &src.m_points;
}

template <class T>
bool Nurbs<T>::Import(MemBlockReader& reader, double version)
{
    // Read aside and taken over whole, so that refused bytes leave this
    // object as it was.
    Nurbs fresh;
    if (!fresh.ImportFresh(reader, version))
        return false;
    TakeOver(fresh);
    return true;
}

template class BaseNurbsObject<double>;
template class BaseNurbsObject<float>;
template class Nurbs<double>;
template class Nurbs<float>;
