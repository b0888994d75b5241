#include "platform/host/sim/io/ViewPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/host/sim/io/PngFile.h"
#include "platform/host/sim/io/PolygonArrays.h"

namespace orbak_host {

namespace {

using Vec = ViewCamera::Vec;

Vec Sub(const Vec& a, const Vec& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec Lerp(const Vec& a, const Vec& b, double t)
{
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}
double Dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
// The plain cross product: with x right and y up, up × forward is the
// picture's right in the host's left-handed frame.
Vec Cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec Unit(const Vec& a)
{
    const double length = std::sqrt(Dot(a, a));
    return {a[0] / length, a[1] / length, a[2] / length};
}

Vec PointOf(const ViewObject& object, std::int32_t index)
{
    const double* p = object.points + std::size_t(index) * 3;
    return {p[0], p[1], p[2]};
}

bool IsValid(const ViewObject& object)
{
    return ArePolygonArraysValid(object.points, object.point_count, object.polygons, object.polygon_count);
}

// Liang-Barsky: the part of the segment a-b inside [0, w] × [0, h].
bool ClipToPicture(double& ax, double& ay, double& bx, double& by, double w, double h)
{
    const double dx = bx - ax, dy = by - ay;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax, w - ax, ay, h - ay};
    for (int i = 0; i < 4; i++) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    bx = ax + dx * t1, by = ay + dy * t1;
    ax = ax + dx * t0, ay = ay + dy * t0;
    return true;
}

class Canvas {
public:
    explicit Canvas(std::vector<std::uint8_t>& rgba) : m_rgba(rgba)
    {
        m_rgba.resize(std::size_t(ViewPicture::kWidth) * ViewPicture::kHeight * 4);
        for (std::size_t i = 0; i < m_rgba.size(); i += 4)
            std::copy(ViewPicture::kBackground.begin(), ViewPicture::kBackground.end(), m_rgba.begin() + std::ptrdiff_t(i));
    }

    void Segment(const ViewCamera& camera, Vec a, Vec b)
    {
        // The part before the near plane: a point behind the eye would
        // project mirrored.
        const double da = Dot(Sub(a, camera.eye), camera.forward) - camera.near;
        const double db = Dot(Sub(b, camera.eye), camera.forward) - camera.near;
        if (da < 0 && db < 0)
            return;
        if (da < 0)
            a = Lerp(a, b, da / (da - db));
        else if (db < 0)
            b = Lerp(b, a, db / (db - da));
        double ax, ay, bx, by;
        Project(camera, a, ax, ay);
        Project(camera, b, bx, by);
        if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by) ||
            !ClipToPicture(ax, ay, bx, by, ViewPicture::kWidth - 1, ViewPicture::kHeight - 1))
            return;
        Line(Pixel(ax, ViewPicture::kWidth), Pixel(ay, ViewPicture::kHeight), Pixel(bx, ViewPicture::kWidth),
             Pixel(by, ViewPicture::kHeight));
    }

    // As ViewCamera::Project, for a point at least at the near plane but for
    // the rounding of the clip.
    static void Project(const ViewCamera& camera, const Vec& p, double& x, double& y)
    {
        const Vec d = Sub(p, camera.eye);
        const double depth = std::max(Dot(d, camera.forward), camera.near);
        x = ViewPicture::kWidth / 2.0 + camera.focal * Dot(d, camera.right) / depth;
        y = ViewPicture::kHeight / 2.0 - camera.focal * Dot(d, camera.up) / depth;
    }

private:
    // The pixel column or row of a coordinate in [0, size - 1]: pixels are
    // centred on whole coordinates, so the picture's centre is a pixel.
    static int Pixel(double v, int size) { return std::clamp(static_cast<int>(std::lround(v)), 0, size - 1); }

