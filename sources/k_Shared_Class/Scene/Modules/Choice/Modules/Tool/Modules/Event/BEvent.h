// BEvent: the core's view of one mouse event in a host view: its kind, the
// modifier keys, the viewport it happened in, the cursor ray and the cursor's
// view-plane point, and the whole snapping state of that event: the candidate
// picks, the chosen pick, the constraint plane, up to three reference lines,
// the snapped grid node and the marks to draw. Each scene owns one event; the
// host event fills the kind, the keys, the viewport and the ray, then calls
// SetupFromViewport. The event is self-mastered: tools and handles follow it
// with SSlave<BEvent>.
//
// The event's 2D coordinates (PixPnt, IntersectCSys) are scene lengths on the
// view plane from the view frame's origin: in an axis view a point's two
// visible world coordinates by the axis table; in the other parallel view its
// coordinates along the frame's first two axes; in perspective those of its
// projection from the camera onto the view plane. Without a viewport the
// frame is one across the ray, through its origin.
//
// The kind says which mouse event the host saw: 0 down, 1 up, 2 drag,
// 3 hover, -1 none yet. The modifier flags: bit value 1 Shift, 2 Control.
//
// Every virtual member is defined in the geometry layer (BEvent.cpp); the
// plain members that read the options or the handles are the scene's
// (BEventSnap.cpp). The host event supplies QuantizeNoGrid and HostPos.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/BBox2D.h"
#include "_KTL_/Geometry/BBubble.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

class Constr;
class CsTool;
class Hnd;
class Ucs;
class Wrap;
class WrapPick;

class BEvent {
public:
    // The modifier flags.
    static constexpr std::int32_t kShift = 1;
    static constexpr std::int32_t kCtrl = 2;
    // The pixel size of an event without a viewport.
    static constexpr double kFreePixSize = 1.0 / 6300;

    BEvent();
    BEvent(const BEvent&) = delete;
    BEvent& operator=(const BEvent&) = delete;
    virtual ~BEvent();

    // The virtual operations, in slot order.

    // The view-plane coordinates of a scene point.
    virtual void IntersectCSys(Vec2<double>& out, const Vec3<double>& p) const;
    // Whether the ray meets the bubble or, failing that, the bubble's edge
    // towards the ray lies within the squared tolerance tol2 of the cursor
    // point in the view plane (seen from the camera in every kind of view, so
    // that a bound just beside the cursor still counts).
    virtual bool IsIntersectBubble(const BBubble<double>& bubble, double tol2) const;
    // Axis views only: whether the ray origin lies in the box widened by tol
    // on the view's two visible axes; the depth is not looked at. The 2D box
    // holds the first visible axis as x, the second as y.
    virtual bool IsIntersectBox(const BBox<double>& box, double tol) const;
    virtual bool IsIntersectBox2D(const BBox2D<double>& box, double tol) const;
    // The camera position of the event's view (the viewport's camera ray origin).
    virtual Vec3<double> CameraPos() const;
    // The viewport's projection kind; 6 without a viewport.
    virtual e_PAxis PAxis() const;
    // The viewport's pixel size; kFreePixSize without a viewport.
    virtual double PixSize() const;
    // The cursor point in view-plane coordinates.
    virtual const Vec2<double>& PixPnt() const;
    // Origin and direction into the scene.
    virtual const BRay<double>& Ray() const;
    virtual bool IsThisSM() const;
    virtual const SMaster<BEvent>& ThisSM() const;
    virtual SMaster<BEvent>& ThisSMM();
    virtual const SMaster<BEvent>* ThisSMP() const;
    virtual SMaster<BEvent>* ThisSMMP();
    // What QuantizeToGrid does with a value while the grid is off.
    virtual void QuantizeNoGrid(double& value) const = 0;
    // The cursor position as the host's own snapping sees it.
    virtual Vec3<double> HostPos() const = 0;

    // The plain operations.

    std::int32_t Kind() const { return m_kind; }
    void SetKind(std::int32_t kind) { m_kind = kind; }
    bool IsDown() const
    {
        ASRT(m_kind!=-1);
        return m_kind == 0;
    }
    bool IsUp() const
    {
        ASRT(m_kind!=-1);
        return m_kind == 1;
    }
    bool IsDrag() const
    {
        ASRT(m_kind!=-1);
        return m_kind == 2;
    }
    bool IsHover() const
    {
        ASRT(m_kind!=-1);
        return m_kind == 3;
    }
    std::int32_t Flags() const { return m_flags; }
    void SetFlags(std::int32_t flags) { m_flags = flags; }
    bool IsShift() const { return (m_flags & kShift) != 0; }
    bool IsCtrl() const { return (m_flags & kCtrl) != 0; }

