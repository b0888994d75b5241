// NetTool: the chain tool, with which the user clicks a chain of points;
// walls, line stairs, railings, roofs and fences lay their geometry along a
// planar chain (Mode 1), the pipe and the line cut follow a free one in space
// (Mode 0).
//
// Its tags follow CsTool's at index 16. "Side", "Width" and "Platform" are
// links that the owner binds to tags of its own; they are never stored. The
// points (NetPnt) live in "Points" in drawing order and own their handles;
// the tool reads positions from those handles, a point's "Pos" holds the same
// position in work-UCS coordinates.
//
// Beside the point handles the tool owns a width handle (walls, stairs,
// roofs) and four tangent handles (walls, fences): 0 and 1 at the start, 2
// and 3 at the end.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ContNetPnt.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ValType.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"

class NumPanel;
class SnapOpt;
struct s_PanGenHelper;

// A link whose accessors name the linked tag and its value: Name##Ex is the
// link itself, Name##TagM the owner's tag it is bound to.
#define NET_TOOL_LINK_(n, prev, Name, T)                                                       \
    TAG_EX_AS(n, prev, Name, Name##Ex)                                                         \
    bool Is##Name() const { return Name##Ex().IsData(); }                                      \
    const T& Name() const { return Name##Ex().CellT<T>(); }                                    \
    T& Name##M() { return Name##ExM().CellTM<T>(); }                                           \
    T& Name##Dirt() { return Name##ExM().CellTDirt<T>(); }                                     \
    Tag& Name##TagM() { return Name##ExM().TagM(); }                                           \
    void Set##Name(Tag& target)                                                                \
    {                                                                                          \
        ASRT("EX_TAG is initalized with incompatible type!" && target.IsData() &&              \
             target.Get().IsInherited<T>());                                                   \
        Release##Name();                                                                       \
        Name##ExM().SetTag(target);                                                            \
    }                                                                                          \
    void Release##Name() { Name##ExM().ReleaseTag(); }

class NetTool : public CsTool {
    CELL_HEAD_CLASS(NetTool, CsTool)

    TAGS_BLOCK(CsTool)
    TAG_VALUE(1078, Base, Mode, ec_NetMode, 0, 0)
    NET_TOOL_LINK_(1079, 1078, Side, ec_LRC)
    NET_TOOL_LINK_(1080, 1079, Width, DistCell)
    TAG_VALUE(1081, 1080, Locked, IntCell, 0, 0)
    TAG_VALUE(1082, 1081, Start, IntCell, 1, 1)
    TAG_VALUE(1083, 1082, End, IntCell, 1, 1)
    TAG_VALUE(1084, 1083, Tangent, IntCell, 0, 0)
    TAG_VALUE(1085, 1084, Dist, DistCell, 0.0, 0.0)
    TAG_VALUE(1086, 1085, Angle, DblCell, 0.0, 0.0)
    TAG_GROUP(1087, 1086, Points, ContNetPnt)
    TAG_GROUP(1088, 1087, ToolValType, ValType)
    TAG_VALUE(1089, 1088, Radius, DblCell, 0.0, 0.0)
    NET_TOOL_LINK_(1090, 1089, Platform, ec_StairPlatf)
    TAGS_BLOCK_END(1090)

    // The last version whose data stored the five records no tag takes now.
    static constexpr double kLegacyVersion = 5.5103;
    // Coordinates of the two ends of a closed chain differ by less.
    static constexpr double kClosedTol = 1e-10;
    // The flag word of the point, width and tangent construction handles.
    static constexpr std::int32_t kHndFlags = 0x10000;

    NetTool() { AllocTags(); }
    ~NetTool() override;

    // Set-up by the owner, once.
    void ConnectLocked(const ec_NetMode& mode);
    void AddSideButs(Tag& side);
    void ConnectTangent();
    void ConnectStartEnd();

    SSlave<Cell> Processing(const Cell& msg) override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    void Reset() override;
    void Refresh() override;
    // Any frame: a mirrored node's is taken with j turned, so the chain's
    // sides and its openings' cuts keep the UCS's handedness.
    bool FollowsMovedFrame(const CSys<double>&) const override { return true; }
    // Each point's handle at its "Pos" in the work UCS, as a chain read
    // back places it, then the width handle from them.
    void PlaceHndsOnFrame() override;
    int ProcessDrag(BEvent& event, Scene& scene) override;
    Vec2<double> OffsetToolCs(double dx, double dy) override;
    bool HasBaseHnd() const override;
    void ProcessFirstDown(BEvent& event, Scene& scene) override;
    void ProcessNextDown(BEvent& event, Scene& scene) override;
    const Hnd& BaseHnd() const override;

    // The chain.
    void CloseChain();
    void DeleteLastPnt();
    void FreeHnds();
    int PointsCount() const { return Points().m_pnts.Count(); }
    bool IsChainClosed() const;
    static int TagIndexByName(const char* name);
    const NetPnt& Pnt(int i) const { return Points().m_pnts.Get(i); }
    NetPnt& PntM(int i) { return PointsM().m_pnts.GetM(i); }
    // Point i's handle position; the point must have its handle.
    const Vec3<double>& H(int i) const { return Pnt(i).m_hnd.Obj().Pos(); }

    // Clicks, drag and refresh.
    void AddPnt(const Vec3<double>& p);
    int ActivePntIndex() const;
    void SetActivePnt(int i);
    void MoveActivePnt(const Vec3<double>& p);
    void RefreshClosure();
    void DropEmptyPnts();

    // Steps, the last segment's length and angle.
    bool IsSnapStepPossible() const;
    double SteppedLength() const;
    std::int32_t StepCount() const;
    bool IsLastPntActive() const;
    bool IsLastAngleActive() const;
    double LastSegLength() const;
    // False, out unchanged, when a segment at the last inner point has no
    // length.
    bool LastAngle(double& out) const;
    void ApplyDistAngle();
    void SetLastDist(double d);
    void SetLastAngle(double alpha);

    // The width and tangent handles.
    void RefreshWidthHnd();
    void RefreshTangentHnds();
    // The drag of the width handle to p: "Width" and "Side" from p; nothing
    // while the first two points coincide.
    void DragWidthHnd(const Vec3<double>& p);
    // An active tangent handle's partner mirrored about its end point.
    void DragTangentHnd();
    // All four tangent handles there and active.
    bool IsTangentComplete() const;
    // Every entry a point with its handle, which the exporters and the
    // drawing read.
    bool IsEveryPntHnd() const;

    // Exporters: each appends to the lists given (null for none) and answers
    // false, appending nothing, when the chain cannot be exported.
    bool CalcLinePnts(std::vector<Vec3<double>>& pnts, std::vector<double>* values,
                      std::vector<Vec3<double>>* tangents) const;
    bool CalcCutPnts(std::vector<Vec3<double>>& pnts, std::vector<double>* values,
                     std::vector<Vec3<double>>* tangents) const;
    bool CalcPipePnts(std::vector<Vec3<double>>& pnts, std::vector<double>& values,
                      std::vector<Vec3<double>>& normals, bool extend, double offset) const;
    bool CalcFencePnts(std::vector<Vec4<double>>& pnts, SObject<std::vector<Vec3<double>>>& tangents) const;
    // a Shift, b distances, c angles, d every value, e numbers, f segments.
    void DrawChain(Viewport& vp, bool a, bool b, bool c, bool d, bool e, bool f) const;

    static void AddChainPanel(NumPanel& panel, s_PanGenHelper& gen);
    // Its first two rows: "Locked", enabled while the chain is closed or
    // locked, and the option tree's "Auto Lock".
    static void AddLockPanel(NumPanel& panel, s_PanGenHelper& gen);

    SSlave<Tag> ToolValTypeTagSL() { return SSlave<Tag>(&ToolValTypeTagM()); }
    // The points' value type for an owner's line type, each tag marked:
    // weights for the weighted curve (1), none for lines (0) and the fitted
    // curve (2); another type changes nothing.
    void FollowLineType(std::int32_t type);

    SSlave<But> m_but_lck;
    SSlave<But> m_but_start;
    SSlave<But> m_but_end;
    SSlave<But> m_but_tan;
    Container<Hnd> m_tan_hnds;
    SObject<Hnd> m_width_hnd;
    // Set by a press or drag that moved a point, cleared by the next refresh:
    // only then do "Dist" and "Angle" follow the points. A rebuild from a
    // record (undo, redo, load, an owner's refresh) reads them and writes
    // nothing back.
    bool m_drawn = false;
    // "Dist" and "Angle" as the last refresh left them. Typed, they move the
    // last point; marked with every tag (a modifier child's mode that
    // rebuilds its parent) but unchanged, they move nothing, since the
    // point's round trip through them would leave it a bit off its record.
    double m_shown_dist = std::numeric_limits<double>::quiet_NaN();
    double m_shown_angle = std::numeric_limits<double>::quiet_NaN();
};

// Whether the snap options' UCS mode is Auto or Fix.
bool IsUcsAutoOrFix(const SnapOpt& snap);
