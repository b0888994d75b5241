// QuadElem: the element sink behind every object's host form. It keeps the
// mesh on two sides: the build side (points, faces of three or four
// corners, elements grouping faces into polygons) and the output of the
// last build (points and faces the host form writes out).
//
// A build: BeginBuild, then DeleteElem for the elements that disappear and
// WritePolys for new polygons, then BuildEnd, which merges the kept build
// faces with the written ones. Corners of written polygons name point ids:
// ids below the build point count are build points, later ones are points
// new to the sink, each given its output point when first written.
//
// UV maps travel with the faces: the build maps (quad_map) hold one entry
// per build face or none, the output maps (out_quad_map) after BuildEnd one
// per output face, no two of one name. A build feeds each output map from
// the mesh maps of the same name for the written faces and from the build
// map of that name for the kept ones; a face without a source gets zeros.
#pragma once

#include <cstdint>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadMap.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/TriTopo.h"

// One face of three or four corners. Side k runs from corner k to the next;
// EdgVis 0 marks a side inside its element's polygon.
struct PlatfQuad {
    int m_count = 4;
    int m_pnt[4] = {-1, -1, -1, -1};
    uint8_t m_edgvis[4] = {1, 1, 1, 1};
    int m_matI = -1;
    int m_smgpol = 0;
    int m_elem = -1;

    bool IsCount() const { return m_count == 3 || m_count == 4; }
    int Count() const
    {
        ASRT(IsCount());
        return m_count;
    }
    bool IsTri() const { return Count() == 3; }
    const int* ArrayP() const
    {
        ASRT(IsCount());
        return m_pnt;
    }
    int operator[](int k) const
    {
        ASRT(IsCount());
        return m_pnt[k];
    }
    int& operator[](int k)
    {
        ASRT(IsCount());
        return m_pnt[k];
    }
    uint8_t EdgVis(int k) const
    {
        ASRT(IsCount());
        return m_edgvis[k];
    }
    int MatI() const { return m_matI; }
    int SmgPol() const { return m_smgpol; }
    int Elem() const { return m_elem; }
    void SetMatI(int m) { m_matI = m; }
    void SetElem(int e) { m_elem = e; }
};

// The tracking state of a build point or face.
enum e_MeshElem : int32_t {
    e_MeshElem_Kept = 0,
    e_MeshElem_Used = 1,
    e_MeshElem_Deleted = 2,
};

class QuadElem : public Elements {
public:
    QuadElem() = default;
    ~QuadElem() override = default;

    void ResetIn() override;
    void ResetOut() override;
    void CopyIn(const Elements& src, bool copy_mats) override;
    void BeginBuild(Wrap& wrap) override;
    // BeginBuild without its undo announcement, for a caller that announces
    // the change where it writes the result back, and only when it changes.
    void StartBuild();
    // False, with an empty output, when a written polygon names a point id
    // the sink does not know; the host form then keeps its last object.
    bool BuildEnd() override;
    void WriteCurs(Container<Cur>&, Points<double>&, const DynamicArray<int>*) override {}
    void WritePolys(Container<Pol>& polys, const Container<UVMap<Polys, Pol, double>>& uv_maps,
                    const DynamicArray<int>* polI_ext) override;
    // One write of a whole list in parts: positions [first, end) of the
    // list (of the polygons without one), for a write that began at base
    // (WriteBase then), which its smoothing groups count from. The parts in
    // order, the last one even when empty, write what WritePolys writes; a
    // caller that makes the polygons as it goes writes each part while its
    // polygons are still in the caches. expected: the polygons the whole
    // list is expected to hold, which the output's first growth makes room for.
    int WriteBase() const { return out_quad.Count() + ElemCount(); }
    void WritePolysPart(Container<Pol>& polys, const MeshUVMaps& uv_maps, const DynamicArray<int>* polI_ext,
                        int first, int end, int base, int expected);
    // One mesh map per build map; the entries of the polygons read from
    // elements, one new pair per outline point.
    void ReadUv(Polys& obj_polys) override;
    void ReadElemAttrs(DynamicArray<int>& mats, DynamicArray<int>& smg) override;
    void DeleteElem(int elemI) override;
    void DeleteElems(const DynamicArray<int>& elemIs) override;
    void DeleteAllElems() override;
    const BBox<double>& OutBox() const override;
    int ElemColorI(int) const override { return -1; }
    int ElemMatI(int elemI) const override;
    bool HasOutBox() const override;

