// BaseNurbsObject<T> and Nurbs<T>: the cell that holds one NURBS model, a
// point store, the owning list of its elements (curves and surfaces) and two
// name lists (the UV set names, then a list the object only keeps).
//
// BaseNurbsObject publishes the object through its own master and holds the
// tolerance (0 until set once). It answers Cell's identity; Nurbs<double> and
// Nurbs<float> have class keys of their own ("NURBSD", "NURBSF").
//
// Invariants: every element lives on m_points, no entry is null, and no
// element is added or replaced while the point-topology table is built.
//
// The stream: the point store, int32 element count, per element its int32
// type code and its own stream, then the two name lists (int32 count, per
// entry a presence byte and the string). Bytes from outside are refused
// whole: a failed import leaves the object as it was. Instances: double and
// float.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ElemBounds.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

template <class T>
class BaseCurve;

template <class T>
class BaseNurbsObject : public Cell {
public:
    BaseNurbsObject();
    BaseNurbsObject(const BaseNurbsObject&) = delete;
    BaseNurbsObject& operator=(const BaseNurbsObject&) = delete;
    ~BaseNurbsObject() override;

    bool IsThisSM() const override { return true; }
    const SMaster<BaseNurbsObject>& ThisSM() const override { return m_master; }
    SMaster<BaseNurbsObject>& ThisSMM() override { return m_master; }
    const SMaster<BaseNurbsObject>* ThisSMP() const override { return &m_master; }
    SMaster<BaseNurbsObject>* ThisSMMP() override { return &m_master; }

    // The edit; every editor overrides it.
    virtual void Alloc();
    virtual void Draw(Viewport& vp, int colour) const;
    // A snapshot cell of the edit; every editor overrides it.
    virtual Cell* Vault() const;

    // Sets the tolerance once; t replaces 0.
    void IniThresh(T t);
    T Thresh() const;

protected:
    SMaster<BaseNurbsObject> m_master;
    T m_thresh;
};

// The identity of a cell class template registered once per real type:
// Identity<double> and Identity<float> answer the key and the name of
// CellClassList.h (KeyD and KeyF name both).
#define NURBS_CELL_IDENTITY(Identity, KeyD, KeyF)                \
    template <class T>                                           \
    struct Identity;                                             \
    template <>                                                  \
    struct Identity<double> {                                    \
        static constexpr std::uint64_t key = CellKey::KeyD;      \
        static constexpr const char* name = #KeyD;               \
    };                                                           \
    template <>                                                  \
    struct Identity<float> {                                     \
        static constexpr std::uint64_t key = CellKey::KeyF;      \
        static constexpr const char* name = #KeyF;               \
    };

// The class head of such a template (its parameter named T): the identity of
// Identity<T>, the parent key as the class answers it, and a Create that
// builds an empty Cls.
#define NURBS_CELL_HEAD(Cls, Identity, parent_key_value)                              \
    CELL_HEAD_IDENTITY(Identity<T>::key, parent_key_value, Identity<T>::name)          \
    static Cell* Create() { return new Cls(); }

NURBS_CELL_IDENTITY(NurbsIdentity, NURBSD, NURBSF)

template <class T>
class Nurbs : public BaseNurbsObject<T> {
    NURBS_CELL_HEAD(Nurbs, NurbsIdentity, Cell::CellSKeyStat())

    Nurbs() = default;
    // An equal object on a store of its own: the point records and UV table
    // whole (no topology table), every element cloned, both name lists; no
    // bounds table until its first refresh.
    Nurbs(const Nurbs& src);
    Nurbs& operator=(const Nurbs&) = delete;
    // The name lists, the elements, the store, then the master go.
    ~Nurbs() override;

    bool Import(MemBlockReader& reader, double version) override;
    // Gives every control point without a store point one first: a segment
    // refuses to write a free point.
    bool Export(MemBlockWriter& writer) const override;

    // Every non-const accessor drops the bounds table (see m_bounds).
    const Points<T>& Pnts() const { return m_points; }
    Points<T>& PntsM()
    {
        m_bounds.Invalidate();
        return m_points;
    }
    int ElemCount() const { return m_elem.Count(); }
    const Element<T>& Elem(int elemI) const { return m_elem.Get(elemI); }
    Element<T>& ElemM(int elemI)
    {
        m_bounds.Invalidate();
        return m_elem.GetM(elemI);
    }
    const Container<Element<T>>& Elems() const { return m_elem; }
    Container<Element<T>>& ElemsM()
    {
        m_bounds.Invalidate();
        return m_elem;
    }
    const Container<DynamicString<char>>& UvNames() const { return m_uvnames; }
    Container<DynamicString<char>>& UvNamesM()
    {
        m_bounds.Invalidate();
        return m_uvnames;
    }
    const Container<DynamicString<char>>& Names() const { return m_names; }
    Container<DynamicString<char>>& NamesM()
    {
        m_bounds.Invalidate();
        return m_names;
    }

    // The element bounds the pick search's first pass reads, valid or not.
    const ElemBounds<T>& Bounds() const { return m_bounds; }
    // Makes the bounds of a view of kind axis current: every inactive box
    // refreshed (an element without points gets the empty box) and, in
    // perspective and isometric views, every element without a perspective
    // bubble given one; then the table copied. Returns at once while the
    // table is valid for that kind of view.
    void RefreshBounds(e_PAxis axis);

    const BaseCurve<T>& CurC(int elemI) const;
    BaseCurve<T>& CurM(int elemI);
    // The element as a surface (codes 2 to 7).
    const Element<T>& SurC(int elemI) const;

    // Every element's type flag (1 << its type) meets mask.
    bool IsFlag(std::uint32_t mask) const;

    // Takes elem over and appends it; its index.
    int MoveElem(Element<T>* elem, int countplus);
    // Deletes element elemI and puts elem in its place.
    void ReplaceElem(int elemI, Element<T>* elem);

    // The point-topology table: per point, every element position using it,
    // in element order and, within an element, in edge-point walk order.
    void AllocPntTopo();
    // Edges of other elements are shared when their points are the same
    // store points, in the same or the reverse order.
    bool IsSharedEdg(const EdgTopo& a, const EdgTopo& b) const;
    // Every point of the edge at pt is one store point.
    bool IsSingularEdg(const PntTopo& pt) const;

private:
    // An empty element of a stream type code, null for a code no kind has.
    Element<T>* NewElem(std::int32_t type);
    bool ImportFresh(MemBlockReader& reader, double version);
    // Takes over the store, elements and name lists of src, which is left empty.
    void TakeOver(Nurbs& src);

    Points<T> m_points;
    Container<Element<T>> m_elem;
    Container<DynamicString<char>> m_uvnames;
    Container<DynamicString<char>> m_names;
    // A copy of the elements' bounds, sound only while nothing has changed
    // an element, the element list or the point store since it was made:
    // every path that can (each non-const accessor, every mutator, import,
    // take-over and the refreshes of export) invalidates it. Its one limit:
    // a reference taken from a non-const accessor before RefreshBounds and
    // written through after it goes unseen.
    ElemBounds<T> m_bounds;
};

extern template class BaseNurbsObject<double>;
extern template class BaseNurbsObject<float>;
extern template class Nurbs<double>;
extern template class Nurbs<float>;
