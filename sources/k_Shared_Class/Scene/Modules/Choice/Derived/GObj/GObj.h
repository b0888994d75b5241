// GObj: the base of every parametric object, a Choice that the host shows
// through the node its wrap names. The wrap link is empty until the host
// adapter binds the object, and empty again once the wrap is gone.
//
// An object writes its mesh into its sink, which it does not own (the
// concrete class embeds it, or a temporary holder borrows another object's).
// It owns its curve set, its mesh, the curve groups of that curve set and
// its boolean volumes; they live until FreeMesh, the next rebuild or the end
// of the object. Tags: "SetSuggest" (Choice's) then "UV"; concrete classes
// append theirs from index 2.
//
// GObj is never created by key; concrete objects register their own Create.
#pragma once

#include <cstdint>
#include <limits>

#include "Scene/Modules/Choice/Choice.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/CurGroup.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CVolumes.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/CSys.h"

// A new box tree over every polygon of volume index (which must exist),
// in place of the volume's tree: after the volume's points moved.
void RefreshVolumeTree(CVolumes& volumes, int index);

class BEvent;
class Hnd;
struct s_PanGenHelper;

class GObj : public Choice {
    CELL_HEAD_CLASS_ABSTRACT(GObj, Choice)

    TAGS_BLOCK(Choice)
    TAG_GROUP(768, Base, UV, UVOpt)
    TAGS_BLOCK_END(768)

    // The sink is only stored; the object writes into it when it builds.
    explicit GObj(Elements* sink);
    ~GObj() override;

    // A plain object on sink, for holding a mesh for a while; the caller
    // owns it.
    static GObj* GObjComplete(Elements* sink) { return new GObj(sink); }

    // Rebuilds for the host: refreshes the object, writes its mesh into the
    // sink, lets its modifier children change it and, as a modifier,
    // re-applies itself to its parent. False when not connected, not bound,
    // still changed after the refresh or when the sink could not build; the
    // host then keeps the last geometry.
    bool Build();
    // A change after the parent's build applied this object: the object's
    // next build tells the parent again.
    void SetDirt() override;
    // Lets modifier m change the mesh of the target wrap's object; false
    // when m has no mesh or the target carries no object.
    static bool ApplyModifier(GObj& m, Wrap& target, double tol);
    // Cuts the target's mesh (its sink's output made its input) by the
    // drills of modifiers drills, all of them drills: those apart from the
    // others in one pass, then each of the rest in turn.
    static void CutByDrills(const DynamicArray<GObj*>& drills, Wrap& target, double tol);
    // The drills whose boxes meet no other's within tol joined into apart,
    // the others listed in rest; both in the order of the boxes' corners, so
    // that the cut and the numbering of its points do not depend on the
    // order in which the drills came.
    static void ArrangeDrills(const DynamicArray<const Polys*>& drills, double tol, Polys& apart,
                              DynamicArray<const Polys*>& rest);
    // The tolerance a modifier works with on a mesh of this box:
    // max(1e-10, diagonal / 10000); the box must be active.
    static double ModifierTol(const BBox<double>& box);
    // The tolerance a cut by mesh works with: tol, or less where mesh has
    // edges so short (a finely divided curve) that tol would weld their ends:
    // a sixteenth of the shortest edge, down to a ten-thousandth of tol.
    static double CutTol(const Polys& mesh, double tol);
    // The same for a cut of target by mesh, and below every gap the two
    // keep across faces at an angle (a corner of one off a face of the
    // other, an edge passing another), within sixteen times tol: that gap is
    // the geometry's own. One across parallel faces (an end built to reach a
    // face) or under a ten-thousandth of tol (a rounding) is welded, unless
    // the corner welded onto the face stands within tol of an edge where the
    // face turns (a second weld would carry it further than tol). Below,
    // too, the target's own detail where mesh reaches: its faces' edges,
    // widths and corners off their neighbours' line, and how far a face's
    // neighbour stands off its plane (a near-straight corner), along the
    // neighbour's whole outline where the cut's merge would join the two.
    static double CutTol(const Polys& mesh, const CVolumes& target, double tol);
    // How far apart (radians) the normals of a cut's neighbouring pieces may
    // stand for its merge to join them, within the cut's tolerance of each
    // other's planes.
    static constexpr double kCutMergeAngle = 0.1;

