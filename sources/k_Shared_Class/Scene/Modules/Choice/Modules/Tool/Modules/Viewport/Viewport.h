// Viewport: the view the tools and the curve drawing work through. The host
// adapter implements the drawing calls and keeps the view state (pixel size,
// projection kind, view frame) current; the geometry code sees only these
// operations. There is one interface, over double: float geometry converts
// its points at the call (ToViewPnt).
#pragma once

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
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

protected:
    double m_pix_size = 0;
    e_PAxis m_proj;
    CSys<double> m_view_cs;
    DynamicString<char> m_text;
};

// A point of double or float geometry as the viewport takes it.
template <class T>
Vec3<double> ToViewPnt(const Vec3<T>& p)
{
    return Vec3<double>(double(p.x), double(p.y), double(p.z));
}