    // The last output becomes the build side, grouped into elements.
    void OutToIn();
    // Groups the faces from quadcount_old (quad_count of them) over the
    // points from pnt_first (pnt_count of them), just appended, into new
    // elements with their outlines.
    void AddMeshPlatf_GroupQuads_Step3(int quadcount_old, int quad_count, int pnt_first, int pnt_count);
    bool IsOutImportable() const { return true; }
    // mat_pos: per material its position in used (0 when unused); used: the
    // materials of the output faces in material order. True when some output
    // face has no material (-1, or an index beyond the list).
    bool CollectUsedMats(DynamicArray<int>& mat_pos, DynamicArray<int>& used) const;

    // The map of that name in maps, appended when missing with face_count
    // zero entries (the faces written before it); map_index (one source per
    // map, -1 for none) records source for it.
    static void MatchOutMap(Container<QuadMap<double>>& maps, DynamicArray<int>& map_index,
                            const DynamicString<char>& name, int source, int face_count);
    // A new map of a copy of name without entries; its index.
    static int AddUVMapName(Container<QuadMap<double>>& maps, const DynamicString<char>& name);
    // One entry per output map for the quad just written from polygon polI
    // (map_index: the mesh map feeding each output map). grow: capacity hint.
    void WritePolQuadUv(const DynamicArray<int>& map_index, const MeshUVMaps& uv_maps, int polI, int grow);
    // One entry per triangle per output map for the triangles just written
    // from polygon polI, given as corner positions in the polygon.
    void WritePolTriplesUv(const DynamicArray<int>& map_index, const MeshUVMaps& uv_maps, int polI,
                           const DynamicArray<Vec3<int>>& triangles, int grow);

    // The members, in this order.

    DynamicArray<PlatfQuad> quad;
    TriTopo<PlatfQuad> quad_topo{quad};
    Container<QuadMap<double>> quad_map;
    Container<DynamicArray<int>> elem_quad;
    DynamicArray<e_MeshElem> track_pnt;
    DynamicArray<e_MeshElem> track_quad;
    DynamicArray<int> track_pnt_outpnt;
    VectorArray<Vec3<double>, double> out_pntpos;
    BBox<double> out_box;
    DynamicArray<PlatfQuad> out_quad;
    Container<QuadMap<double>> out_quad_map;

private:
    // The build side holds the grouping of all its faces as OutToIn made
    // it, with the outline of each element before it was oriented.
    bool m_grouped = false;
    std::vector<int> m_loop_pnts;
    std::vector<int> m_loop_at;

    // The output has the build side's faces (corners, hidden sides) on as
    // many points: its grouping is the build side's.
    bool IsOutGroupedAsIn() const;
    // OutToIn for such an output: the elements stay, their outlines are
    // oriented anew on the output's points.
    void CarryGroupsOver();
    // Element e's outline turned to the side of its first face.
    void OrientElemOutline(int e);
    void EmptyOut();
    // Corners of out_quad from first on mapped from ids to output points;
    // false when an id has no output point.
    bool MapOutCorners(int first);
    // The output maps completed from the build maps for the kept faces
    // (written: the faces written before them), then padded to the output.
    void CompleteOutMaps(const DynamicArray<int>& kept, int written);
};

// The sink's last output back as its build input. Every object's sink is a
// quad sink (the host form derives from it), so a sink an object builds into
// is taken as one.
inline void SinkOutToIn(Elements& sink)
{
    static_cast<QuadElem&>(sink).OutToIn();
}

// The outline of the union of the listed faces, grown from the first across
// shared sides; with group_ids only faces of the first face's group join.
void MergeFacesToLoop(const TriTopo<PlatfQuad>& topo, DynamicArray<int>& loop, const DynamicArray<int>& faces,
                      const DynamicArray<int>* group_ids);
// Removes repeated points and back-and-forth spikes from a closed loop (a
// loop of two or fewer points left is emptied); the removed positions go to
// removed when given. Answers the repeats plus the spikes found.
int RemoveLoopSpikes(DynamicArray<int>* removed, DynamicArray<int>& loop);
// The unit normal at the loop's first corner (first, second, last point).
bool CalcLoopCornerNormal(const VectorArray<Vec3<double>, double>& pnts, const DynamicArray<int>& loop,
                          Vec3<double>& normal);
// Turns the loop to a first corner with a normal, convex where the loop has
// an area, and to the side of normal; true when it was reversed.
bool OrientLoopToNormal(const VectorArray<Vec3<double>, double>& pnts, DynamicArray<int>& loop,
                        const Vec3<double>& normal);