    // Bresenham: every pixel lies between the end points, so in the picture.
    void Line(int x0, int y0, int x1, int y1)
    {
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            Set(x0, y0);
            if (x0 == x1 && y0 == y1)
                return;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x0 += sx;
            }
            if (twice <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }
    void Set(int x, int y)
    {
        const std::size_t at = (std::size_t(y) * ViewPicture::kWidth + std::size_t(x)) * 4;
        std::copy(ViewPicture::kLine.begin(), ViewPicture::kLine.end(), m_rgba.begin() + std::ptrdiff_t(at));
    }

    std::vector<std::uint8_t>& m_rgba;
};

} // namespace

bool ViewCamera::Project(const Vec& p, double& x, double& y) const
{
    if (Dot(Sub(p, eye), forward) < near)
        return false;
    Canvas::Project(*this, p, x, y);
    return true;
}

ViewCamera ViewPicture::DefaultCamera(std::span<const ViewObject> objects)
{
    Vec low = {1, 1, 1}, high = {-1, -1, -1};
    bool any = false;
    for (const ViewObject& object : objects)
        for (std::int32_t i = 0; i < object.point_count && object.points != nullptr; i++) {
            const Vec p = PointOf(object, i);
            for (std::size_t c = 0; c < 3; c++) {
                low[c] = any ? std::min(low[c], p[c]) : p[c];
                high[c] = any ? std::max(high[c], p[c]) : p[c];
            }
            any = true;
        }
    if (!any)
        low = {-1, -1, -1}, high = {1, 1, 1};
    const Vec centre = Lerp(low, high, 0.5);
    double radius = std::sqrt(Dot(Sub(high, low), Sub(high, low))) / 2;
    // A single point, or a scene too small to place a camera at a distance
    // its own size: a sphere of a unit about it.
    if (!(radius > 1e-9 * std::max(1.0, std::sqrt(Dot(centre, centre)))))
        radius = 1;
    constexpr double kPi = 3.14159265358979323846;
    const double half_fov = 22.5 * kPi / 180;
    const double round = 45 * kPi / 180, above = 30 * kPi / 180;
    const Vec towards_eye = {std::cos(above) * std::sin(round), std::sin(above), -std::cos(above) * std::cos(round)};
    ViewCamera camera;
    const double distance = radius / std::sin(half_fov);
    camera.eye = {centre[0] + towards_eye[0] * distance, centre[1] + towards_eye[1] * distance,
                  centre[2] + towards_eye[2] * distance};
    camera.forward = {-towards_eye[0], -towards_eye[1], -towards_eye[2]};
    camera.right = Unit(Cross({0, 1, 0}, camera.forward));
    camera.up = Cross(camera.forward, camera.right);
    camera.focal = 0.95 * (kHeight / 2.0) / std::tan(half_fov);
    camera.near = 1e-6 * distance;
    return camera;
}

bool ViewPicture::Draw(std::span<const ViewObject> objects, const ViewCamera& camera, std::vector<std::uint8_t>& rgba)
{
    for (const ViewObject& object : objects)
        if (!IsValid(object))
            return false;
    std::vector<std::uint8_t> pixels;
    Canvas canvas(pixels);
    for (const ViewObject& object : objects)
        for (std::int32_t j = 0; j < object.polygon_count; j++) {
            const std::int32_t* polygon = object.polygons + std::size_t(j) * 4;
            const bool triangle = polygon[2] == polygon[3];
            for (int k = 0; k < 4; k++) {
                if ((triangle && k == 2) || (object.hidden != nullptr && object.hidden[std::size_t(j) * 4 + std::size_t(k)] != 0))
                    continue;
                canvas.Segment(camera, PointOf(object, polygon[k]), PointOf(object, polygon[(k + 1) % 4]));
            }
        }
    rgba.swap(pixels);
    return true;
}

bool ViewPicture::Write(const std::string& path, std::span<const ViewObject> objects)
{
    std::vector<std::uint8_t> rgba;
    return Draw(objects, DefaultCamera(objects), rgba) &&
           PngFile::Write(path, kWidth, kHeight, rgba.data(), std::size_t(kWidth) * 4);
}

} // namespace orbak_host
