// Viewport: the core's view of one host view: how scene points map to the
// view plane and to pixels, how large a pixel is, how a plane is seen, and
// the drawing operations every tool, handle, snap mark and curve draws with.
// The host adapter derives the concrete view: before each event or draw it
// sets the projection kind, the pixel size, the camera ray, the view frame and
// both boxes, and it implements the pixel-level drawing. There is one
// interface, over double: float geometry converts its points at the call
// (ToViewPnt).
//
// The view is self-mastered: events and tools follow it with SSlave<Viewport>.
//
// Every virtual member is defined in the geometry layer (Viewport.cpp); the
// plain members that read the options, the units, the work UCS or a mesh are
// the scene's (ViewportDraw.cpp).
#pragma once

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/BBox2D.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

class Curs;
class GObj;
class Ucs;
template <class T>
class BaseSegment;
template <class T>
class GeomPick;

class Viewport {
public:
    // Colour codes the host maps to its pens.
    static constexpr int kGreen = 1;
    static constexpr int kWhite = 2;
    static constexpr int kBlack = 3;
    static constexpr int kDarkRed = 4;
    static constexpr int kRed = 5;
    static constexpr int kGrey = 6;

    Viewport();
    Viewport(const Viewport&) = delete;
    Viewport& operator=(const Viewport&) = delete;
    virtual ~Viewport();

    // The virtual operations, in slot order.

    // The ray carried onto the view plane: through the camera in perspective,
    // orthogonally in the other parallel view, dropping the view-axis
    // coordinate in axis views. A zero direction stays zero.
    virtual void ProjectSeg(BRay<double>& out, const BRay<double>& ray) const;
    // One scene line from a to b in a colour code.
    virtual void DrawLine(const Vec3<double>& a, const Vec3<double>& b, int colour) = 0;
    // A point marker of size pixels.
    virtual void DrawPnt(const Vec3<double>& p, int size, int colour) = 0;
    // A text centred on the pixel of p (anchor 8 of ec_Cage9).
    virtual void DrawText(const Vec3<double>& p, const char* text, int colour);
    // The same, n pixels higher.
    virtual void DrawTextAbove(const Vec3<double>& p, int n, const char* text, int colour);
    // The same, n pixels to the right.
    virtual void DrawTextRight(const Vec3<double>& p, int n, const char* text, int colour);
    // Two lines through p along the unit x and y axes of cs, each reaching
    // length pixels to both sides.
    virtual void DrawCsCross(const Vec3<double>& p, int length, const CSys<double>& cs, int colour);
    // The scene size of one pixel on the view plane; a view that was never
    // set up has none.
    virtual double PixSize() const;
    // Origin the camera position, direction the viewing direction (the view
    // frame's third axis).
    virtual const BRay<double>& CameraRay() const;
    // The view kind: 0 to 5 axis views, 6 perspective, 7 the other parallel
    // view, -1 unset.
    virtual const e_PAxis& Proj() const;
    // The view frame: its first two axes span the view plane (screen right
    // and up), the third points out of the screen, the origin lies on the
    // view plane.
    virtual const CSys<double>& ViewCs() const;
    // The samples per knot span with which a curve is drawn; curve is null
    // for a line that is no segment of its own (a surface's iso line).
    virtual int CurveSegCount(const BaseSegment<double>* curve) const;
    // The decimal digits of drawn values.
    virtual int ValPrecision() const;
    // A second digit count the host answers; the core reads none of it.
    virtual int HostPrecision() const;
    virtual bool IsThisSM() const;
    virtual const SMaster<Viewport>& ThisSM() const;
    virtual SMaster<Viewport>& ThisSMM();
    virtual const SMaster<Viewport>* ThisSMP() const;
    virtual SMaster<Viewport>* ThisSMMP();
    // The scene size of one pixel at a scene point; false when the view
    // cannot tell.
    virtual bool CalcPixSizeAt(double& out, const Vec3<double>& p) const = 0;
    // The pixel box and the view box exist only in a host view; BoxPixM and
    // Box ask for them.
    virtual bool IsBoxPix() const;
    virtual bool IsBox() const;
    // Pixel drawing, in the host's pixel frame (y grows downwards).
    virtual void DrawLine2D(const Vec2<int>& a, const Vec2<int>& b, int colour) = 0;
    virtual void DrawPnt2D(const Vec2<int>& p, int size, int colour) = 0;
    // A text placed by its ec_Cage9 anchor: the anchor's point of the text
    // box lies at p.
    virtual void DrawText2D(const Vec2<int>& p, const char* text, int colour, int anchor) = 0;

    // The plain operations.

