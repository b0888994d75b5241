// CsTool: the base of the construction tools, the tools that build an object
// in a work coordinate system.
//
// Its tags follow BTool's "Fix" at indices 1 to 15: the phase, the "Def"
// request, the work UCS, the tool ray (the tool CS in work-UCS coordinates),
// the ray's change marker, the depth state, the orientation, the area and
// clone modules and four links to tags of the object. Derived tools append
// theirs after index 15.
//
// The tool CS lives twice: persistently as the "ToolRayCs" ray, and as the
// scene frame m_tool_csys, rebuilt from the ray and the work UCS whenever the
// ray was marked changed since the last rebuild. Every setter goes through
// the ray and SetToolCs.
//
// The class is abstract: each concrete tool names its base handle, the one
// the depth is measured from.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Modules/Tool/BTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Modules/CsArea.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Modules/CsCloned.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/DepthHnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/OriginHnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/BRay.h"

class But;
class Choice;
class LibView;

// A tag whose value is an HCell of its own defaults: the default step resets
// the cell and marks the tag, as every default step of the tool does.
#define CS_TOOL_GROUP_(n, prev, Name, T)                       \
    TAG_ITEM_(n, prev, Name, T, (void)value, TAG_ITEM_PLAIN_)  \
    void Name##Default()                                       \
    {                                                          \
        Name##M().SetDefault();                                \
        Name##TagM().SetDirt();                                \
    }

// An enumeration tag made and defaulted unset (-1): assigning -1 to an enum
// cell would name its last value instead.
#define CS_TOOL_UNSET_ENUM_(n, prev, Name, T)                  \
    TAG_ITEM_(n, prev, Name, T, (void)value, TAG_ITEM_PLAIN_)  \
    void Name##Default()                                       \
    {                                                          \
        Name##M().m_value = T::err;                            \
        Name##TagM().SetDirt();                                \
    }

class CsTool : public BTool {
    CELL_HEAD_CLASS_NO_CREATE(CsTool, BTool)

