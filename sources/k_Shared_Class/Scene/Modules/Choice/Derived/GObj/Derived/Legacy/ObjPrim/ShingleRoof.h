// ShingleRoof: the legacy shingle layout, made on its caller's stack for one
// rebuild of a shingles object. Its boolean volumes are the input meshes
// (the parent roof's); LayShingles covers every face of them that is neither
// level nor a wall with library shingle shapes and appends the copies to an
// output mesh, in three passes per mesh: the field of each face (columns and
// rows cut to the face's outline), then connectors where top and slope
// edges meet, then the ends and the runs of shapes along the edges.
//
// Frames: a roof face is seen in its RoofPolygon's system: k the face
// normal, j up the slope, i = j x k (to the right seen from outside), x
// along i and y along j. A shape is placed by a frame whose axes are scaled
// by the shape's size, so that its unit mesh spans the size.
//
// Nothing here owns a shape: the shape set borrows them from the library
// (only its connector array is its own), and roof polygons and edges borrow
// their mesh.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/PTool/PTool.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "_KTL_/Geometry/Vec.h"

class CVolumes;
class Elements;
class HCell;
class Shape3D;
class ShinglesPreset;

// The shapes of one layout; null: not used. The pointers are borrowed.
struct ShingleShapeSet {
    // Every pointer null, no connector.
    ShingleShapeSet() = default;
    // From a shingles object's tags (by name): the chosen shape of each
    // switched-on view, each adding its materials to the object's sink;
    // barge shapes of the side views moved to their own fields; one entry
    // per connector list entry, null where it does not load.
    explicit ShingleShapeSet(GObj& obj);
    // A side shape whose kind is barge-left (8) or barge-right (9) moves to
    // m_bargeLeft or m_bargeRight.
    void MoveBargeShapes();

    Shape3D* m_shingle = nullptr;
    Shape3D* m_left = nullptr;
    Shape3D* m_right = nullptr;
    Shape3D* m_top = nullptr;
    Shape3D* m_topStart = nullptr;
    Shape3D* m_topEnd = nullptr;
    Shape3D* m_slope = nullptr;
    Shape3D* m_slopeEnd = nullptr;
    Shape3D* m_bargeLeft = nullptr;
    Shape3D* m_bargeRight = nullptr;
    DynamicArray<Shape3D*> m_connectors;
};

// Edge flag bits of a roof polygon's outline edges.
enum : std::int32_t {
    kRoofEdgFree = 0x01,
    kRoofEdgValley = 0x02,
    kRoofEdgLeft = 0x04,
    kRoofEdgRight = 0x08,
    kRoofEdgBottom = 0x10,
    kRoofEdgTop = 0x20,
};

// One selected face of an input mesh.
class RoofPolygon {
public:
    // The face's system, loops, outline edge flags and side edge lists;
    // selected lists the selected faces, in mesh order.
    RoofPolygon(Polys& mesh, const DynamicArray<int>& selected, int polygonIndex, const CSys<double>& cs,
                double tol);

    // One of the face's left (right) edges joins mesh points a and b, either
    // way round.
    bool IsLeftEdge(int a, int b) const;
    bool IsRightEdge(int a, int b) const;
    // The mesh point at outline position v.
    int OutlinePnt(int v) const;
    int OutlineCount() const { return m_loops.Count() > 0 ? m_loops.Get(0).Count() : 0; }
    // A free edge among the left (right) edges.
    bool IsFreeLeft() const;
    bool IsFreeRight() const;

    // The cutting prism of the face's outline widened by the overhangs into
    // volumes; sets width, height and moves the origin to the outline box's
    // corner. Nothing, width and height 0, for an outline without a normal.
    void AllocCutVolume(CVolumes& volumes, const ShinglesPreset& preset, const ShingleShapeSet& shapes,
                        double tol);
    // The field shingles: columns and rows over the box, cut to the prism,
    // appended to out. 0, or, laying nothing, the points out would hold
    // with every shape of the field when that is more than a build takes.
    std::int64_t LayField(Polys& out, const ShinglesPreset& preset, const ShingleShapeSet& shapes, double tol);
    // The most points LayField lays (every cell of the field its shape's
    // points), the face's system, width and height left as they were; 0
    // for a field that lays nothing.
    std::int64_t WeighField(const ShinglesPreset& preset, const ShingleShapeSet& shapes, double tol);

    // The column positions of a field of width W (shapes.m_shingle set),
    // with the x scale and the effective column overlap. False, and no
    // column laid, when the preset's step does not advance, a value is not
    // finite or more than 10,000 columns would be needed.
    static bool CalcFieldColumns(DynamicArray<double>& cols, double& sx, double& oxp, double W,
                                 const ShingleShapeSet& shapes, bool freeLeft, bool freeRight,
                                 const ShinglesPreset& preset);
    // The row positions of a field of height H for field shapes of length
    // hS, with the y scale and the effective row overlap; false as above.
    static bool CalcFieldRows(DynamicArray<double>& rows, double& sy, double& oyp, double H, double hS,
                              const ShinglesPreset& preset);

