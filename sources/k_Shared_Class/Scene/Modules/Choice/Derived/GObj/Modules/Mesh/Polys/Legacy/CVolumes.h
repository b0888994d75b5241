// CVolumes: the boolean volumes of an object: its polygon elements split into
// connected pieces, each a cutter mesh of its own with one box tree over its
// polygons (same numbering). The flag list is emptied with the volumes.
//
// A mesh is combined with the volumes by a boolean mode:
// 0 none (a copy of the mesh), 1 union, 2 the volumes minus the mesh,
// 3 intersection, 4 nothing kept (a copy when there are no volumes). A volume
// the mesh does not cut contributes no polygon in any mode. Where the cut
// lists what it replaces, volumes side by side face to face are first joined
// into one solid (JoinTouching). Where solids of the outcome meet along an
// edge only (corner to corner across it), it has no manifold form: each comes
// out closed on its own, and the cut's writing gives each its own run of
// that edge (GObj::WriteCutResult), two sheets there. Read again for a cut,
// such an edge is one edge of four faces again, as the cut made it (its
// faces the cut's to write anew), and solids that meet at
// points alone, each point's faces falling into closed fans, part there:
// each a volume of its own, as where each has its own points. An edge of
// four faces over the same points keeps them one volume.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/BoxGrid.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/BBtree.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CutEdg.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

class Elements;
class RayObj;

class CVolumes {
public:
    CVolumes() = default;
    // With either flag set the volumes of the sink are built at once
    // (without UV maps).
    CVolumes(Elements* sink, bool a, bool b);
    CVolumes(const CVolumes&) = delete;
    CVolumes& operator=(const CVolumes&) = delete;

    int Count() const { return obj.Count(); }
    // Every volume and every tree goes, and the three lists empty.
    void Free();

    // One volume per connected piece of the sink's polygon elements (with
    // more than two points), joined through shared points (with apart, as a
    // cut reads its target, not through one where they part, each of its
    // fans of faces closed), in the order of their first elements; the
    // lists must be empty.
    void AllocVolumesUV(Elements& sink, bool uv, bool apart = false);
    // The piece reached from element seed through shared points, the
    // elements' corners in loops and the elements at each point in at: its
    // elements in collection order, its points in first-use order (pntmap
    // gives each its place there).
    static void CollectComponent(DynamicArray<bool>& done, DynamicArray<int>& elems, DynamicArray<int>& pntmap,
                                 DynamicArray<int>& pnts, const std::vector<std::vector<int>>& loops,
                                 const std::vector<std::vector<int>>& at, int seed);

    // One more volume, a cutter over a copy of mesh.
    void AddCutEdg(const Polys& mesh, int copy, int countplus, const CSys<double>* cs);
    // Parity of the crossings of a segment from p out of the volume's box;
    // crossings within tol of each other in x, y and z count once.
    bool IsPntInVolume(int index, const Vec3<double>& p, double tol);
    // Where the piece (polygons of R) lies against volume index, by a point
    // inside it: 2 inside, 4 outside, 3 on a face facing the same way, 5 on
    // one facing the other way; the material of a volume facing inward lies
    // outside its surface. -1 for a piece without area.
    int ClassifyPiece(Polys& R, const DynamicArray<int>& piece, int index, bool inward, double tol);
    // Appends to result the outcome of mesh (mapped from cs when given)
    // combined with every volume by mode; result must have no points for
    // modes 1 to 4. removed, when given, gets the element indices of the
    // volume polygons that were split or dropped, and of every volume the
    // mesh does not cut but the mode takes away whole (in modes 1 and 2 one
    // in the mesh's material, in mode 3 one outside it; the material of a
    // mesh facing inward lies outside its surface); unsplit volume polygons
    // with an element index stay with their owner, but for those the
    // reading joined again into an edge of four faces, which with removed in
    // modes 1 to 3 are listed and written anew. False when a piece's face
    // could not take all its holes (CutEdg::CutPolsByEdges). The result's
    // polygons from the mesh name its slot they came from (Pol::m_source).
    bool CutPolysByEdges(Polys& result, DynamicArray<int>* removed, const Polys& mesh, const CSys<double>* cs,
                         int mode, double tol);

