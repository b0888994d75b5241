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

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/BBox2D.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

class Ucs;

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
    // The divisions per knot span with which curves are drawn.
    virtual int SpanDiv() const;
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
    Vec2<int> WorldToPix(const Vec3<double>& p) const { return ViewToPix(WorldToView(p)); }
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
    // The box's edges with a black shadow one pixel down and right.
    void DrawBoxFrame(const BBox2D<double>& box, int colour);
    // One of the glyphs "-", "|", "s", "u", "d" as an outline filling box.
    void DrawGlyph(const BBox2D<double>& box, char glyph, int colour);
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