    // Refreshes tags and children, re-links to the suggested parent and, as
    // the focus object, moves the host node to the tool's or the parent's
    // coordinate system.
    void Refresh() override;
    // Inside an open undo step, as the changed focus object: moves the node
    // under the focus's suggested parent when the object follows it.
    bool RefreshLinkToParent();
    // With want_parent, asks the scene for a parent pick while the focus
    // has none; without, clears the request.
    void RefreshSuggest(bool want_parent);
    // The parent wrap's matrix, else the node's own, else the identity.
    void CalcParentCSys(CSys<double>& out) const;
    // For the objects that take their parent by the option tree's
    // "PickAutoParent": its mode (0 manual without a tree), and whether a
    // candidate passes it: any in the manual mode, otherwise a wrap that is
    // more than a host-only node.
    static std::int32_t PickAutoParentMode();
    static bool IsPickAutoParent(const SSlave<Wrap>& parent);
    // For the objects that cut or sit in their parent (boolean objects,
    // windows, window-doors): an empty link, or one whose wrap is gone, or a
    // plug-in object with geometry of its own.
    static bool IsOwnGeomParent(const SSlave<Wrap>& parent);
    // A node the host placed under one of its own finds that parent's wrap
    // only once the scene has followed the document: the scene follows it
    // then. False when the object has no wrap (any more).
    bool FollowHostParent();
    // Out of focus the node's matrix is where the object stands: a utility,
    // the host's undo or a moved parent move the node, not the tool. A
    // changed object about to build takes that matrix into its tool's
    // frame, as when its editing begins; false when it had nothing to take.
    bool FollowNodeFrame();
    // Whether a build takes its node's matrix in (FollowNodeFrame): an
    // object placed by a construction tool whose handles come back from
    // the tool's own data in that frame (CsTool::FollowsMovedFrame).
    bool FollowsNodeFrame() const;
    // The host matrix into the tool's work UCS by mode (CsTool::SyncWorkUcs,
    // with the wrap's scene) for objects placed by their tool; false for the
    // others.
    bool SyncPlatfCSys(const CSys<double>& cs, int mode);

    void Draw(Viewport& vp, Scene& scene) override;

    bool IsConnected() const { return m_connected; }
    const SSlave<Wrap>& WrapSL() const { return m_wrap; }
    SSlave<Wrap>& WrapSLM() { return m_wrap; }
    const SSlave<GObj>& ModifierSL() const { return m_modifier; }
    Elements& ElemM() const { return *ex_elems; }
    Elements* ElemP() const { return ex_elems; }

    // Any curve, point, polygon, surface, shape instance or volume.
    bool HasMesh() const;
    // Rebuilds the caches from the sink by flags: 0x1 the curve set; 0x4
    // the sink's polygon, surface and shape-instance elements into the
    // mesh, with its UV maps when 0x10 is set; 0x20 (with 0x4) then the
    // surfaces and the point incidences of polygons and surfaces; then 0x8
    // the boolean volumes (with UV maps when 0x10 is set; none built yet).
    void RefreshMesh(std::int32_t flags);
    // The volumes from the sink (none built yet), after the curve set when
    // refresh_curves is set.
    bool AllocVolumes(bool uv, bool refresh_curves);
    // The sink's output box when it holds an active one; else an active
    // zero box at the origin and false.
    bool ElemBox(BBox<double>& box) const;

