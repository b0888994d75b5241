// C4dViewport: the core's view over one host view. Setup reads the host view
// (its camera matrix, projection code, pixel size at the reference point's
// depth and pixel frame) into the core's projection kind, camera ray, view
// frame and boxes; the drawing primitives become host pen, matrix, line,
// handle and textured-quad calls on that view.
//
// The host's drawing matrix is set only when it changes: world primitives
// need the world matrix, texts the screen matrix; the state starts
// undetermined, so the first primitive always sets its matrix. Pixel lines
// and points are screen calls that leave the host in screen space.
//
// The pen too is set only when its colour changes: a run of primitives in one
// colour (a polygon's outline) sets it once. Setup forgets it, since a new
// view or draw pass may start with another pen.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

class BaseDraw;

class C4dViewport : public Viewport {
public:
    // The drawing-matrix state.
    static constexpr int kMatrixUnknown = -1;
    static constexpr int kMatrixWorld = 0;
    static constexpr int kMatrixScreen = 1;

    C4dViewport() = default;
    ~C4dViewport() override = default;

    void DrawLine(const Vec3<double>& a, const Vec3<double>& b, int colour) override;
    void DrawPnt(const Vec3<double>& p, int size, int colour) override;
    int CurveSegCount(const BaseSegment<double>*) const override { return 8; }
    int ValPrecision() const override { return 2; }
    int HostPrecision() const override { return 2; }
    bool CalcPixSizeAt(double& out, const Vec3<double>& p) const override;
    bool IsBoxPix() const override { return true; }
    bool IsBox() const override { return true; }
    void DrawLine2D(const Vec2<int>& a, const Vec2<int>& b, int colour) override;
    void DrawPnt2D(const Vec2<int>& p, int size, int colour) override;
    void DrawText2D(const Vec2<int>& p, const char* text, int colour, int anchor) override;

    // Fills the view from the host view bd, measuring at the reference point
    // (the edited object's position, or the world origin).
    void Setup(BaseDraw* bd, const Vec3<double>& ref);

    BaseDraw* HostView() const { return m_bd; }
    int MatrixState() const { return m_matrix; }

    // The host pen colour (components 0..1) and the text colour (0..255) of
    // a colour code.
    static Vec3<double> PenColour(int colour);
    static Vec3<double> TextColour(int colour);
    // The kind of a host projection code and camera direction.
    static int KindOf(int projection, const Vec3<double>& look);
    // The top left of a w × h text box whose anchor point lies at p.
    static Vec2<int> AnchorCorner(const Vec2<int>& p, int w, int h, int anchor);

private:
    void SetPen(int colour);
    void WorldMatrix();
    void ScreenMatrix();

    BaseDraw* m_bd = nullptr;
    int m_matrix = kMatrixUnknown;
    // The host pen as this object last set it on m_bd.
    bool m_pen_known = false;
    Vec3<double> m_pen;
};
