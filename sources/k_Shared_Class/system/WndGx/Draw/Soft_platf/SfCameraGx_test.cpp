#include "system/WndGx/Draw/Soft_platf/SfCameraGx.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

namespace SfCameraGx_test {

namespace {

void ExpectNear(const Mat4<float>& mine, const glm::mat4& theirs, const char* what)
{
    const float* t = glm::value_ptr(theirs);
    for (int i = 0; i < 16; i++) {
        const double tolerance = 1e-6 * std::fmax(1.0, std::fabs(t[i]));
        EXPECT_NEAR(mine.m[i], t[i], tolerance) << what << " element " << i;
    }
}

glm::vec3 G(const Vec3<float>& v)
{
    return glm::vec3(v.x, v.y, v.z);
}

}  // namespace

TEST(SfCameraGx, DefaultsAreThoseOfTheDrawLayer)
{
    SfCameraGx camera;
    EXPECT_FALSE(camera.m_ortho);
    EXPECT_EQ(camera.m_up, Vec3<float>(0, 0, 1));
    uint32_t bits;
    std::memcpy(&bits, &camera.m_fov_x, 4);
    EXPECT_EQ(bits, 0x3FC90E55u);
    EXPECT_EQ(camera.m_near, 0.1f);
    EXPECT_EQ(camera.m_far, 1000.0f);
    EXPECT_EQ(camera.m_viewproj.m[5], 1.0f);
}

// The view and projections agree with GLM's lookAt, ortho and perspective.
TEST(SfCameraGx, MatricesAgreeWithGlm)
{
    const struct {
        Vec3<float> eye, target, up;
        float near, far;
    } views[] = {
        {{3, -4, 5}, {0, 0, 0}, {0, 0, 1}, 0.1f, 1000},
        {{0.5f, 2, -1}, {1, 1, 1}, {0, 1, 0.2f}, 1, 50},
        {{-10, 0, 0}, {0, 0, 0}, {0, 0, 1}, 0.25f, 20},
    };
    for (const auto& v : views) {
        SfCameraGx ortho;
        ortho.SetOrtho(v.eye, v.target, v.up, v.near, v.far, 2.5f, 1.5f);
        const glm::mat4 view = glm::lookAt(G(v.eye), G(v.target), G(v.up));
        ExpectNear(ortho.m_view, view, "view");
        ExpectNear(ortho.m_proj, glm::ortho(-2.5f, 2.5f, -1.5f, 1.5f, v.near, v.far), "ortho");
        ExpectNear(ortho.m_viewproj, glm::ortho(-2.5f, 2.5f, -1.5f, 1.5f, v.near, v.far) * view, "ortho view");

        SfCameraGx persp;
        const float fov_x = 1.2f, fov_y = 0.9f;
        persp.SetPerspective(v.eye, v.target, v.up, v.near, v.far, fov_x, fov_y);
        const glm::mat4 proj =
            glm::perspective(fov_y, std::tan(fov_x / 2) / std::tan(fov_y / 2), v.near, v.far);
        ExpectNear(persp.m_proj, proj, "perspective");
        ExpectNear(persp.m_viewproj, proj * view, "perspective view");

        const glm::vec4 p = proj * view * glm::vec4(1, 2, 3, 1);
        Vec3<float> out;
        persp.Project(out, Vec3<float>(1, 2, 3));
        EXPECT_NEAR(out.x, p.x, 1e-5 * std::fmax(1.0, std::fabs(p.x)));
        EXPECT_NEAR(out.z, p.z, 1e-5 * std::fmax(1.0, std::fabs(p.z)));
    }
}

TEST(SfCameraGx, UpBecomesTheUnitVectorNormalToTheViewDirection)
{
    SfCameraGx camera;
    camera.SetOrtho(Vec3<float>(0, 0, 0), Vec3<float>(0, 4, 0), Vec3<float>(0, 3, 2), 1, 10, 1, 1);
    EXPECT_NEAR(camera.m_up.x, 0, 1e-7);
    EXPECT_NEAR(camera.m_up.y, 0, 1e-7);
    EXPECT_NEAR(camera.m_up.z, 1, 1e-7);
    camera.SetOrtho(Vec3<float>(0, 0, 0), Vec3<float>(0, 4, 0), Vec3<float>(0, 1, 0), 1, 10, 1, 1);
    EXPECT_EQ(camera.m_up, Vec3<float>(0, 0, 0));
}

}  // namespace SfCameraGx_test