    // Picks of the object's curve set and mesh (GObjPick.cpp). A pick of a
    // kind an operation does not serve, or an index outside its container,
    // stops with an assertion.

    // The object's snap candidates for a view event (GObjSnaps.h): with
    // flag 0x10000 the origin of the wrap's frame within SnapPix pixels of
    // the cursor, then the mesh's (flags 0x1000, 0x4000, 0x8000). An empty
    // wrap offers nothing.
    template <class E, class H>
    void CollectSnaps(E& event, const H& active, const SSlave<Wrap>& wrap, std::uint32_t flags) const;

    // A curve pick's segment, else a surface edge pick's.
    const BaseSegment<double>& PickSeg(const GeomPick<double>& pick) const;
    // Two curve picks of one curve segment, or two surface edge picks whose
    // segments name the same points either way round.
    bool IsSamePickSeg(const GeomPick<double>& pick, const GeomPick<double>& other) const;
    // The position of a curve control point, surface control point, curve
    // point or mesh point pick.
    Vec3<double> PickPntPos(const GeomPick<double>& pick) const;
    // A curve control point pick moves to the other end of its segment (from
    // any inner point to the first); a surface control point pick as the
    // mesh moves it.
    void FlipEndSegPntI(GeomPick<double>& pick) const;
    // A curve pick takes the end of its segment on its parameter's side of
    // the middle (the last from the middle on, the first without a
    // parameter); a surface edge pick as the mesh aligns it.
    void AlignToEndSegPntI(GeomPick<double>& pick) const;

    // The operations objects add.

    // Binds the object to the global options; concrete classes connect
    // their option tags too.
    virtual void ConnectOpt() { m_connected = true; }
    // Frees the volumes, the mesh, the curve set and the curve groups,
    // keeping their capacity, and clears the build note.
    virtual void FreeMesh();

    // Why the last build left the mesh empty; empty after a build that
    // refused nothing. Builders refuse, without stopping, a mesh of more than
    // kMaxBuildPnts points (counted in 64 bits before anything is allocated)
    // and a mesh with a coordinate that is not finite (freed again).
    static constexpr std::int64_t kMaxBuildPnts = std::int64_t{1} << 20;
    const DynamicString<char>& BuildNote() const { return m_build_note; }
    // True, with the note, when count exceeds kMaxBuildPnts.
    bool RefuseBuildPnts(std::int64_t count);
    // The note of a cut whose faces could not all take their holes (the
    // openings there close over).
    void NoteHolesLost();
    // True, the mesh freed and the note set, when a point of the mesh is
    // not finite.
    bool RefuseNonFiniteMesh();
    // The last word of every build before the host takes the mesh: a mesh
    // or curve set with a point that is not finite is not handed out, and
    // the note says why. It stays: an object whose mesh is its own data
    // loses nothing by a point it was given. True when it refused.
    bool RefuseNonFiniteOutput();
    // The object's coordinate system: its tool's, for objects placed by
    // their tool (ObjCSysMode 0); false for the others.
    virtual bool CalcObjCSys(CSys<double>& out) const;
    virtual bool HasOwnGeom() const { return true; }
    virtual bool IsModifier() const { return false; }
    virtual bool IsParentDependent() const { return false; }
    // Whether an edit of the object moves its parent-dependent children (a
    // wall's openings on its chain): an undo step that records it records
    // them too, so that its undo gives them back as they stood.
    virtual bool MovesDependentChildren() const { return false; }
    // A flat construction: the object's tool is a construction tool whose
    // depth type is 0.
    virtual bool IsToolDepthOff() const;
    // The rows of the "UV" block under the builder's current parent: a group
    // "UV Maps", "Make UV Map", "Real-World Size" while it is on, and the two
    // sizes while both are (GObjUvPanel.cpp).
    static void AddUvPanel(NumPanel& panel, s_PanGenHelper& helper);
    // The path from GObj through "UV" to the block's tag name of value class
    // value_key; a name the block lacks stops.
    static TagPath UvTagPath(const char* name, std::uint64_t value_key);