    bool IsViewport() const { return ex_vp.IsObj(); }
    // Follows vp (null: none) unless it already does.
    void SetViewport(Viewport* vp);
    const Viewport& ViewportC() const
    {
        ASRT(IsViewport());
        return ex_vp.Obj();
    }
    Viewport& ViewportM()
    {
        ASRT(IsViewport());
        return ex_vp.ObjM();
    }
    const Viewport* ViewportP() const { return ex_vp.ObjP(); }
    void SetRay(const BRay<double>& ray) { m_ray = ray; }
    bool IsOrtho() const { return PAxis().IsOrtho(); }
    // The cursor point of the last Down; (0, 0) after Hover, Up or none.
    const Vec2<double>& DownPnt() const { return m_down_pnt; }

    // Completes the event after the host set kind, keys, viewport and ray:
    // the ray origin on the view plane, the cursor and down points, and for
    // Down and Drag a fresh snap state.
    void SetupFromViewport();

    // The selection distance: SelPix pixels.
    double SelDist() const;
    // Whether the cursor point lies within SnapPix pixels of v.
    bool IsInSnapRadius(const Vec2<double>& v) const;
    // In perspective, whether p lies level with the eye or behind it: it
    // projects through the eye onto the view plane like a point ahead of it,
    // but the user never sees it.
    bool IsBehindEye(const Vec3<double>& p) const;
    // How far p lies into the view, which orders picks: from the camera in
    // perspective and the axis views; in the other parallel view along the
    // view direction from the eye's plane, where its picture starts (a point
    // beside the ray is no farther for lying beside it), and a point behind
    // that plane after every one before it.
    double Reach(const Vec3<double>& p) const;
    // Whether the view is the parallel view that is no axis view: its
    // picture starts at its eye.
    bool IsFreeParallel() const { return PAxis().e == 7; }
    // In perspective and parallel views, whether the active handle measures
    // no depth for its picks (Hnd::IsZeroDistPick).
    bool IsZeroDistHnd(const SSlave<Hnd>& active) const;
    // Whether the snap takes the work UCS: no active handle, one measuring no
    // depth, or the SnapData Mode Auto or Fix.
    bool IsUcsSnap(const SSlave<Hnd>& active) const;
    // Rounds value to the grid unit while the grid is on (a unit of 0 leaves
    // it); QuantizeNoGrid while it is off.
    void QuantizeToGrid(double& value) const;

    // The snap state.
    const Container<EventPick<double>>& Picks() const { return m_picks; }
    // Deletes the picks, the chosen pick, the reference lines and the
    // constraint plane, and empties the marks; the grid indices become 0.
    void ClearPicks();
    // Tests one candidate of kind at p and appends it when accepted; takes
    // wrap over in every case (deleted when the candidate is refused).
    bool AddPick(const SSlave<Hnd>& active, std::uint32_t kind, WrapPick* wrap, const Vec3<double>& p,
                 const Vec3<double>& dir);
    // Appends an accepted pick; the event owns it.
    void MovePick(EventPick<double>* pick);
    // Deletes the picks drop answers true for; the others keep their order.
    void DropPicks(bool (*drop)(const EventPick<double>& pick, const BEvent& event));
    // Deletes the picks yield answers true for where any other remains.
    void YieldPicks(bool (*yield)(const EventPick<double>& pick, const BEvent& event));
    // The best of the picks, or null.
    const EventPick<double>* ChoosePick() const;
    // The chosen pick becomes a copy of ChoosePick; the grid indices follow it.
    void SetChosenPick();
    bool IsChosenPick() const { return m_chosen.IsObj(); }
    const EventPick<double>& ChosenPick() const { return m_chosen.Obj(); }
    const EventPick<double>* ChosenPickP() const { return m_chosen.IsObj() ? &m_chosen.Obj() : nullptr; }
    // The chosen pick's point, else the ray's point on the view plane.
    void ScenePoint(Vec3<double>& out) const;
    // Reference lines 0 to 2: the active constraint's, the grid row and the
    // grid column through the snapped node.
    const SObject<BRay<double>>& RefLine(int i) const
    {
        ASRT(i>=0 && i<3);
        return m_ref_line[i];
    }
    SObject<BRay<double>>& RefLineM(int i)
    {
        ASRT(i>=0 && i<3);
        return m_ref_line[i];
    }
    const SObject<CSys<double>>& ConstrCSys() const { return m_constr_csys; }
    SObject<CSys<double>>& ConstrCSysM() { return m_constr_csys; }
    std::int32_t GridX() const { return m_grid_x; }
    std::int32_t GridY() const { return m_grid_y; }
    void SetGrid(std::int32_t x, std::int32_t y)
    {
        m_grid_x = x;
        m_grid_y = y;
    }
    const VectorArray<Vec3<double>, double>& MarkPnts() const { return m_mark_pnts; }
    VectorArray<Vec3<double>, double>& MarkPntsM() { return m_mark_pnts; }
    const DynamicArray<BRay<double>>& MarkLines() const { return m_mark_lines; }
    DynamicArray<BRay<double>>& MarkLinesM() { return m_mark_lines; }
    // The mark lines and points, then the chosen pick.
    void DrawSnap(Viewport& vp) const;