    const BBox2D<int>& BoxPixM() const
    {
        ASRT(IsBoxPix());
        return m_box_pix;
    }
    const BBox2D<double>& Box() const
    {
        ASRT(IsBox());
        return m_box;
    }
    // The buffer the label code formats values into, reused between labels.
    DynamicString<char>& TextM() { return m_text; }

    // A scene point in view-plane coordinates (scene units): by the axis
    // table in axis views, through the camera in perspective, along the view
    // frame's third axis in the other parallel view.
    Vec2<double> WorldToView(const Vec3<double>& p) const;
    // Truncated pixel steps; with an active view box centred in it, y down.
    Vec2<int> ViewToPix(const Vec2<double>& v) const;
    // ViewToPix of WorldToView; in perspective both divisions in one.
    Vec2<int> WorldToPix(const Vec3<double>& p) const;

    // What WorldToPix reads of the view, taken once: a walk over many points
    // prepares it before the loop. Its answers are those of WorldToPix, bit
    // for bit (WorldToPix is a walk of one point).
    class PixWalk {
    public:
        explicit PixWalk(const Viewport& vp) : PixWalk(vp, vp.PixSize()) {}

        __attribute__((always_inline)) Vec2<int> Pix(const Vec3<double>& p) const { return ToPix(Steps(p)); }

        // Per axis view: the world axes shown as view x and view y, and
        // their signs.
        static constexpr int kAxisX[6] = {2, 0, 0, 2, 0, 0};
        static constexpr int kSignX[6] = {1, 1, -1, -1, 1, 1};
        static constexpr int kAxisY[6] = {1, 2, 1, 1, 2, 1};
        static constexpr int kSignY[6] = {1, 1, 1, 1, -1, 1};

    private:
        friend class Viewport;
        typedef double Lanes2 __attribute__((vector_size(16)));

        // Steps of s: s = 1 gives the view-plane coordinates.
        PixWalk(const Viewport& vp, double s);
        Lanes2 Steps(const Vec3<double>& p) const;
        Vec2<int> ToPix(Lanes2 q) const;

        std::int32_t m_kind;
        double m_s;
        // Axis views: the two world axes and their signs.
        int m_ax, m_ay;
        double m_sx, m_sy;
        Vec3<double> m_o, m_cam, m_n;
        // The view frame's first two axes, x and y in the two lanes, per
        // world component; the camera's offset to the view plane's origin
        // along the third axis and along these.
        Lanes2 m_ij[3];
        double m_an;
        Lanes2 m_ai;
        double m_nn;
        bool m_box;
        // With an active box, the pixel of the view origin: W / 2 and
        // H - H / 2 of its whole pixels W x H (integer division); its rows
        // run downwards.
        int m_x0, m_y0;
    };
    // 1 when the plane of cs (normal its third axis) is seen face-on, 0
    // edge-on, 2 otherwise and always in perspective and parallel views.
    int PlaneView(const CSys<double>& cs) const;
    bool IsPlaneFaceOn(const CSys<double>& cs) const { return PlaneView(cs) == 1; }
    bool IsPlaneEdgeOn(const CSys<double>& cs) const { return PlaneView(cs) == 0; }
    // The grip radius of handles: GripPix pixels.
    double GripSize() const;