    // Writes the object's points, polygons, UV maps and materials into the sink.
    virtual void OutElements() {}
    // Changes the parent's mesh in the parent's sink; the base changes
    // nothing and answers the tolerance.
    virtual double WriteModifier(Wrap& parent, double tol);
    // A modifier whose cut takes a drill out of its parent: a difference, so
    // that a run of them may be cut in any order, and in one pass. Such a
    // modifier appends its drill, in the parent's frame, to drill (nothing
    // when it has none to cut) instead of writing its own cut.
    virtual bool IsDrill() const { return false; }
    virtual void AddDrill(Wrap&, double, Polys&) {}
    // Where the node's matrix comes from: 0 the construction tool, 1 the
    // parent, 2 neither (the node keeps its own).
    virtual std::int32_t ObjCSysMode() const { return 2; }

    // Extrusion (GObjExtrude.cpp).

    // Sweeps the object's mesh (after appending source's points, polygons
    // with their UV entries and surfaces) along v into a prism: the bottom
    // faces -v, a top copy faces v, and every open edge gets a side polygon
    // or ruled NURBS side. Nothing when v is shorter than tol. With uv
    // active the sides get coordinates and uv's stretch mode becomes 1.
    static void ExtrudeCurs(GObj& obj, const Polys* source, const Vec3<double>& v, bool drop_bottom, UVParams* uv,
                            double tol)
    {
        ExtrudeCurs(obj.m_polys, source, v, drop_bottom, uv, tol);
    }
    // The same on a bare mesh, for builders that need no node around it.
    static void ExtrudeCurs(Polys& mesh, const Polys* source, const Vec3<double>& v, bool drop_bottom, UVParams* uv,
                            double tol);
    // One flat surface per inner loop of every closed group, taking the
    // groups' outer loops that lie inside it as holes, all facing dir.
    static void AddFSurfsFromCurs(Polys& mesh, const CGroups& groups, int flag, const Vec3<double>& dir, double tol);
    // Every curve (which must be open) swept along v into one NURBS strip per
    // segment over new points and their moved copies.
    static void ExtrudeOpenCurs_Nurbs(GObj& obj, const Curs& curs, const Vec3<double>& v);

    // Boolean application and profile cuts (GObjBoolean.cpp,
    // GObjProfileCut.cpp). The target's volumes come from the sink it writes
    // the result into; replaced elements are deleted there. Each volume
    // tree's root box must be active.

    // Mode 0 writes cutter's mesh into cutter's sink as new geometry;
    // another mode (a volume cut mode, passed on) cuts target's volumes by
    // cutter's mesh into target's sink, with reduce merging coplanar
    // neighbours of the result first. legacy, cs, tol2, area and uv do not
    // change the result. False when a face of the result could not take all
    // its holes, which then close over.
    static bool ApplyBoolean(GObj& cutter, int mode, bool legacy, int reduce, GObj& target, const CSys<double>& cs,
                             double tol2, double tol, bool area, const UVParams* uv);
    // target's volumes that mesh meets within tol are split along it, the
    // pieces replacing the polygons they came from; a volume out of reach is
    // written whole when one of its polygons has no element.
    static void BoolCutEdges(GObj& target, const Polys& mesh, double tol);
    // Every point of mesh becomes new (state 2, no sink point); then its
    // polygons with its UV maps and its surfaces go into sink.
    static void WriteMeshAsNew(Polys& mesh, Elements& sink);
    // A cut result into its sink: its point incidence built, the replaced
    // elements deleted, then with merge its coplanar neighbours (normals
    // within angle, no point further than dist off its merged face) joined
    // and its polygons written, else its polygons and surfaces written. The
    // pieces of one polygon of cutter, the cut's mesh, measure against its
    // plane.
    static void WriteCutResult(Polys& result, const DynamicArray<int>& replaced, bool merge, double angle,
                               double dist = std::numeric_limits<double>::infinity(), const Polys* cutter = nullptr);