    // The members, in this order.
    Polys* m_mesh;
    std::int32_t m_polI;
    CSys<double> m_cs;
    double m_slope = -1;
    Container<DynamicArray<int>> m_loops;
    DynamicArray<std::int32_t> m_edgFlags;
    DynamicArray<std::int32_t> m_bottomEdgs;
    DynamicArray<std::int32_t> m_rightEdgs;
    DynamicArray<std::int32_t> m_topEdgs;
    DynamicArray<std::int32_t> m_leftEdgs;
    double m_width = 0;
    double m_height = 0;

private:
    // LayField into out, or, for no out, WeighField's count.
    std::int64_t AllocField(Polys* out, const ShinglesPreset& preset, const ShingleShapeSet& shapes, double tol);
};

// Edge kinds of a roof edge; only kinds 1 to 4 receive shapes.
enum : std::int32_t {
    kRoofEdgPlain = 0,
    kRoofEdgRidge = 1,
    kRoofEdgSlope = 2,
    kRoofEdgBargeLeft = 3,
    kRoofEdgBargeRight = 4,
    kRoofEdgFold = 5,
};

// One edge of the outlines of the selected faces. A sloped edge runs
// downward from start to end.
class RoofEdge {
public:
    // The edge (a, b) among the selected faces (selectedFlags per face,
    // roofPolygonOfPolygon the roof polygon of each face or -1).
    RoofEdge(Polys& mesh, const DynamicArray<bool>& selectedFlags, const Container<RoofPolygon>& roofPolygons,
             const DynamicArray<int>& roofPolygonOfPolygon, int a, int b, const CSys<double>& cs);

    // End shapes and end extensions at point (one of the edge's mesh
    // points); may move start or end. pointEdges: the registered edges of
    // every mesh point.
    void LayEnds(Polys& out, const ShinglesPreset& preset, const ShingleShapeSet& shapes,
                 const Container<DynamicArray<int>>& pointEdges, int point);
    // The run of the kind's shape from the end back to the start.
    void LayAlong(Polys& out, const ShinglesPreset& preset, const ShingleShapeSet& shapes) const;
    // The count of a run of shapes of length m overlapping by a over the
    // length L, with the length scale v and the effective overlap ap; 0 when
    // the run does not advance (m <= a), a value is not finite or more than
    // 10,000 shapes would be needed.
    static int CalcRun(double L, double m, double a, bool scaling, double& v, double& ap);

    // The members, in this order.
    Polys* m_mesh;
    Vec3<double> m_edgUp;
    Vec3<double> m_worldUp;
    std::int32_t m_kind = kRoofEdgPlain;
    DynamicArray<SIEP> m_faces;
    std::int32_t m_startI;
    std::int32_t m_endI;
    Vec3<double> m_start;
    Vec3<double> m_end;
    Vec3<double> m_dir;
    bool m_sloped = false;
};

// The faces and edges of one input mesh that the layout covers.
struct ShingleRoofParts {
    // The selected faces in mesh order, a flag and the roof polygon (or -1)
    // per face.
    DynamicArray<int> m_selected;
    DynamicArray<bool> m_selectedFlags;
    DynamicArray<int> m_roofPolygonOf;
    Container<RoofPolygon> m_polygons;
    Container<RoofEdge> m_edges;
    // Per mesh point the edges of kinds 1 to 4 that end there.
    Container<DynamicArray<int>> m_pointEdges;
};

class ShingleRoof : public _ParamObj {
public:
    // A roof on sink with its own empty shingle-roof preset.
    explicit ShingleRoof(Elements* sink);
    // Deletes the preset.
    ~ShingleRoof() override;

    // Lays the shingles of every input mesh (the volumes) into out; only
    // cs's k axis is read, the up direction in the meshes' coordinates. The
    // values come from preset, not the roof's own. Only appends to out;
    // nothing when the roof's sink (the shingles object's, shared with out
    // in a build) holds more than 4096 polygons or a preset value is not
    // finite. A field of more shapes' points than a build takes ends the
    // laying with the roof's note (what was laid stays for the caller).
    void LayShingles(Polys& out, const CSys<double>& cs, const ShinglesPreset& preset, const ShingleShapeSet& shapes,
                     double tol);

    // The mesh's coplanar neighbours merged and its topology rebuilt, then
    // its faces between level and wall (seen against up), their roof
    // polygons and edges; false, parts empty, for a mesh without points or
    // without such a face.
    static bool AllocRoofParts(ShingleRoofParts& parts, Polys& mesh, const CSys<double>& cs, double tol);

    // The connector whose arms fit the top and slope edges at point best;
    // first is the point's first registered edge.
    static void LayConnector(const RoofEdge& first, Polys& out, const ShinglesPreset& preset,
                             const ShingleShapeSet& shapes, const Container<DynamicArray<int>>& pointEdges,
                             const Container<RoofEdge>& edges, int point);

    // The list edits on the preset's file list, the list shapes kept in
    // step.
    bool AddListFile(const char* path, int libraryType) override;
    bool ReplaceListFile(const char* path, int libraryType) override;
    bool DeleteListFile() override;
};
