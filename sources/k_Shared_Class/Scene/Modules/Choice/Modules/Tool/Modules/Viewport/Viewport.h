// Viewport: the view the tools and the curve drawing work through. The host
// adapter implements the drawing calls and keeps the view state (pixel size,
// projection kind, view frame) current; the geometry code sees only these
// operations. There is one interface, over double: float geometry converts
// its points at the call (ToViewPnt).
#pragma once

#include <cmath>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Geometry/BBox2D.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

class Viewport {
public:
    Viewport() = default;
    Viewport(const Viewport&) = delete;
    Viewport& operator=(const Viewport&) = delete;
    virtual ~Viewport() = default;

    // The divisions per knot span with which curves are drawn.
    virtual int SpanDiv() const { return 8; }
    // The decimal digits of drawn values.
    virtual int ValPrecision() const { return 2; }

    // The scene size of one pixel; a view that was never set up has none.
    double PixSize() const
    {
        ASRT(m_pix_size != 0);
        return m_pix_size;
    }
    // The view kind: 0 to 5 axis views, 6 perspective, 7 isometric.
    e_PAxis Proj() const { return m_proj; }
    // The view frame; its third axis points out of the screen.
    const CSys<double>& ViewCs() const { return m_view_cs; }
    // The buffer the label code formats values into, reused between labels.
    DynamicString<char>& TextM() { return m_text; }

    // The ray as drawing places it in this view.
    virtual void ProjectSeg(BRay<double>& out, const BRay<double>& ray) const = 0;
    // One scene line from a to b; the colour value is the viewport's own.
    virtual void DrawLine(const Vec3<double>& a, const Vec3<double>& b, int colour) = 0;
    // A point marker of size pixels.
    virtual void DrawPnt(const Vec3<double>& p, int size, int colour) = 0;
    // A text at a scene point, anchored at its lower left corner (anchor 8 of ec_Cage9).
    virtual void DrawText(const Vec3<double>& p, const char* text, int colour) = 0;
    // A point marker of size every step pixels from p towards q, the first
    // at p, stopping before the distance reaches |pq|; nothing when p and q
    // fall on one pixel. Pixels are scene lengths of PixSize here; a host
    // view measures them on its screen.
    virtual void DrawDottedLine(const Vec3<double>& p, const Vec3<double>& q, int step, int size, int colour)
    {
        ASRT(step>0);
        const Vec3<double> d = q - p;
        const double pixels = d.Length() / PixSize();
        if (pixels < 1)
            return;
        for (int i = 0; double(i) * step < pixels; i++)
            DrawPnt(p + d * (double(i) * step / pixels), size, colour);
    }
    // A text pixels above p along the view frame's second axis, so that it
    // does not cover a marker drawn at p.
    void DrawTextAbove(const Vec3<double>& p, int pixels, const char* text, int colour)
    {
        DrawText(p + m_view_cs.m_j * (PixSize() * pixels), text, colour);
    }

    // Pixel drawing, in the host's pixel frame (y grows downwards).
    virtual void DrawLine2D(const Vec2<int>& a, const Vec2<int>& b, int colour) = 0;
    virtual void DrawPnt2D(const Vec2<int>& p, int size, int colour) = 0;
    // Two lines through p along the unit x and y axes of cs, each reaching
    // length pixels to both sides.
    virtual void DrawCsCross(const Vec3<double>& p, int length, const CSys<double>& cs, int colour);
    // The pixel box exists only in a host view; BoxPixM asks for it.
    virtual bool IsBoxPix() const { return false; }
    const BBox2D<int>& BoxPixM() const
    {
        ASRT(IsBoxPix());
        return m_box_pix;
    }

    // A scene point in view-plane coordinates (scene units): by the axis
    // table in axis views, through the camera in perspective, along the
    // view's third axis in the other parallel view.
    Vec2<double> WorldToView(const Vec3<double>& p) const;
    // Truncated pixel steps; with an active view box centred in it, y down.
    Vec2<int> ViewToPix(const Vec2<double>& v) const;
    Vec2<int> WorldToPix(const Vec3<double>& p) const { return ViewToPix(WorldToView(p)); }
    // 1 when the plane of cs (normal its third axis) is seen face-on, 0
    // edge-on, 2 otherwise and always in perspective and parallel views.
    int PlaneView(const CSys<double>& cs) const;
    bool IsPlaneFaceOn(const CSys<double>& cs) const { return PlaneView(cs) == 1; }
    bool IsPlaneEdgeOn(const CSys<double>& cs) const { return PlaneView(cs) == 0; }
    // A cross of two pixel lines of half size a around p's pixel.
    void DrawCross(const Vec3<double>& p, int a, int colour);
    // The line through a and b continued 1000 pixels beyond each end.
    void DrawLineExtended(const Vec3<double>& a, const Vec3<double>& b, int colour);

protected:
    double m_pix_size = 0;
    e_PAxis m_proj;
    CSys<double> m_view_cs;
    DynamicString<char> m_text;
    // Origin the camera position, direction the viewing direction.
    BRay<double> m_cam_ray;
    // The visible rectangle of the view plane (scene units) and in pixels.
    BBox2D<double> m_box;
    BBox2D<int> m_box_pix;
};

// A point of double or float geometry as the viewport takes it.
template <class T>
Vec3<double> ToViewPnt(const Vec3<T>& p)
{
    return Vec3<double>(double(p.x), double(p.y), double(p.z));
}