    // The profile (mesh, curves or both), lying in cs's plane, swept along
    // cs's k axis through the whole depth of target's volumes into
    // object's mesh. Without uv the profile mesh loses its UV maps.
    static void BoolCutCurs(GObj& object, Polys* profile, Curs* curves, const CSys<double>& cs, GObj& target,
                            UVParams* uv, double chord_tol, double tol);
    // Every curve with segments, its curved segments as chords within tol,
    // swept along v into polygons of object's mesh: a closed curve gives
    // both caps, facing v and -v, and every curve one side per segment, the
    // sides of a closed curve facing out.
    static void ExtrudeCursToPols(GObj& object, const Curs& curves, const Vec3<double>& v, double tol);
    // target's volume polygons split along the chords of curves that lie in
    // their planes; with mode 1 the pieces are written at once, with mode 2
    // or more each connected piece on its own; mode 0 cuts nothing.
    static void BoolMergePolys(GObj& target, const Curs& curves, int mode, double chord_tol, double tol);

    // Curves to polygons (GObjCursToPolys.cpp). Point flags, when asked
    // for, receive one array per curve with a segment: per polygon point the
    // OR of the segment numbers (m_number, other than -1) meeting there.

    // One polygon per curve with segments, on new points, its second
    // attribute the curve's owner index; welded within tol, cleaned and
    // started at a corner with a normal; two points or fewer drop it.
    static void AddPolysFromCurs(Polys& mesh, const Curs& curs, Container<DynamicArray<int>>* flags, double tol);
    // Polygons with holes from the groups: the inner loops of every group
    // without open curves become polygons, the groups' outer loops and open
    // curves their hole candidates, seen in the first group's plane (a mode
    // outside 0 to 5: the world frame); all face dir.
    static void AllocPolysBetweenCurs(Polys& mesh, const CGroups& groups, int flag, const Vec3<double>& dir,
                                      Container<DynamicArray<int>>* flags, double chord_tol, double weld_tol);
protected:
    // The object is the focus choice of its wrap's scene.
    bool IsFocusObj() const;
    // The frame of the tool the object is placed by, if it has one.
    bool OwnToolFrame(CSys<double>& cs);
    // An object out of focus whose own rebuild moved its tool's frame from
    // before (a size applied from a fixed corner) moves its node with it, or
    // its mesh and what it computes in world points part.
    void FollowToolFrame(const CSys<double>& before);
    // The frame a build measures in, of its tool's frame cs: the node's
    // where cs is it to rounding, as a document read back has it (the host
    // composes it from the stored matrices; cs came by the path the session
    // took). The focus object's node is set to its tool's frame first, where
    // its refresh would set it only after the build.
    CSys<double> NodeBuildFrame(const CSys<double>& cs);

    // The members, in this order.

    bool m_connected = false;
    // Set while the parent's build has just applied this modifier in its
    // order and asked it to write its mesh anew: that rebuild need not
    // reopen the parent.
    bool m_applied_by_parent = false;
    SSlave<Wrap> m_wrap;
    SSlave<GObj> m_modifier;
    Elements* ex_elems;
    DynamicString<char> m_build_note;

public:
    Curs m_curs;
    Polys m_polys;
    CGroups m_cgroups;
    CVolumes m_volumes;
};

// The cut edges of volume (its box tree tree) along the straight segments of
// curves lying within tol of a polygon's plane at both ends.
void CutVolumeByCurs(CutEdg& volume, const BBtree<Pol>& tree, const Curs& curves, double tol);
// The distances of a and b to the plane of pol (its first, second and last
// corners); the largest double for a polygon without a normal.
void PolPlaneDists(const Pol& pol, double& d1, double& d2, const Vec3<double>& a, const Vec3<double>& b);