    // A line between two view-plane points.
    void DrawViewLine(const Vec2<double>& p, const Vec2<double>& q, int colour);
    // A pixel point of size every step pixels from p towards q, the first at
    // p, stopping before the distance reaches |pq| in pixels; nothing when p
    // and q fall on one pixel.
    void DrawDottedLine(const Vec3<double>& p, const Vec3<double>& q, int step, int size, int colour);
    // The pixel rectangle drawing is clipped to: the host view's frame, else
    // the view box in pixels; false for a view with neither.
    bool ClipBoxPix(BBox2D<int>& out) const;
    // The part of the pixel line a -> b within margin pixels of the clip
    // rectangle, as distances [t0, t1] from a in pixels; false when none of
    // it is. Without a rectangle the whole line.
    bool ClipPixSpan(const Vec2<int>& a, const Vec2<int>& b, int margin, double& t0, double& t1) const;
    // The closed outline through the indexed points, given in cs.
    void DrawPolyline(const DynamicArray<Vec3<double>>& pnts, const DynamicArray<int>& index,
                      const CSys<double>& cs, int colour);
    // From the pixel of the ray origin along its projected direction across
    // the whole view; the view box must be active.
    void DrawRay(const BRay<double>& ray, int colour);
    // The infinite line through p along dir, clipped to the view box; with a
    // label, "+label" at its forward end and "-label" at its backward end.
    void DrawAxisLine(const Vec3<double>& p, const Vec3<double>& dir, const char* label, int line_colour,
                      int text_colour);
    // A cross of two pixel lines of half size a around p's pixel.
    void DrawCross(const Vec3<double>& p, int a, int colour);
    // An arrow to ray origin + direction, its head a pixels long and b wide
    // in the plane across n: the shaft from a of 2, the head from b of 3.
    void DrawArrow(const BRay<double>& ray, const Vec3<double>& n, double a, double b, int colour);
    // DrawArrow with the two axes across the dominant one of the direction.
    void DrawArrow3D(const BRay<double>& ray, double a, double b, int colour);
    // The arc at c from p1 to p2 and its angle in degrees.
    void DrawAngle(const Vec3<double>& p1, const Vec3<double>& c, const Vec3<double>& p2, int colour);
    // The distance pq in the global units beside its middle, pushed away from
    // ref when given; false when nothing is drawn.
    bool DrawDist(const Vec3<double>& p, const Vec3<double>& q, const Vec3<double>* ref);
    // A distance value in the global units at p.
    void DrawDistText(const Vec3<double>& p, double value);
    // The corner marks of a scene box as seen in the view and, with a text,
    // its label below the box.
    void DrawBoxCage(const BBox<double>& box, const char* text, int colour);
    // The box's edges with a black shadow one pixel down and right.
    void DrawBoxFrame(const BBox2D<double>& box, int colour);
    // One of the glyphs "-", "|", "s", "u", "d" as an outline filling box.
    void DrawGlyph(const BBox2D<double>& box, char glyph, int colour);
    // The picked half of a curve pick's segment, from its start to its middle
    // or, for a pick at its end, from its middle to its end: both ends as
    // points of size 1, then one line for a straight segment or the sampled
    // piece.
    void DrawSegPick(const Curs& curs, const GeomPick<double>& pick, int colour);
    // The mesh element of an edge pick: a curve pick's segment, a polygon
    // edge's line, a surface edge's iso curve; nothing for any other pick.
    void DrawPickEdge(const GObj& mesh, const GeomPick<double>& pick, int colour);
    // The x and y axes of cs, labelled length pixels from its origin.
    void DrawUcsAxes(const CSys<double>& cs, int colour, int length);
    // The line through a and b continued 1000 pixels beyond each end.
    void DrawLineExtended(const Vec3<double>& a, const Vec3<double>& b, int colour);
    // The grid of the work plane; the node (gi, gj) is marked by ticks along
    // its column and row. Ortho for axis views, Persp for the others.
    void DrawGridOrtho(const Ucs& ucs, int gi, int gj);
    void DrawGridPersp(const Ucs& ucs, int gi, int gj);

    // The axis table of the axis views (kinds 0 to 5): the world axes shown
    // as view x and view y, and their signs.
    static int ViewAxisX(int kind);
    static int ViewAxisY(int kind);
    static int ViewSignX(int kind);
    static int ViewSignY(int kind);

    // The active box of up to eight points.
    static BBox2D<double> CalcBox2D(const Vec2<double>* pnts, int count);

protected:
    SMaster<Viewport> thisSM;
    e_PAxis m_proj;
    double m_pix_size = 0;
    BRay<double> m_cam_ray;
    CSys<double> m_view_cs;
    // The visible rectangle of the view plane (scene units) and in pixels.
    BBox2D<double> m_box;
    BBox2D<int> m_box_pix;
    DynamicString<char> m_text;
};

// A point of double or float geometry as the viewport takes it.
template <class T>
Vec3<double> ToViewPnt(const Vec3<T>& p)
{
    return Vec3<double>(double(p.x), double(p.y), double(p.z));
}

