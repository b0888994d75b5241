// The host's views and what a tool draws into them. A view (BaseView, drawn
// into as a BaseDraw) has a camera matrix whose v3 is the direction it looks
// in, a projection code and a frame of pixels, y growing downwards; a screen
// point is (x, y, depth), the depth measured along v3 from the camera. The
// pen, the drawing matrix and the primitives go into the view's next picture.
#pragma once

#include "platform/host/sdk/BaseList2D.h"

class BaseBitmap;

// Projection codes of GetProjection; any other code is an axonometric view.
enum : Int32 {
    CAMERA_PERSPECTIVE = 0,
    CAMERA_PARALLEL = 1,
    CAMERA_LEFT = 2,
    CAMERA_RIGHT = 3,
    CAMERA_FRONT = 4,
    CAMERA_BACK = 5,
    CAMERA_TOP = 6,
    CAMERA_BOTTOM = 7,
    CAMERA_AXONOMETRIC = 8,
};

// Passes of a draw: ObjectData::Draw's pass and ToolData::Draw's flags.
enum : Int32 {
    DRAWPASS_OBJECT = 0,
    DRAWPASS_HANDLES = 2,
    TOOLDRAWFLAGS_NONE = 0,
    TOOLDRAWFLAGS_HIGHLIGHT = 2,
};

class BaseView : public BaseList2D {
public:
    ORBAK_HOST_OBJECT(BaseView);

    // The pixel frame: left, top, right and bottom, as the host reports them.
    void GetFrame(Int32* left, Int32* top, Int32* right, Int32* bottom) const { OrbakHost().ViewGetFrame(this, left, top, right, bottom); }
    // The camera: off its position, v1 right, v2 up, v3 forward.
    Matrix GetMg() const { return OrbakHost().ViewGetMg(this); }
    Int32 GetProjection() const { return OrbakHost().ViewGetProjection(this); }
    // The world point of the screen point (x, y, depth).
    Vector SW(const Vector& screen) const { return OrbakHost().ViewSW(this, &screen); }
};

class BaseDraw : public BaseView {
public:
    ORBAK_HOST_OBJECT(BaseDraw);

    // Host call 376: with a of 1, the world length of one pixel at the depth.
    Float HostCall376(Float a, Float depth) const { return OrbakHost().DrawCall376(this, a, depth); }
    // Colour components in 0..1.
    void SetPen(const Vector& colour, Int32 flags = 0) { OrbakHost().DrawSetPen(this, &colour, flags); }
    // The drawing matrix: mg for op, the identity for no object (world space).
    void SetMatrix_Matrix(BaseObject* op, const Matrix& mg) { OrbakHost().DrawSetMatrixMatrix(this, op, &mg); }
    // Screen space: points are (x, y, depth) in pixels.
    void SetMatrix_Screen() { OrbakHost().DrawSetMatrixScreen(this); }
    void DrawLine(const Vector& a, const Vector& b, Int32 flags) { OrbakHost().DrawLine(this, &a, &b, flags); }
    // Handle types 0 to 3, from the smallest.
    void DrawHandle(const Vector& p, Int32 type, Int32 flags) { OrbakHost().DrawHandle(this, &p, type, flags); }
    void DrawLine2D(const Vector& a, const Vector& b) { OrbakHost().DrawLine2D(this, &a, &b); }
    void DrawHandle2D(const Vector& p, Int32 type = 0) { OrbakHost().DrawHandle2D(this, &p, type); }
    // The view call made with -1 before a texture is drawn.
    void HostCallBeforeTexture(Int32 value) { OrbakHost().DrawCallBeforeTexture(this, value); }
    // A textured polygon of count corners in the current matrix's space.
    void DrawTexture(const BaseBitmap* bitmap, const Vector* corners, const Vector* colours, const Vector* normals, const Vector* uvw,
                     Int32 count, Int32 alpha_mode, Int32 flags)
    {
        OrbakHost().DrawTexture(this, bitmap, corners, colours, normals, uvw, count, alpha_mode, flags);
    }
};

// The object's drawing help of ObjectData::Draw.
class BaseDrawHelp {
public:
    ORBAK_HOST_OBJECT(BaseDrawHelp);
};

// The thread a host call runs on.
class BaseThread {
public:
    ORBAK_HOST_OBJECT(BaseThread);
};
