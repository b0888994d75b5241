// SfCameraGx: the software camera; the matrices are computed in float.
#pragma once

#include "system/WndGx/Draw/CameraGx.h"

class SfCameraGx : public CameraGx {
public:
    ~SfCameraGx() override {}

    void Update() override;
    void Project(Vec3<float>& out, const Vec3<float>& p) const override;
    void SetPerspective(const Vec3<float>& eye, const Vec3<float>& target, const Vec3<float>& up, float near,
                        float far, float fov_x, float fov_y) override;
    void SetOrtho(const Vec3<float>& eye, const Vec3<float>& target, const Vec3<float>& up, float near, float far,
                  float width, float height) override;

    // The view matrix looking from eye at target with up; degenerate axes
    // are zero.
    static Mat4<float> LookAt(const Vec3<float>& eye, const Vec3<float>& target, const Vec3<float>& up);

private:
    void SetView(const Vec3<float>& eye, const Vec3<float>& target, const Vec3<float>& up, float near, float far);
};
