#include "system/WndGx/Draw/Soft_platf/SfCameraGx.h"

#include <cmath>

CameraGx* CameraGx::New()
{
    return new SfCameraGx;
}

Mat4<float> SfCameraGx::LookAt(const Vec3<float>& eye, const Vec3<float>& target, const Vec3<float>& up)
{
    Vec3<float> z = eye - target;
    z.Normalize();
    Vec3<float> x = up.Cross(z);
    x.Normalize();
    const Vec3<float> y = z.Cross(x);
    Mat4<float> view;
    view.m[0] = x.x, view.m[4] = x.y, view.m[8] = x.z;
    view.m[1] = y.x, view.m[5] = y.y, view.m[9] = y.z;
    view.m[2] = z.x, view.m[6] = z.y, view.m[10] = z.z;
    view.m[12] = -x.Dot(eye);
    view.m[13] = -y.Dot(eye);
    view.m[14] = -z.Dot(eye);
    view.m[3] = view.m[7] = view.m[11] = 0;
    view.m[15] = 1;
    return view;
}

void SfCameraGx::Update()
{
    m_view = LookAt(m_eye, m_target, m_up);
    Mat4<float> proj;
    for (float& e : proj.m)
        e = 0;
    if (m_ortho) {
        proj.m[0] = 1 / m_width;
        proj.m[5] = 1 / m_height;
        proj.m[10] = -2 / (m_far - m_near);
        proj.m[14] = -(m_far + m_near) / (m_far - m_near);
        proj.m[15] = 1;
    } else {
        proj.m[0] = 1 / std::tan(m_fov_x / 2);
        proj.m[5] = 1 / std::tan(m_fov_y / 2);
        proj.m[10] = -(m_near + m_far) / (m_far - m_near);
        proj.m[14] = -2 * m_near * m_far / (m_far - m_near);
        proj.m[11] = -1;
    }
    m_proj = proj;
    m_viewproj = m_proj * m_view;
}

void SfCameraGx::Project(Vec3<float>& out, const Vec3<float>& p) const
{
    float r[4];
    m_viewproj.Transform(p.x, p.y, p.z, 1, r);
    out = Vec3<float>(r[0], r[1], r[2]);
}

void SfCameraGx::SetView(const Vec3<float>& eye, const Vec3<float>& target, const Vec3<float>& up, float near,
                         float far)
{
    m_eye = eye;
    m_target = target;
    const Vec3<float> d = target - eye;
    Vec3<float> ortho_up = d.Cross(up).Cross(d);
    ortho_up.Normalize();
    m_up = ortho_up;
    m_near = near;
    m_far = far;
}

void SfCameraGx::SetPerspective(const Vec3<float>& eye, const Vec3<float>& target, const Vec3<float>& up, float near,
                                float far, float fov_x, float fov_y)
{
    m_ortho = false;
    SetView(eye, target, up, near, far);
    m_fov_x = fov_x;
    m_fov_y = fov_y;
    Update();
}

void SfCameraGx::SetOrtho(const Vec3<float>& eye, const Vec3<float>& target, const Vec3<float>& up, float near,
                          float far, float width, float height)
{
    m_ortho = true;
    SetView(eye, target, up, near, far);
    m_width = width;
    m_height = height;
    Update();
}