    TAGS_BLOCK(BTool)
    TAG_VALUE(1010, Base, Phase, IntCell, 0, 0)
    TAG_VALUE(1011, 1010, Def, IntCell, 0, 0)
    CS_TOOL_GROUP_(1012, 1011, WorkUcs, Ucs)
    TAG_VALUE(1013, 1012, ToolRayCs, RayDCell, (BRay<double>(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0))),
              (BRay<double>(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0))))
    // No value: its mark alone tells that the ray changed.
    TAG_ITEM_(1014, 1013, ToolRayBuff, Cell, (void)value, TAG_ITEM_PLAIN_)
    void ToolRayBuffDefault() { ToolRayBuffTagM().SetDirt(); }
    CS_TOOL_UNSET_ENUM_(1015, 1014, DepthType, ec_2D3D)
    TAG_VALUE(1016, 1015, Depth, DistCell, 0.0, 0.0)
    TAG_VALUE(1017, 1016, DepthButt, BoolCell, true, true)
    CS_TOOL_UNSET_ENUM_(1018, 1017, OrientHV, ec_HV)
    CS_TOOL_GROUP_(1019, 1018, Area, CsArea)
    CS_TOOL_GROUP_(1020, 1019, Clone, CsCloned)
    TAG_EX(1021, 1020, LibEx)
    TAG_EX(1022, 1021, Step)
    TAG_EX(1023, 1022, StepDist)
    TAG_EX(1024, 1023, StepOffset)
    TAGS_BLOCK_END(1024)

    // The version of the last data that stored "But2d".
    static constexpr double kBut2dLastVersion = 5.2036;
    static constexpr double kBut2dTargetVersion = 5.2038;

    // The tags, an idle reset, the ray's marker, and the follow of the
    // snapping options' "Mode" and "Corner" when an option tree lives.
    CsTool();
    ~CsTool() override;

    // In a phase and marked: the work UCS's corner, the tool CS, the handle
    // box, the origin handle, the depth step and the "Def" button; always
    // ends with the base refresh.
    void Refresh() override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;

    // Phase 0, the tool CS and the tool's own handles deleted; the concrete
    // tool deletes its handles first.
    void Reset() override;
    // The tool CS into cs and true; the identity and false before it exists.
    // Rebuilds it first when the ray changed.
    bool ToolCs(CSys<double>& cs) const override;
    bool IsPhase() const override { return Phase().m_value > 0; }
    // Always with the handles.
    void Draw(Viewport& vp, bool draw_handles) override;
    int ProcessHover(BEvent& event) override;
    // Buttons first, then the strip buttons in a phase, then the first or
    // next press: 7 and 8.
    int ProcessDown(BEvent& event, Scene& scene) override;
    int ProcessUp(BEvent& event, Scene& scene) override;
    // The active handle follows the snapped event, or drags its value.
    int ProcessDrag(BEvent& event, Scene& scene) override;

    // Applies a changed tool CS: the ray and the area module marked, and the
    // depth's followers told while the tool has a depth.
    virtual void SetToolCs();
    // The ray origin's x and y moved by minus (dx, dy), unmarked; answers
    // the new pair.
    virtual Vec2<double> OffsetToolCs(double dx, double dy);
    // Takes the host matrix cs of an object out of focus, moved by a
    // utility or an undo, into the work UCS as editing begins does
    // (SyncWorkUcs mode 3) and places the handles on the new frame from what
    // the tool keeps in it (PlaceHndsOnFrame), as a tool read with that
    // matrix places them; false, nothing taken, for a tool whose handles
    // would stay behind (FollowsMovedFrame false); true, nothing taken, for
    // a matrix that is the tool's frame to rounding (IsNodeFrame).
    bool FollowMovedFrame(const CSys<double>& cs);
    // As FollowMovedFrame, for the host matrix of the tool's own node after
    // the host or a utility moved it: the tool's data reflected first where
    // the node came to turn the other way.
    bool FollowMovedNode(const CSys<double>& node);
    // Whether the node turns the other way than the one the work UCS last
    // took its matrix from.
    bool TurnedSinceTaken(const CSys<double>& node) const { return TurnsAgainstHost(node) != m_node_turned; }
    // Whether the handles come back from the tool's own data in the frame
    // cs; not in the base, whose handles may hold positions of their own.
    virtual bool FollowsMovedFrame(const CSys<double>&) const { return false; }
    // The handles placed anew from that data, after the frame moved.
    virtual void PlaceHndsOnFrame() {}
    // The tool's data reflected across its frame's j, before the handles
    // are placed anew: a node that came to turn the other way (a mirror, or
    // its undo) leaves its image in a frame whose j is reversed against it.
    virtual void ReflectHndsInJ() {}
    virtual bool HasBaseHnd() const = 0;
    // The shared first steps of a press outside and inside a phase; the
    // concrete tools call them first.
    virtual void ProcessFirstDown(BEvent& event, Scene& scene);
    virtual void ProcessNextDown(BEvent& event, Scene& scene);
    // The handle the depth is measured from; only when HasBaseHnd.
    virtual const Hnd& BaseHnd() const = 0;

    // The tag index of name among the tool's, "LibEx" down to "Fix"
    // (exact bytes), or -1; the links "Step", "StepDist" and "StepOffset"
    // are the derived tools' lookups to ask, after their own names (their
    // generated block lookup does).
    static int TagIndexByName(const char* name);
    // The tool holding a module: the owner of the tag that holds it.
    static const CsTool& OfModule(const HCell& module);

    // The binders of the owner. "Fix" follows the owner's option tag and
    // gets its button at (0, 0); "Def" at (1, 0); the step switch's button
    // at (col, row) after binding "Step" and "StepDist".
    void ConnectFix(Tag& opt_tag);
    void AddDefBut();
    void AddStepBut(Tag& step, Tag& step_dist, int col, int row);
    void ConnectDepth(Tag& depth_type, Tag& depth);
    // The origin handle on or off, when it exists.
    void ShowHnd(bool on);

    // The links to the owner's tags: the tag's value must be of the link's
    // class; a bound link is released first.
    void SetLibEx(Tag& tag);
    void SetStep(Tag& tag);
    void SetStepDist(Tag& tag);
    void SetStepOffset(Tag& tag);
    void ReleaseLibEx() { LibExTagM().ReleaseTag(); }
    void ReleaseStep() { StepTagM().ReleaseTag(); }
    void ReleaseStepDist() { StepDistTagM().ReleaseTag(); }
    void ReleaseStepOffset() { StepOffsetTagM().ReleaseTag(); }
    bool IsLibEx() const { return LibExTag().IsData(); }
    bool IsStep() const { return StepTag().IsData(); }
    bool IsStepOffset() const { return StepOffsetTag().IsData(); }

    // Builds m_tool_csys when it is missing or the ray changed; false while
    // the work UCS is not placed.
    bool RefreshToolCsys();
    // The setters; each does nothing while the work UCS is not placed.
    void SetToolCsOrigin(const Vec3<double>& p);
    void SetToolCsDir(const Vec3<double>& v);
    void SetToolCsByPnts(const Vec3<double>& p0, const Vec3<double>& p1);

    // The box of the positions of every handle in the list but the work
    // plane's origin; the empty box (minimum at the largest double) without
    // them.
    BBox<double> HndsBox() const;
    bool IsWorkUcsValid() const { return WorkUcs().Active(); }

    // Takes the host's matrix of the object into the work UCS; mode 0 read
    // from a document, 1 bound to its scene, 2 first input, 3 editing
    // begins, 4 editing ends (the work UCS becomes scene's kept one; without
    // a scene nothing happens). Answers whether anything was taken.
    bool SyncWorkUcs(const CSys<double>& cs, int mode, Scene* scene = nullptr);
    // Fits the work UCS to the host matrix: the tool CS origin onto the
    // host origin, and the axis-view kinds recognised and made exact.
    void FitWorkUcs(const CSys<double>& cs);
    // Whether a frame turns against the host's frames (i x j = k), as a
    // mirrored node's matrix does.
    static bool TurnsAgainstHost(const CSys<double>& cs);
    // The frame with j reversed where it turns against the host's: what the
    // work UCS takes of a node's matrix.
    static CSys<double> HostHanded(const CSys<double>& cs);
    // Whether a tool frame is the node's matrix in the host's turn, to
    // rounding: the frame the tool took from the node, or the one the node
    // took from it as the host composes it back from its parent's.
    static bool IsNodeFrame(const CSys<double>& tool, const CSys<double>& node);
    // That rounding, of a unit axis; an origin's grows with its distance.
    static constexpr double kNodeFrameRounding = 1e-12;

    // Accessors of the tags beyond the generated ones.
    const Ucs& WorkUcsC() const { return WorkUcs(); }
    SSlave<Tag> ToolRayBuffTagSL() { return SSlave<Tag>(&ToolRayBuffTagM()); }
    SSlave<Tag> OrientHVTagSL() { return SSlave<Tag>(&OrientHVTagM()); }
    // The cells behind the links; each link must be bound.
    const LibView& LibEx() const;
    LibView& LibExM();
    // A following reference to the linked view, empty when unbound.
    SSlave<LibView> LibExSL();
    const IntCell& Step() const { return StepTag().CellT<IntCell>(); }
    const DblCell& StepDist() const { return StepDistTag().CellT<DblCell>(); }
    const DistCell& StepOffset() const { return StepOffsetTag().CellT<DistCell>(); }

    const BBox2D<double>& HndsBox2D() const { return m_hnd_box; }
    BBox2D<double>& HndsBox2DM() { return m_hnd_box; }
    bool HasToolCsys() const { return m_tool_csys.IsObj(); }

    // The tool CS in scene coordinates, absent until first built.
    SObject<CSys<double>> m_tool_csys;
    SObject<OriginHnd> m_origin_hnd;
    SObject<DepthHnd> m_depth_hnd;
    // The box of the construction handles in work-plane coordinates,
    // inactive until computed; the strip buttons without a handle or a
    // system of their own lie beside it.
    BBox2D<double> m_hnd_box;
    SSlave<But> m_but_2d;
    SSlave<But> m_but_3d;
    SSlave<But> m_but_fix;
    SSlave<But> m_but_def;
    // Kept empty by the base; deleted with the tool.
    SObject<Ucs> m_ucs;
    // Whether the node whose matrix the work UCS last took turned against
    // the host's frames: the tool's data is then kept reflected across j.
    bool m_node_turned = false;

private:
    // The "2D" and "3D" buttons, the depth handle made and placed.
    void RefreshDepth();
    void RefreshHndBox();
};

// Whether the object's tool is a construction tool whose "DepthType" is 0
// (flat); false without a tool.
bool IsToolDepthTypeZero(const Choice& obj);
