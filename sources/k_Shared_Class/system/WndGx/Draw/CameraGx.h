// CameraGx: a look-at view and an orthographic or perspective projection.
// Matrices are column-major (Mat4); the view-projection is projection x view.
// Eye and target have no default: the first SetPerspective or SetOrtho sets
// them. Abstract.
#pragma once

#include "_KTL_/Geometry/Vec.h"
#include "system/WndGx/Draw/SelfMasterGx.h"
#include "system/WndGx/Draw/VertexGx.h"

class CameraGx {
    GX_SELF_MASTER(CameraGx)

    CameraGx() { GX_ATTACH_SELF_MASTER(); }
    CameraGx(const CameraGx&) = delete;
    CameraGx& operator=(const CameraGx&) = delete;
    virtual ~CameraGx() = 0;

    static CameraGx* New();

    virtual void Update() = 0;
    // The view-projection applied to (p, 1); no division by w.
    virtual void Project(Vec3<float>& out, const Vec3<float>& p) const = 0;
    // Both store up as the unit vector ((target - eye) x up) x (target - eye),
    // zero when that is zero, and update the matrices.
    virtual void SetPerspective(const Vec3<float>& eye, const Vec3<float>& target, const Vec3<float>& up,
                                float near, float far, float fov_x, float fov_y) = 0;
    virtual void SetOrtho(const Vec3<float>& eye, const Vec3<float>& target, const Vec3<float>& up, float near,
                          float far, float width, float height) = 0;

    Mat4<float> m_view;
    Mat4<float> m_proj;
    Mat4<float> m_viewproj;
    bool m_ortho = false;
    Vec3<float> m_eye;
    Vec3<float> m_target;
    Vec3<float> m_up{0, 0, 1};
    float m_near = 0.1f;
    float m_far = 1000.0f;
    // The float with the bits 0x3FC90E55, a little below pi/2.
    float m_fov_x = 1.5707499f;
    float m_fov_y = 1.5707499f;
    // Half-extents of the orthographic view.
    float m_width = 1.0f;
    float m_height = 1.0f;
};

// Pure, yet defined: every derived destructor runs it.
inline CameraGx::~CameraGx() {}