    // The outward direction at the edge of polygon p of volume v where the
    // ray first hit it on an edge: with the neighbour across that edge when
    // the neighbour shares a point with the key polygon, else of p alone.
    // False when v or p is -1, no such hit exists or the edge has no single
    // neighbour.
    bool RayCutNorm(Vec3<double>& out, int v, int p, int key, const RayObj& ray) const;

private:
    // CutPolysByEdges but for the rejoined elements.
    bool CutVolumes(Polys& result, DynamicArray<int>* removed, const Polys& mesh, const CSys<double>* cs, int mode,
                    double tol);
    // The rejoined elements the cut kept, appended to result and to
    // replaced; then the result's corners on one sink point share one point,
    // as the writing tells runs by point.
    void WriteRejoined(Polys& result, DynamicArray<int>& replaced) const;
    // Every volume into joined, solids whose surfaces lie on each other face
    // to face as one, the union of them, its polygons made by the program: a
    // volume of such solids meeting at corners first falls apart into its
    // shells (the faces between them over the same points go). removed gets
    // the element indices of the volumes joined and of the faces gone.
    // False, joined untouched, when nothing is joined or split.
    bool JoinTouching(CVolumes& joined, DynamicArray<int>& removed, double tol);
    // Hands each word of what JoinTouching reads of the volumes (their
    // points, their polygons' corners and boxes) and the tolerance to put,
    // in order, until put answers false; whether it never did.
    template <class Put>
    bool ReadJoinInput(double tol, Put&& put) const;
    // The unit normal the rays test polygon p of volume index against; null
    // for a polygon they pass by. Kept from one piece to the next while a cut
    // holds the volumes as they are (RayScope), worked out anew otherwise.
    const Vec3<double>* RayNormal(int index, int p, Vec3<double>& scratch);
    // While one lives, the volumes' polygons stay as they are: the normals
    // the rays work out are kept until it ends.
    class RayScope {
    public:
        explicit RayScope(CVolumes& vols);
        RayScope(const RayScope&) = delete;
        RayScope& operator=(const RayScope&) = delete;
        ~RayScope();

    private:
        CVolumes& m_vols;
        bool m_outer;
    };
    // Per volume and polygon, while a RayScope lives: 0 not yet asked, 1 a
    // normal, 2 none.
    struct KeptNormal {
        signed char state = 0;
        Vec3<double> n;
    };
    bool m_keepNormals = false;
    std::vector<std::vector<KeptNormal>> m_keptNormals;
    // Reused by every piece: a cut places tens of thousands of them.
    DynamicArray<int> m_near;
    DynamicArray<Vec3<int>> m_tris;
    // The input of the last JoinTouching that found nothing to join: a drag
    // cuts the same volumes at every step, and they stay apart.
    std::vector<std::uint64_t> m_apart;
    // The elements whose two sheets along an edge the reading joined again
    // (RejoinSheets): a cut that lists what it replaces writes each anew,
    // cut or not.
    std::vector<int> m_rejoined;

public:

    // The members, in this order.

    // Empty for volumes as built; in a set that JoinTouching made, whether
    // each volume is the union of pieces of the sink.
    DynamicArray<bool> objVol_bool;
    Container<CutEdg> obj;
    Container<BBtree<Pol>> objBB;
};

// Appends the polygon of every leaf under node whose bubble comes within
// tol of the segment a-b.
void BBtreeCollectNearSeg(const BBtree<Pol>& node, DynamicArray<int>& out, const Vec3<double>& a,
                          const Vec3<double>& b, double tol);

// The fans of the corners about one point of a mesh: corner c goes on to
// the corner across(c) names (its index, or -1 where the fan leaves off).
// fan numbers each corner's fan from 0, in the order the corners first
// meet it; open tells the fans that leave off somewhere.
struct CornerFans {
    std::vector<int> fan;
    std::vector<bool> open;
};
CornerFans FansOfCorners(std::size_t count, const std::function<int(std::size_t)>& across);

// The polygons of the mesh in a grid by their boxes widened by |tol|, those
// of fewer than three corners met by none.
BoxGrid GridOfPols(const Polys& mesh, double tol);
// The side each polygon of the mesh faces, of unit length; zero for one
// without an area.
std::vector<Vec3<double>> Facings(const Polys& mesh);
// Whether polygons a and b (facing na and nb) lie on one plane facing
// opposite ways with an area in common: faces of two solids side by side.
bool FaceOnFace(Pol& a, const Vec3<double>& na, Pol& b, const Vec3<double>& nb, double tol);
// Whether some polygon of a lies on one of b, face to face.
bool MeshesFaceOnFace(Polys& a, Polys& b, double tol);
// Every pair p < q of polygons of mesh that lie face to face, by p and then
// q ascending. Only polygons whose boxes, widened by |tol|, meet are asked.
void FaceOnFacePairs(Polys& mesh, double tol, std::vector<std::pair<int, int>>& pairs);
