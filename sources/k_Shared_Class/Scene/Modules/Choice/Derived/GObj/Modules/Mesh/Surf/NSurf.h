// NSurf: the NURBS surface of a mesh, one rational patch (NurbsSurface) whose
// control net refers to the mesh's point store, bounded by one loop of four
// edges whatever its net: edge 0 is the column V = 0 along U, edge 1 the row
// U = CountU-1 along V, edge 2 the column V = CountV-1 against U, edge 3 the
// row U = 0 against V. Corner k is the first point of edge k.
//
// The surface owns its patch for its whole life (set right after
// construction); every operation but IsValid and DebugPrint needs it. The
// patch's cached edge segments are derived data: RefreshEdgs rebuilds them
// after the net changed. Inside a mesh every net point names a stored point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/Surf.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"

class NSurf : public Surf {
public:
    // Without a patch: a builder gives it one.
    NSurf() = default;
    // With a new empty patch on pnts.
    explicit NSurf(Points<double>& pnts);
    // The source's attributes and a clone of its patch on pnts; with clear
    // every net point names no stored point, keeping its position.
    NSurf(Points<double>& pnts, const NSurf& src, bool clear);
    ~NSurf() override = default;

    // A mesh's rebuild makes and drops thousands of surfaces at a time:
    // freed blocks wait for reuse in a list per thread (up to 4096).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    void Copy(const Surf& other, bool clear) override;
    Surf* Clone(Points<double>& pnts) const override;
    Surf* CloneClearPntI(Points<double>& pnts) const override;
    void RefreshEdgs() override;
    void RefreshNewPnt(Points<double>& points) override;
    void RefreshPnts() override;
    void RefreshBox() override;
    void RemapPntLegacy(Remap<double>& remap) override;
    void RemapElemPnt(const Points<double>& points) override;
    void DirtyOldPnt() override;
    // A grid pick sets its net point's weight, a surface-edge pick the weight
    // of its cached edge segment's control point; other picks nothing.
    void SetPickWeight(const GeomPick<double>& pick, double weight) override;
    // Edges 0 to 3 follow seg point for point; nothing when the counts
    // differ. Another edge index is a programming error.
    void MergeEdg(const BaseSegment<double>& seg, int surfI, int ih, int edgI) override;
    // A free net point stays free.
    void OffsetPntRefs(int offset) override;
    // The pair walk: for every net point A, row by row, every net point B
    // whose stored position lies strictly within tol of A's (each
    // coordinate) takes A's point, each merge seen by the later comparisons.
    // Candidates come from a grid of cells tol wide.
    bool MergePnts(double tol) override;
    // A NURBS other merges as a net, any other kind segment by segment.
    bool MergePntsSurf(const Surf& other, double tol) override;
    bool MergePntsPol(const BBox<double>& box, const DynamicArray<int>& polpnt, double tol) override;
    bool MergePntsSeg(const BaseSegment<double>& seg, double tol) override;
    bool MergePntsGrid(const NurbsSurface<double>& grid, double tol) override;
    // The patch swaps U and V; edge segments that were cached are rebuilt.
    void FlipNorm() override;
    void AlignSurf(const Vec3<double>& dir) override;
    // Fits edge edgI to seg (which must join the edge's corners, either
    // way), refining that direction of the patch first; the opposite edge,
    // or -1 when seg joins other points, edgI is above 3 or the refined
    // direction still has another count than seg (the net then stays).
    int ReplaceEdg(const BaseSegment<double>& seg, int ih, int edgI) override;
    // collapsed, and the answer: every net point names net[0][0]'s point.
    bool CleanDegenerated(bool& collapsed) override;
    bool FixDegeneratedNorm(bool& still_degenerate) override;
    // The top is the offset shell of the patch: its surface points at the
    // control points' iso parameters move by dist along their stored point's
    // direction (dirs, indexed by store index). Top edges shared through the
    // table, sides along the selection's boundary; false once a side stands
    // on an edge another surface shares.
    bool Extrude(Container<Surf>& surfs, Remap<double>& remap, Container<Container<BaseSegment<double>>>& top,
                 SurfTopo& surftop, const DynamicArray<std::uint8_t>& selected, double dist,
                 const DynamicArray<Vec3<double>>& dirs, int countplus) override;
    int ReservedOp() override { return 0; }
    // One quad (a triangle where the net collapses) per cell of the sample
    // grid: the control points' peak parameters, each span cut into div
    // steps (at least 2), a closed direction wrapping to its first sample.
    // Along an edge a neighbour froze first the samples are its points
    // (edgpnts, one list per topology edge, in the edge's direction; a closed
    // edge's list repeats its first point), and the first surface to freeze
    // an edge leaves its points there. Corners of an open patch on points
    // reuse the net's corner points, a singular edge becomes one point, every
    // other sample a new stored point. A cell collapsing to one point gives
    // no polygon. surftop must hold its edge lists.
    void Freeze(Container<Pol>& pols, Points<double>& points, Container<DynamicArray<int>>& edgpnts,
                const SurfTopo& surftop, int div) override;
    // The points Freeze would add, counted without evaluating or storing
    // any: frozen holds one flag per topology edge, set for the edges whose
    // points a surface before has left (and set here for this surface's).
    // Beyond 2^22 samples the count is the grid's, every edge taken as new.
    std::int64_t FreezeNewPnts(const Points<double>& points, std::vector<char>& frozen, const SurfTopo& surftop,
                               int div) const;
    // Not supported: a programming error.
    void Move(const Vec3<double>& v) override;
    bool CalcPickPnt(Vec3<double>& out, const GeomPick<double>& pick) const override;
    bool CalcPickPntNorm(BRay<double>& out, const GeomPick<double>& pick) const override;
    // At the middle of the parameter domain.
    bool CalcNorm(Vec3<double>& out) const override;
    // At the start corner of the domain (PntNormAt).
    bool CalcCSys(CSys<double>& out) const override;
    void EvalEdgPnt(Vec3<double>& out, int ih, int edgI, double t) const override;
    void EvalEdgPntTan(BRay<double>& out, int ih, int edgI, double t) const override;
    // Edges 2 and 3 run backwards through the domain.
    void CalcEdgNorm(Vec3<double>& out, int ih, int edgI, double t) const override;
    // orient is not read.
    void CalcEdgPerp(BRay<double>& out, int orient, int ih, int edgI, double t) const override;
    // One ray per net point at its iso parameters; boundary points carry
    // the edge starting at or running through them and their place on it,
    // interior points edge -1 and place -1.
    void AddPntNorms(Container<DynamicArray<SIEPRay>>& lists, int surfI) const override;
    // out must be a surface-edge pick (or one of its kinds).
    bool CalcOpposEdgPick(GeomPick<double>& out, const GeomPick<double>& pick) const override;
    signed char CalcOrient(int) const override { return 1; }
    void CalcCenter(Vec3<double>& out) const override;
    // The loop without its singular edges.
    void ExportPnt(DynamicArray<int>& out, int ih) const override;
    void ExportPos(DynamicArray<Vec3<double>>& out) const override;
    bool IsValid() const override { return m_obj.IsObj(); }
    bool IsNaN() const override;
    bool IsEdgAlloc(int edgI) const override;
    bool IsEdgSingular(int ih, int edgI) const override;
    bool IsEdgOuterNotSing(int ih, int edgI) const override;
    bool IsFSurf() const override { return false; }
    bool IsNSurf() const override { return true; }
    bool IsPolygonal() const override;
    bool IsFlat(double tol) const override;
    // The other net read from the corner holding this net's corner 0, turning
    // the same way, names the same points; false when that read has other
    // counts than this net.
    bool IsEqual(const Surf& other) const override;
    // Every net column, then the knot vectors "U" and "V".
    void DebugPrint(DynamicString<char>& text) const override;
    Points<double>& Pnts() const override;
    int PickPntI(const GeomPick<double>& pick) const override;
    double PickWeight(const GeomPick<double>& pick) const override;
    int IhCount() const override { return 1; }
    int EdgCount(int) const override { return 4; }
    const Container<BaseSegment<double>>& Edgs(int ih) const override;
    Container<BaseSegment<double>>& EdgsM(int ih) override;
    const BBox<double>& Box() const override { return m_obj.Obj().Box(); }
    const BBubble<double>& Bubble(e_PAxis axis) const override;
    const BBubble<double>& CalcBubble(e_PAxis axis) const override;
    // Builds the edge segments when the patch has none.
    const BBubble<double>& EdgBubble(int ih, int edgI, e_PAxis axis) const override;

