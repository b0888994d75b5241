// UVMap<M, P, T>: one named UV map of a mesh M of polygons P: its texture
// coordinates and, per polygon slot of the mesh, an entry with one coordinate
// index per polygon corner (-1 for a corner without one). Entry p belongs to
// the polygon in slot p; an empty entry means the polygon has no coordinates
// in this map, a null entry follows a removed polygon until the mesh
// compacts. A map may hold fewer entries than the mesh has polygons.
//
// UVMaps: the operations on a mesh's list of maps. Two lists are aligned when
// the first maps of one carry, in order, the names of all maps of the other:
// polygon copies between meshes pair maps by position. The evaluations write
// one coordinate per map into an output container holding one array per map.
//
// The one instance is UVMap<Polys, Pol, double>.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"

class Polys;
class Pol;
class UVMapRawData;
struct UVParams;
template <class T>
class Container2D;
template <class T>
class QuadPolygon;

template <class M, class P, class T>
class UVMap {
public:
    UVMap() = default;
    // Name, coordinates and every entry.
    UVMap(const UVMap& src);
    // The map a stored record holds: its name, coordinates and every entry.
    explicit UVMap(const UVMapRawData& src);
    UVMap& operator=(const UVMap&) = delete;
    virtual ~UVMap() = default;

    const DynamicString<char>& Name() const { return m_name; }

    // Appends one entry of n corners without coordinates.
    void AllocPolys(int n, int countplus);
    // The coordinates dropped and one entry per polygon slot of mesh, of its
    // corner count without coordinates (none for an empty slot): what
    // AllocPolys for each polygon makes, in the room the entries held.
    void ResetPolys(const M& mesh);
    // ResetPolys in steps, for a caller that goes through the polygons
    // anyway: the coordinates dropped and count entry slots, then each
    // slot p made by ResetPol while polygon p is at hand.
    void ResetPolysCount(int count);
    void ResetPol(const M& mesh, int p);
    // Appends all of map's coordinates and entries, the indices shifted by
    // this map's former coordinate count; -1 stays -1, a null entry null.
    void AddUvPolys(const UVMap& map);
    // Appends the entries of the listed polygons of map_ext, in list order,
    // copying each coordinate they use once.
    void AddUvPolysExt(const UVMap& map_ext, const DynamicArray<int>& polIs);

    // Lays coordinates over the quads of a grid of mesh points: the grid
    // indices themselves (RealWorld 0 and StretchMode 1) or the lengths of
    // dist spread over 0..1 per row and column, scaled by the sizes; then
    // every corner of a cell's polygon at one of the cell's four points takes
    // that point's coordinate. The polygon of a cell is quads' when given,
    // else the first of the mesh that holds all four points; the entries must
    // be sized already.
    void MapQuadGrid(const DynamicGrid<int>& grid, const DynamicGrid<Vec2<T>>& dist,
                     const Container2D<QuadPolygon<T>>* quads, const M& npol, const UVParams& params);

    // The barycentric interpolation at p of the coordinates of corners
    // p0, p1, p2 (2D points a, b, c) of polygon polI; false and (0, 0) when
    // the entry is empty or a corner has none. A point outside extrapolates.
    // A degenerate triangle answers the coordinate of the corner nearest p.
    bool EvalTriUV(Vec2<T>& out, int polI, const Vec2<T>& p, int p0, int p1, int p2, const Vec2<T>& a,
                   const Vec2<T>& b, const Vec2<T>& c) const;

    // Appends to out (empty on entry) each coordinate index that the corners
    // of the listed polygons use, once, in the order of first use. Polygons
    // without an entry add nothing; flags is scratch, one per coordinate.
    void CalcObjUv(DynamicArray<int>& out, DynamicArray<bool>& flags, const DynamicArray<int>& polIs) const;

    DynamicString<char> m_name;
    DynamicArray<Vec2<T>> m_uv;
    Container<DynamicArray<int>> m_pols;
};

using MeshUVMap = UVMap<Polys, Pol, double>;
using MeshUVMaps = Container<MeshUVMap>;
// Per map one array of coordinates, indexed by point.
using UVMapsOut = Container<DynamicArray<Vec2<double>>>;

