// A viewport for tests: it records every call of the host's drawing slots
// with its arguments and lets the test set the view state; everything else
// (projection, texts, dotted lines, crosses) is the core view's own.
#pragma once

#include <string>
#include <vector>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

namespace orbak_testing {

class RecordingViewport : public Viewport {
public:
    struct Line {
        Vec3<double> a, b;
        int colour;
    };
    struct Pnt {
        Vec3<double> p;
        int size, colour;
    };

    std::vector<Line> lines;
    std::vector<Pnt> pnts;
    struct Line2D {
        Vec2<int> a, b;
        int colour;
    };
    struct Pnt2D {
        Vec2<int> p;
        int size, colour;
    };
    // A text at its pixel with its ec_Cage9 anchor.
    struct Text {
        Vec2<int> p;
        std::string text;
        int colour, anchor;
    };
    std::vector<Line2D> lines2d;
    std::vector<Pnt2D> pnts2d;
    std::vector<Text> texts;
    bool box_pix = false;
    int span_div = 8;
    int val_precision = 2;

    // A perspective view of pixel size 1 in the world frame.
    RecordingViewport()
    {
        m_pix_size = 1;
        m_proj = e_PAxis(6);
        m_view_cs.SetIdentity();
    }

    void SetPixSize(double s) { m_pix_size = s; }
    void SetProj(e_PAxis proj) { m_proj = proj; }
    void SetViewCs(const CSys<double>& cs) { m_view_cs = cs; }
    void SetCameraRay(const BRay<double>& ray) { m_cam_ray = ray; }
    // The visible view-plane rectangle (scene units); inactive by default.
    void SetViewBox(const BBox2D<double>& box) { m_box = box; }
    // A top view (along -z of the world frame) of pixel size pix showing box.
    void SetTopView(double pix, const BBox2D<double>& box)
    {
        SetProj(e_PAxis(2));
        m_view_cs.SetIdentity();
        SetPixSize(pix);
        SetViewBox(box);
    }
    // A host view's pixel box: IsBoxPix answers true from here on.
    void SetPixBox(const BBox2D<int>& box)
    {
        m_box_pix = box;
        box_pix = true;
    }
    void Clear()
    {
        lines.clear();
        pnts.clear();
        texts.clear();
        lines2d.clear();
        pnts2d.clear();
    }

    int CurveSegCount(const BaseSegment<double>*) const override { return span_div; }
    int ValPrecision() const override { return val_precision; }

    void DrawLine(const Vec3<double>& a, const Vec3<double>& b, int colour) override
    {
        lines.push_back({a, b, colour});
    }
    void DrawPnt(const Vec3<double>& p, int size, int colour) override { pnts.push_back({p, size, colour}); }
    void DrawLine2D(const Vec2<int>& a, const Vec2<int>& b, int colour) override
    {
        lines2d.push_back({a, b, colour});
    }
    void DrawPnt2D(const Vec2<int>& p, int size, int colour) override { pnts2d.push_back({p, size, colour}); }
    void DrawText2D(const Vec2<int>& p, const char* text, int colour, int anchor) override
    {
        texts.push_back({p, text, colour, anchor});
    }
    // The view's own pixel size wherever the point lies.
    bool CalcPixSizeAt(double& out, const Vec3<double>&) const override
    {
        out = m_pix_size;
        return true;
    }
    bool IsBoxPix() const override { return box_pix; }
    // The view box exists once it was set.
    bool IsBox() const override { return m_box.active; }
};

} // namespace orbak_testing