// Inline, so that a loop keeps the walk in registers.
inline Viewport::PixWalk::PixWalk(const Viewport& vp, double s)
    : m_kind(vp.m_proj.e), m_s(s), m_ax(0), m_ay(0), m_sx(0), m_sy(0), m_o(vp.m_view_cs.m_o),
      m_cam(vp.m_cam_ray.m_pnt), m_n(vp.m_view_cs.m_k), m_an(0), m_nn(m_n.Dot(m_n)), m_box(vp.m_box.active),
      m_x0(0), m_y0(0)
{
    ASRT(m_kind!=e_PAxis::err);
    if (m_kind <= 5) {
        m_ax = kAxisX[m_kind];
        m_ay = kAxisY[m_kind];
        m_sx = kSignX[m_kind];
        m_sy = kSignY[m_kind];
    }
    const Vec3<double>& i = vp.m_view_cs.m_i;
    const Vec3<double>& j = vp.m_view_cs.m_j;
    m_ij[0] = Lanes2{i.x, j.x};
    m_ij[1] = Lanes2{i.y, j.y};
    m_ij[2] = Lanes2{i.z, j.z};
    const Vec3<double> a = m_o - m_cam;
    m_an = a.Dot(m_n);
    m_ai = m_ij[0] * a.x + m_ij[1] * a.y + m_ij[2] * a.z;
    if (m_box) {
        const double ps = vp.PixSize();
        const Lanes2 wh = Lanes2{vp.m_box.max.x - vp.m_box.min.x, vp.m_box.max.y - vp.m_box.min.y} / Lanes2{ps, ps};
        // The box's whole pixels, as pixel counts.
        m_box = false;
        const Vec2<int> whole = ToPix(Lanes2{std::round(wh[0]), std::round(wh[1])});
        m_box = true;
        m_x0 = whole.x / 2;
        m_y0 = whole.y - whole.y / 2;
    }
}

// The view-plane coordinates of p over s: by the axis table in axis views;
// in perspective the hit of the line from the camera through p on the view
// plane, cam + d (a.n / d.n) with d = p - cam and a = o - cam, in the plane's
// axes: both coordinates over the one denominator d.n s, so that the pixel
// steps of a point cost one paired division; in the other parallel view along
// the view frame's third axis.
__attribute__((always_inline)) inline Viewport::PixWalk::Lanes2 Viewport::PixWalk::Steps(const Vec3<double>& p) const
{
    const Lanes2 s2 = {m_s, m_s};
    if (m_kind == 6) {
        const double dx = p.x - m_cam.x, dy = p.y - m_cam.y, dz = p.z - m_cam.z;
        const double dn = dx * m_n.x + dy * m_n.y + dz * m_n.z;
        if (__builtin_expect(dn == 0, 0)) {
            const double ox = p.x - m_o.x, oy = p.y - m_o.y, oz = p.z - m_o.z;
            return (m_ij[0] * ox + m_ij[1] * oy + m_ij[2] * oz) / s2;
        }
        const Lanes2 di = m_ij[0] * dx + m_ij[1] * dy + m_ij[2] * dz;
        const double den = dn * m_s;
        return (di * m_an - m_ai * dn) / Lanes2{den, den};
    }
    if (m_kind == 7) {
        Vec3<double> hit = p;
        if (m_nn != 0)
            hit = p - m_n * ((p - m_o).Dot(m_n) / m_nn);
        const double ox = hit.x - m_o.x, oy = hit.y - m_o.y, oz = hit.z - m_o.z;
        return (m_ij[0] * ox + m_ij[1] * oy + m_ij[2] * oz) / s2;
    }
    return Lanes2{(p[m_ax] - m_o[m_ax]) * m_sx, (p[m_ay] - m_o[m_ay]) * m_sy} / s2;
}

// Truncated pixel steps q; with an active view box centred in it, y down.
// Without branches, both lanes in one: the steps come fresh from a division.
// NaN is 0, and
// whatever lies beyond 32 bits is held at 2^30 either way, so that the box
// offset cannot overflow.
__attribute__((always_inline)) inline Vec2<int> Viewport::PixWalk::ToPix(Lanes2 q) const
{
    constexpr double kLimit = 1073741824.0;
    int c[2];
#if defined(__SSE2__)
    // Both lanes at once: min answers its second operand for NaN, which the
    // ordered mask then clears.
    __m128d x = _mm_min_pd(__m128d(q), _mm_set1_pd(kLimit));
    x = _mm_max_pd(x, _mm_set1_pd(-kLimit));
    x = _mm_and_pd(x, _mm_cmpord_pd(__m128d(q), __m128d(q)));
    const __m128i t = _mm_cvttpd_epi32(x); // truncates towards zero
    c[0] = _mm_cvtsi128_si32(t);
    c[1] = _mm_cvtsi128_si32(_mm_shuffle_epi32(t, 1));
#else
    for (int k = 0; k < 2; k++) {
        double v = q[k] < kLimit ? q[k] : kLimit;
        v = v > -kLimit ? v : -kLimit;
        v = q[k] == q[k] ? v : 0.0;
        c[k] = int(v); // truncates towards zero
    }
#endif
    if (m_box)
        return Vec2<int>(m_x0 + c[0], m_y0 - c[1]);
    return Vec2<int>(c[0], c[1]);
}

inline Vec2<int> Viewport::WorldToPix(const Vec3<double>& p) const
{
    return PixWalk(*this).Pix(p);
}