class UVMaps {
public:
    // A map of that name (null: the empty name) with polcount empty entries,
    // appended; its index. The list grows by 4.
    static int AddUVMap(MeshUVMaps& maps, const char* name, int polcount);
    // The first map named name byte for byte, else a new one of that name
    // (null: the empty name) without entries, appended.
    static MeshUVMap& FindOrAddUVMap(MeshUVMaps& maps, const char* name);
    // Reorders dst to follow src by name: each src map takes dst's first map
    // of its name, or a new map with polcount empty entries; dst's other maps
    // follow in their order. An empty src leaves dst as it is.
    static void AddPolyMaps(MeshUVMaps& dst, const MeshUVMaps& src, int polcount);

    // A loop edit repeated on polygon polI's entry in every map that reaches
    // it: the rotation of ShiftArrayFnc, the reversal keeping the first
    // entry, and the replay of a removal list (positions deleted in order,
    // those beyond the entry at that moment skipped). A negative polI
    // changes nothing.
    static void ShiftPolUV(MeshUVMaps& maps, int polI, int shift);
    static void ReversePolUV(MeshUVMaps& maps, int polI);
    static void DeletePolUV(MeshUVMaps& maps, int polI, const DynamicArray<int>& removed);

    // Each map's coordinate of corner pos of polygon polI, written at outI;
    // (0, 0) for a corner without one. Maps without an entry are passed over.
    static void EvalPnt(const MeshUVMaps& maps, UVMapsOut& pnt2UV_out, int outI, int polI, int pos);
    // Each map's coordinate at parameter t (taken in single precision) of
    // edge e of polygon polI.
    static void EvalOnPolEdg(const MeshUVMaps& maps, UVMapsOut& pnt2UV_out, int outI, int polI, int e, double t);
    // The coordinate at t of edge e of polygon polI in one map; false and
    // (0, 0) when the entry is empty or an end has none.
    static bool EvalOnPolEdgHelper(const MeshUVMap& map, Vec2<double>& out, int polI, int e, double t);
    // Each map's coordinate at the 2D point p of polygon polI, linear over
    // the plane of its first three corners (pol2D, at least three).
    static void EvalInsidePol(const MeshUVMaps& maps, UVMapsOut& pnt2UV_out, int outI, int polI,
                              const DynamicArray<Vec2<double>>& pol2D, const Vec2<double>& p);

    // A new polygon over the points pnts gets one entry in every map: where
    // source polygon srcpolI has coordinates in the source map of the same
    // position, one new coordinate per corner from the point's value in
    // pnt2UV; an empty entry elsewhere.
    static void AddUVPol_pntUVext(MeshUVMaps& maps, const UVMapsOut& pnt2UV, const DynamicArray<int>& pnts,
                                  int countplus, int srcpolI, const MeshUVMaps& maps_ext);
    // A copy of polygon index's entries of maps_ext (same names, by
    // position), each coordinate it uses copied once per corner; maps beyond
    // maps_ext get an entry of corners without coordinates.
    static void AddUVPol_pntext(MeshUVMaps& maps, int index, int countplus, const MeshUVMaps& maps_ext);
};

// The frame of a planar mapping: its origin corner, the ends of its U and V
// axes, and the polygon it maps (-1 for none).
struct PlanarUVFrame {
    Vec3<double> m_corner;
    Vec3<double> m_endU;
    Vec3<double> m_endV;
    std::int32_t m_polI;
};

// Gives each corner of the frame's polygon a UV point of its own, appended
// to map: its offset from the origin along the unit vectors towards the U
// and the V point (not made square), divided by the distance to that point,
// or with RealWorld by SizeU and SizeV (nothing at all when either is below
// 1e-5). A frame point on the origin makes its coordinate 0. The polygon's
// entry must be sized already; the mesh does not change.
void AddPlanarPolUV(MeshUVMap& map, const PlanarUVFrame& frame, const Polys& mesh, const UVParams& params);

// A planar mapping's unit axes and scales, made once from a frame (its
// polygon aside) for every polygon mapped with it; m_none when the RealWorld
// sizes give no coordinates at all.
struct PlanarUVAxes {
    CSys<double> m_cs;
    double m_su = 0;
    double m_sv = 0;
    bool m_none = false;
};
PlanarUVAxes CalcPlanarUVAxes(const PlanarUVFrame& frame, const UVParams& params);
// AddPlanarPolUV of polygon polI with the axes made before.
void AddPlanarPolUV(MeshUVMap& map, const PlanarUVAxes& axes, int polI, const Polys& mesh);

extern template class UVMap<Polys, Pol, double>;