    // The steps of the snap run (BEventSnapRun.cpp), each on the active
    // handle (may be empty) and the work UCS.

    // The constraint's point or line, the constraint plane and the grid
    // lines through the node under the cursor.
    void CalcUcsPick(const SSlave<Hnd>& active, const Ucs& ucs);
    // Candidates derived from those in the list: reference-line crossings,
    // perpendicular feet, midpoints, ruler divisions, polygon centres and
    // grid nodes, edge intersections.
    void CalcGeomPicks(const SSlave<Hnd>& active, const Ucs& ucs);
    // Drops the candidates from first on that the viewer cannot see: those
    // behind a face of the wraps' objects that is turned to the viewer and
    // covers them. The candidates left keep their order.
    void DropHiddenPicks(int first, Container<SSlave<Wrap>>& wraps);
    // With no candidate at all, the cursor on the work plane or its grid.
    void SnapToGrid(const SSlave<Hnd>& active, const Ucs& ucs);
    // The crossing of a reference line with the edge candidate's segment
    // ab (constraint-plane coordinates), as a candidate of kind | the
    // edge's kind.
    bool AddLineEdgePick(const BRay<double>& line, std::uint32_t kind, const EventPick<double>& edge,
                         const Vec2<double>& a, const Vec2<double>& b, const SSlave<Hnd>& active);
    // The plane of the indexed polygon: origin at its first point, X towards
    // its second, through its last.
    static void CalcPolCs(CSys<double>& out, const DynamicArray<Vec3<double>>& pnts,
                          const DynamicArray<int>& index);
    // Makes the tool's handle under the cursor, else its nearest, active.
    void SnapToToolHnds(CsTool& tool);

private:
    // AddPick for what a held constraint places: the point its line or its
    // neighbours give is where the handle goes, however far from the cursor,
    // so only the work plane's test applies.
    bool AddConstrPick(const SSlave<Hnd>& active, std::uint32_t kind, WrapPick* wrap, const Vec3<double>& p,
                       const Vec3<double>& dir);
    bool AddPickWithin(const SSlave<Hnd>& active, std::uint32_t kind, WrapPick* wrap, const Vec3<double>& p,
                       const Vec3<double>& dir, bool in_reach);
    // The constraint plane from the picked polygon.
    void SetPolPlane(const WrapPick& pick);
    // The constraint's point on the constraint plane, else its line; the
    // line, its nearest point to the cursor ray and reference line 1. The
    // candidates take wrap (null: none) and pol_kind.
    void ConstrPoint(const SSlave<Hnd>& active, Constr& constr, WrapPick* wrap, std::uint32_t pol_kind);
    void ConstrLine(const SSlave<Hnd>& active, Constr& constr, WrapPick* wrap, std::uint32_t pol_kind);

public:

    // What the bubble test reads of the event (ray, camera, view frame),
    // taken once: a walk over many bubbles under one event prepares it before
    // the loop. Its answers are those of IsIntersectBubble, bit for bit.
    class BubbleWalk {
    public:
        // The most bubbles one IsIntersectRun takes.
        static constexpr int kRun = 32;

        explicit BubbleWalk(const BEvent& event);

        bool IsIntersect(const BBubble<double>& bubble, double tol2) const
        {
            bool hit;
            IsIntersectRun(&bubble, 1, tol2, &hit);
            return hit;
        }
        // The test of n bubbles (1 to kRun); hit[m] answers for bubbles[m].
        // It runs in stages, each over the whole run, so that the divisions
        // and roots of neighbouring bubbles overlap instead of each bubble
        // waiting for its own.
        void IsIntersectRun(const BBubble<double>* bubbles, int n, double tol2, bool* hit) const;
        // A bound for an index over many bubbles: false only when no bubble
        // inside the sphere (center, radius) can pass IsIntersect at tol²
        // (tol >= 0). The ray's line through it, a sphere reaching the
        // camera's plane, or one whose edge may come within tol of the cursor
        // as the camera sees it passes; a view frame that is not orthonormal,
        // or a ray or view plane without extent, passes every sphere.
        bool MayIntersect(const Vec3<double>& center, double radius, double tol) const;

