// ArcTool: the construction tool that draws a circular arc in the work
// plane, and the drawing of segment lists the circle tool shares with it.
//
// The result is read from the tool: the centre is the tool CS origin, the
// start direction its X axis, the plane its XY plane, radius and signed
// sweep the "Radius" and "Angle" of the size cell. The modes ("Mode"):
//   3 point (0)  start, end and a mid point on the arc
//   tangent (1)  start and end with the tangents at both ends
//   angle (2)    centre, start (the radius) and the end's angle
// Units: ArcTool.cpp (tags, links, handles' life, legacy data),
// ArcToolBuild.cpp (handles per mode, clicks, drags, refresh),
// ArcToolGeometry.cpp (centre, tangent apex, sweep), ArcToolDraw.cpp (the
// arc's segments and the drawing).
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcToolSize.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/CsHnd.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"

class NumPanel;
class Viewport;
struct s_PanGenHelper;

class ArcTool : public CsTool {
    CELL_HEAD_CLASS(ArcTool, CsTool)

    TAGS_BLOCK(CsTool)
    TAG_VALUE(1150, Base, Mode, ec_TArcMode, 0, 0)
    TAG_GROUP(1151, 1150, Size, ArcToolSize)
    TAGS_BLOCK_END(1151)

    static constexpr int kMode3Pnt = 0;
    static constexpr int kModeTangent = 1;
    static constexpr int kModeAngle = 2;
    // Older data stored the size's values in the tool itself.
    static constexpr double kSizeLastVersion = 5.2036;
    static constexpr double kSizeTargetVersion = 5.2038;

    ArcTool();
    ~ArcTool() override;

    void Refresh() override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    void Reset() override;
    int ProcessDrag(BEvent& event, Scene& scene) override;
    bool HasBaseHnd() const override { return m_hnd_centre.IsObj(); }
    void ProcessFirstDown(BEvent& event, Scene& scene) override;
    void ProcessNextDown(BEvent& event, Scene& scene) override;
    const Hnd& BaseHnd() const override;

    // "Mode" connected to the owner's mode option; with buttons the three
    // mode buttons "3pnt", "tan" and "angle".
    void ConnectMode(Tag& tag, bool with_buttons);
    // The tool's tag index of name, "Size" down to "Fix", or -1.
    static int TagIndexByName(const char* name);
    // The tool's rows of an owner's panel: the group, mode, radius and
    // sweep, and with with_depth the depth type and the depth.
    static void AddArcPanel(NumPanel& panel, s_PanGenHelper& helper, bool with_depth);

    // The handles for a changed "Mode", rebuilt at the tool CS origin.
    void RefreshMode();
    // Typed or written radius and sweep moved onto the handles.
    void RefreshRadius();
    void RefreshAngle();
    void PlaceTangentHnds();
    // The arc from the handles after the active one moved.
    void RefreshByHnds();

    // The centre from the handles of the mode; deactivated, position kept,
    // where the points give none.
    void RefreshCenter(const Vec3<double>& apex);
    // The tangent handles but the dragged one put at a third of the chord
    // from their ends on the lines towards apex; bisector, when given and
    // the end back exists, the direction from the centre to the arc's
    // middle.
    void AlignTangentHnds(const Hnd* dragged, const Vec3<double>& apex, Vec3<double>* bisector);
    // The signed sweep from s through m to e about c, its sign taken in the
    // work UCS; 0 where m coincides with s or e, or a side is undecided.
    double CalcArcAngle(const Vec3<double>& c, const Vec3<double>& s, const Vec3<double>& m,
                        const Vec3<double>& e) const;

    // Construction lines, step count, the arc and its dimensions, in a
    // phase.
    void DrawArc(Viewport& vp, bool draw_arc, bool show_dim, bool show_ang);
    // The arc of radius r and signed sweep a about the origin in the XY
    // plane from +X, as rational quadratic pieces of less than a half turn
    // each, appended to segs. Nothing for a non-finite r or a; a sweep
    // beyond 16 pi is built as +-16 pi (17 pieces at most).
    static void AllocArcSegs(Container<BaseSegment<double>>& segs, double r, double a);
    // r as a whole number of step distances d; false, r kept, where d is
    // not a positive finite distance or the count leaves 32 bits.
    static bool QuantiseToStep(double& r, double d);
    // The step distance when steps apply: a bound, non-zero "Step" with a
    // positive, finite distance.
    bool StepDistance(double& d) const;

    // Each coordinate difference at most 1e-5 in single precision.
    static bool Coincide(const Vec3<double>& a, const Vec3<double>& b);

    int ModeValue() const { return Mode().m_value; }
    double Radius() const { return Size().Radius().m_value; }
    double Angle() const { return Size().Angle().m_value; }

    SObject<CsHnd> m_hnd_centre;
    SObject<CsHnd> m_hnd_start;
    SObject<CsHnd> m_hnd_end;
    SObject<CsHnd> m_hnd_mid;
    SObject<CsHnd> m_hnd_start_back;
    SObject<CsHnd> m_hnd_start_front;
    SObject<CsHnd> m_hnd_end_front;
    SObject<CsHnd> m_hnd_end_back;

private:
    CsHnd& MakeHnd(SObject<CsHnd>& slot, std::int32_t id, std::int32_t flags);
    void FreeHnds();
    // The tangent mode's drag: false, nothing but the dragged handle moved,
    // where no apex or centre follows from the handles.
    bool DragTangent();
};

// Where the tangent at a (towards b) meets the tangent at c of the circle
// through a and c touching the line a-b; false, apex unwritten, for equal
// points, a right angle at a or an apex that is not finite.
bool CalcTangentApex(const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>& c, Vec3<double>& apex);
// The same for a handle b that lies behind a.
bool CalcTangentApexBack(const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>& c, Vec3<double>& apex);

// The segments in list order as one polyline of pixel lines at the
// viewport's span division, each segment's end point included (so joints
// give lines of length 0). flag is kept for the callers' sake: the
// viewport's span division takes no arguments.
void CalcSpanDivPoints(Viewport& vp, const Container<BaseSegment<double>>& segs, bool flag, int colour);