    // Point, unit axes along U and V and unit normal at (u, v); false when
    // no normal could be found (its axis then zero).
    static bool PntNormAt(const NurbsSurface<double>& patch, CSys<double>& out, double u, double v);
    // The patch through the networks {U0, U1} and {V0, V1}, corners from U0's
    // and U1's ends (AllocPatch at 1e-10); its answer.
    static bool AllocFrom4Segs(NurbsSurface<double>& patch, const BaseSegment<double>& U0,
                               const BaseSegment<double>& U1, const BaseSegment<double>& V0,
                               const BaseSegment<double>& V1);

    const NurbsSurface<double>& Patch() const { return m_obj.Obj(); }
    NurbsSurface<double>& PatchM() { return m_obj.ObjM(); }

    SObject<NurbsSurface<double>> m_obj;

private:
    // Every merge's pre-test: the boxes overlap when grown by tol.
    bool IsBoxNear(const BBox<double>& box, double tol) const;
    const BaseSegment<double>& EdgSeg(int edgI) const;
    // The net point of a grid pick (which must name one); null for another pick.
    const PntPw<double>* PickNetPnt(const GeomPick<double>& pick) const;
};

// The rule of one merge: net point B takes stored point a (index and
// position at B's own weight) when it names another point whose stored
// position lies strictly within tol of a's in each of x, y and z.
bool MergeNetPnt(const Points<double>& points, PntPw<double>& B, int a, double tol);