    private:
        Vec3<double> m_o, m_d;
        double m_dd;
        Vec3<double> m_cam;
        // The view frame's axes, the view plane's depth from the camera
        // along the third, and the cursor point.
        Vec3<double> m_i, m_j, m_k;
        double m_depth;
        Vec3<double> m_view_o;
        Vec2<double> m_pix;
        // For MayIntersect: the unit direction from the camera to the cursor
        // on the view plane, and whether the frame allows the bound at all.
        Vec3<double> m_cursor_dir;
        // The view axis pointing from the camera into the view, and the
        // view plane's distance along it.
        Vec3<double> m_front;
        double m_front_depth = 0;
        bool m_bound = false;
        // The free parallel view: the edge is seen along the ray, not from
        // the camera.
        bool m_parallel = false;
    };

    // Axis views only: what the box test reads of the event (the view's two
    // visible axes and the ray origin), taken once: a walk over many boxes
    // under one event prepares it before the loop. Its answers are those of
    // IsIntersectBox, bit for bit.
    class BoxWalk {
    public:
        explicit BoxWalk(const BEvent& event) : m_o(event.m_ray.m_pnt)
        {
            ASRT(event.IsOrtho());
            const e_PAxis axis = event.PAxis();
            m_x = axis.IndexX();
            m_y = axis.IndexY();
        }

        // Calls f(AxisX, AxisY) with the two axes as compile-time indices
        // (std::integral_constant), so that a loop inside f reads the box
        // coordinates without choosing them for every box.
        template <class F>
        decltype(auto) WithAxes(F&& f) const
        {
            using X0 = std::integral_constant<int, 0>;
            using X1 = std::integral_constant<int, 1>;
            using X2 = std::integral_constant<int, 2>;
            if (m_x == 1)
                return f(X1{}, X2{});
            if (m_y == 2)
                return f(X0{}, X2{});
            return f(X0{}, X1{});
        }

        // The box must be active (not checked here: the caller does).
        template <int X, int Y>
        bool IsIntersect(const BBox<double>& box, double tol) const
        {
            const double ox = Coord<X>(m_o);
            const double oy = Coord<Y>(m_o);
            return Coord<X>(box.m_min) - tol <= ox && ox <= Coord<X>(box.m_max) + tol &&
                   Coord<Y>(box.m_min) - tol <= oy && oy <= Coord<Y>(box.m_max) + tol;
        }
        bool IsIntersect(const BBox<double>& box, double tol) const
        {
            return WithAxes([&](auto x, auto y) { return IsIntersect<x(), y()>(box, tol); });
        }

    private:
        Vec3<double> m_o;
        int m_x, m_y;
    };

protected:
    SMaster<BEvent> thisSM;
    std::int32_t m_kind = -1;
    std::int32_t m_flags = 0;
    SSlave<Viewport> ex_vp;
    BRay<double> m_ray;
    Vec2<double> m_pix_pnt;
    Vec2<double> m_down_pnt;
    // The picks' pointer block grows by 16 when full.
    Container<EventPick<double>> m_picks;
    SObject<EventPick<double>> m_chosen;
    SObject<BRay<double>> m_ref_line[3];
    SObject<CSys<double>> m_constr_csys;
    std::int32_t m_grid_x = 0;
    std::int32_t m_grid_y = 0;
    VectorArray<Vec3<double>, double> m_mark_pnts;
    DynamicArray<BRay<double>> m_mark_lines;

private:
    // The viewport's frame, or one across the ray without a viewport.
    CSys<double> ViewCs() const;
    // p seen from the camera on the view plane, in its 2D coordinates.
    void IntersectCSysPersp(Vec2<double>& out, const Vec3<double>& p) const;
};

// The event in T: what the float and double pick routines read of it.
template <class T>
class Event {
public:
    explicit Event(const BEvent& event) : ex_event(&event) {}

    e_PAxis PAxis() const { return ex_event->PAxis(); }
    BRay<T> Ray() const
    {
        const BRay<double>& r = ex_event->Ray();
        return BRay<T>(Conv(r.m_pnt), Conv(r.m_norm));
    }
    Vec3<T> CameraPos() const { return Conv(ex_event->CameraPos()); }

    // A threshold given at the ray origin's depth, scaled to the depth of pnt.
    T CalcScenePointThresh(const Vec3<T>& pnt, T thresh) const
    {
        ASRT(PAxis().IsPerspIso());
        const Vec3<T> c = CameraPos();
        return thresh * (c - pnt).Length() / (c - Ray().m_pnt).Length();
    }

private:
    static Vec3<T> Conv(const Vec3<double>& p) { return Vec3<T>(T(p.x), T(p.y), T(p.z)); }

    const BEvent* ex_event;
};
