// Elements: the sink every object writes the mesh it builds into, and from
// which a polygon mesh reads a mesh back. It holds points, elements (one
// polygon each, kept as a closed loop of point indices) and, per point, the
// elements that use it; one element numbering serves all of them. Its
// materials (m_mat, owned) are numbered by position, -1 standing for none;
// they are compared by their equality (BMaterial::IsEqual), names byte for
// byte, and new ones come from CreateMaterial. A list read from a stream may
// hold empty slots: they match nothing and map to -1.
//
// The virtual operations keep their declared order: the host forms rely on
// it. Operations that no sink supports stop when called.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Vec.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Material/BMaterial.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/UVMap.h"

class Wrap;
class Cur;
class Surf;
class ShpInst;
class Pol;
class Polys;

class Elements {
public:
    Elements() = default;
    Elements(const Elements&) = delete;
    Elements& operator=(const Elements&) = delete;
    virtual ~Elements() = default;

    // Points, outlines and per-point lists go; counts 0.
    virtual void ResetIn();
    virtual void ResetOut() {}
    // Deep copies of src's points, outlines and per-point lists; with
    // copy_mats the materials become clones of src's.
    virtual void CopyIn(const Elements& src, bool copy_mats);
    // The first material of that name (its colour untouched), else a new one
    // appended with name and colour; its index.
    virtual int AddMaterialByName(const DynamicString<char>& name, const Vec3<double>& color);
    virtual void BeginBuild(Wrap& wrap) = 0;
    // False when the output could not be made.
    virtual bool BuildEnd() = 0;
    virtual void WriteCurs(Container<Cur>& curs, Points<double>& pnts, const DynamicArray<int>* polI_ext) = 0;
    virtual void WritePolys(Container<Pol>& polys, const Container<UVMap<Polys, Pol, double>>& uv_maps,
                            const DynamicArray<int>* polI_ext) = 0;
    virtual void WriteMat(Wrap& wrap) = 0;
    virtual void SinkHookA() = 0;
    virtual void ReadUv(Polys& obj_polys) = 0;
    virtual void ReadElemAttrs(DynamicArray<int>& mats, DynamicArray<int>& smg) = 0;
    virtual void DeleteElem(int elemI) = 0;
    virtual void DeleteElems(const DynamicArray<int>& elemIs) = 0;
    virtual void DeleteAllElems() = 0;
    virtual const BBox<double>& OutBox() const = 0;
    virtual int ElemColorI(int elemI) const = 0;
    virtual int ElemMatI(int elemI) const = 0;
    virtual void SetElemSelection();
    virtual void MovePnt();
    virtual void WritePnt();
    virtual void WritePnt(int);
    virtual void WriteElem();
    virtual void WriteSurfs(Container<Surf>&, Points<double>&) {}
    virtual Surf* AcquireSurf(Points<double>& pnts, int elemI, DynamicArray<int>& remap);
    virtual Cur* AcquireNCur2(Points<double>& pnts, int elemI, DynamicArray<int>& remap);
    virtual Cur* AcquireNCurlegacy(Points<double>& pnts, int elemI, DynamicArray<int>& remap);
    virtual int SinkHookB() = 0;
    virtual ShpInst* AcquireShpInst(int elemI) = 0;
    virtual void SinkHookC() {}
    virtual void SinkHookD() = 0;
    virtual bool SinkHookE() = 0;
    virtual bool ElemFlag(int elemI) const = 0;
    virtual int SinkHookF() = 0;
    virtual bool IsNCurLegacyElem(int elemI) const = 0;
    virtual bool IsNCurElem(int elemI) const = 0;
    virtual bool IsPolElem(int elemI) const = 0;
    virtual int SinkHookG() = 0;
    virtual bool IsSurfElem(int elemI) const = 0;
    virtual bool IsShpInstElem(int elemI) const = 0;
    virtual bool HasOutBox() const = 0;

    int PntCount() const { return m_pntpos.Count(); }
    int ElemCount() const { return m_elem_pnt.Count(); }

    // ResetIn, then ResetOut; with delete_mats no material is left.
    void Reset(bool delete_mats);
    // The index of a material equal to mat, else of a clone appended.
    int AddMaterial(const BMaterial& mat);
    // map[i]: the index here of other's material i, by AddMaterial.
    void MapMaterials(DynamicArray<int>& map, const Elements& other);
    // The first material of that name (with no name: the first unnamed one;
    // a named one is never taken for no name) takes the colour, else a new
    // one is appended; its index.
    int SetMaterialColor(const char* name, const Vec3<double>& color);
    // A mesh polygon on pnts from element elemI, its attributes set from the
    // element; remap (sink point -> pnts index, -1 when not taken yet) is
    // shared by one read so that shared points stay shared. None for an
    // outline of fewer than two points.
    Pol* AcquirePol(Points<double>& pnts, int elemI, DynamicArray<int>& remap);

    // The members, in this order.

    VectorArray<Vec3<double>, double> m_pntpos;
    Container<DynamicArray<int>> m_elem_pnt;
    Container<DynamicArray<int>> m_pnt_elem;
    Container<BMaterial> m_mat;

private:
    // A new material of that name (null: empty) and colour, appended.
    int AppendMaterial(const char* name, const Vec3<double>& color);
};

// dst becomes a copy of src's items.
// dst becomes clones of src's materials, empty entries kept.
void CloneMaterials(Container<BMaterial>& dst, const Container<BMaterial>& src);

template <class T>
void CopyArray(DynamicArray<T>& dst, const DynamicArray<T>& src)
{
    dst.Reset(0);
    dst.ReAllocArrayMem(src.Count());
    for (int i = 0; i < src.Count(); i++)
        dst.AddFastToArray(src.Get(i));
}

// a and b exchange their items.
template <class T>
void SwapArrays(DynamicArray<T>& a, DynamicArray<T>& b)
{
    DynamicArray<T> t(a);
    CopyArray(a, b);
    CopyArray(b, t);
}

// A new empty host mesh sink, for meshes the core keeps on the side of a node
// (the edit bracket's sinks). The host form defines it; core tests link the
// test sink's (orbak_testing_elements).
Elements* CreatePlatfElements();
