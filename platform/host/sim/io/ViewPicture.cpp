#include "platform/host/sim/io/ViewPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>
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
    // Paints rgba (its memory kept when it has the picture's size) with the
    // background.
    explicit Canvas(std::vector<std::uint8_t>& rgba) : m_rgba(rgba)
    {
        m_rgba.resize(std::size_t(ViewPicture::kWidth) * ViewPicture::kHeight * 4);
        const std::uint32_t background = Word(ViewPicture::kBackground);
        for (std::size_t i = 0; i < m_rgba.size(); i += 4)
            std::memcpy(m_rgba.data() + i, &background, 4);
    }

    void Segment(const ViewCamera& camera, Vec a, Vec b, const std::array<std::uint8_t, 4>& colour = ViewPicture::kLine)
    {
        // The part before the near plane: a point behind the eye would
        // project mirrored, or in a parallel view show what lies behind it.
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
        if (!m_depth.empty()) {
            // The depth test needs each pixel's depth: the segment's own
            // points, at the pixels' parameters along it.
            ScreenSegment(ax, ay, bx, by, colour, [&](double t) { return camera.Depth(Lerp(a, b, DepthParameter(camera, a, b, t))); });
            return;
        }
        ScreenSegment(ax, ay, bx, by, colour, nullptr);
    }

    // The picture segment from (ax, ay) to (bx, by), clipped to the picture;
    // with depth_at (of the parameter along the whole segment) only where
    // no nearer face covers it.
    template <class DepthAt>
    void ScreenSegment(double ax, double ay, double bx, double by, const std::array<std::uint8_t, 4>& colour, const DepthAt& depth_at)
    {
        const double ox = ax, oy = ay, length2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
        constexpr double w = ViewPicture::kWidth - 1, h = ViewPicture::kHeight - 1;
        if (ax >= 0 && ax <= w && ay >= 0 && ay <= h && bx >= 0 && bx <= w && by >= 0 && by <= h) {
            // Inside the picture the clip keeps the whole segment: its end as
            // the clip computes it.
            bx = ax + (bx - ax), by = ay + (by - ay);
        } else if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by) ||
                   !ClipToPicture(ax, ay, bx, by, w, h)) {
            return;
        }
        const int x0 = Pixel(ax, ViewPicture::kWidth), y0 = Pixel(ay, ViewPicture::kHeight);
        const int x1 = Pixel(bx, ViewPicture::kWidth), y1 = Pixel(by, ViewPicture::kHeight);
        if constexpr (std::is_same_v<DepthAt, std::nullptr_t>) {
            // Held in locals, so that no store of a pixel makes the loop
            // read the picture's address or the colour again.
            std::uint8_t* const data = m_rgba.data();
            const std::uint32_t word = Word(colour);
            Line(x0, y0, x1, y1, [data, word](int x, int y) {
                std::memcpy(data + (std::size_t(y) * ViewPicture::kWidth + std::size_t(x)) * 4, &word, 4);
            });
        } else {
            const double sx = bx - ox, sy = by - oy;
            Line(x0, y0, x1, y1, [&](int x, int y) {
                const double t = length2 > 0 ? std::clamp(((x - ox) * sx + (y - oy) * sy) / length2, 0.0, 1.0) : 0;
                const double depth = depth_at(t);
                const std::size_t at = std::size_t(y) * ViewPicture::kWidth + std::size_t(x);
                if (depth > m_depth[at] + (m_relative ? m_tolerance * depth : m_tolerance))
                    return;
                Set(x, y, colour);
            });
        }
    }

    // Faces: the triangle a, b, c in z-buffer, one colour.
    void Triangle(const ViewCamera& camera, const Vec& a, const Vec& b, const Vec& c, const std::array<std::uint8_t, 4>& colour)
    {
        const Vec p[3] = {a, b, c};
        double x[3], y[3], w[3];
        for (int i = 0; i < 3; i++) {
            const double depth = camera.Depth(p[i]);
            // Perspective drops a triangle reaching before the near plane; in
            // a parallel view the pixels before it are left out below.
            if (!camera.parallel && depth < camera.near)
                return;
            Project(camera, p[i], x[i], y[i]);
            // Perspective: 1 / depth is linear over the picture.
            w[i] = camera.parallel ? depth : 1 / depth;
        }
        const double area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
        if (!std::isfinite(area) || area == 0)
            return;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({x[0], x[1], x[2]}))));
        const int x1 = std::min(ViewPicture::kWidth - 1, static_cast<int>(std::ceil(std::max({x[0], x[1], x[2]}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({y[0], y[1], y[2]}))));
        const int y1 = std::min(ViewPicture::kHeight - 1, static_cast<int>(std::ceil(std::max({y[0], y[1], y[2]}))));
        // A long thin triangle (a finely divided cap's) has a box far larger
        // than its pixels: each row is tested only around where the triangle
        // crosses it. Where rounding could let the test pass farther off (a
        // corner far outside the picture, an edge of almost no length) every
        // pixel of the box is tested.
        bool by_rows = true;
        for (int i = 0; i < 3; i++) {
            const int j = (i + 1) % 3;
            by_rows = by_rows && std::fabs(x[i]) <= kRowCoordinate && std::fabs(y[i]) <= kRowCoordinate &&
                      std::hypot(x[j] - x[i], y[j] - y[i]) >= kRowEdge;
        }
        const RowEdges edges(x, y);
        for (int py = y0; py <= y1; py++) {
            int from = x0, to = x1;
            if (by_rows && !RowSpan(edges, py, from, to))
                continue;
            for (int px = std::max(x0, from); px <= std::min(x1, to); px++) {
                const double l0 = ((x[1] - px) * (y[2] - py) - (x[2] - px) * (y[1] - py)) / area;
                const double l1 = ((x[2] - px) * (y[0] - py) - (x[0] - px) * (y[2] - py)) / area;
                const double l2 = 1 - l0 - l1;
                if (l0 < 0 || l1 < 0 || l2 < 0)
                    continue;
                const double v = l0 * w[0] + l1 * w[1] + l2 * w[2];
                const double depth = camera.parallel ? v : 1 / v;
                if (camera.parallel && depth < camera.near)
                    continue;
                const std::size_t at = std::size_t(py) * ViewPicture::kWidth + std::size_t(px);
                if (depth < m_depth[at]) {
                    m_depth[at] = depth;
                    Set(px, py, colour);
                }
            }
        }
    }

    // From here on lines are tested against the faces' depths.
    // tolerance: a length, or in a perspective view a fraction of the depth.
    void UseDepth(double tolerance, bool relative)
    {
        m_relative = relative;
        m_depth.assign(std::size_t(ViewPicture::kWidth) * ViewPicture::kHeight, std::numeric_limits<double>::infinity());
        m_tolerance = tolerance;
    }
    void EndDepth() { m_depth.clear(); }

    void Square(double cx, double cy, int half, const std::array<std::uint8_t, 4>& colour)
    {
        if (!std::isfinite(cx) || !std::isfinite(cy) || std::abs(cx) > 1e6 || std::abs(cy) > 1e6)
            return;
        const int x = static_cast<int>(std::lround(cx)), y = static_cast<int>(std::lround(cy));
        for (int py = std::max(0, y - half); py <= std::min(ViewPicture::kHeight - 1, y + half); py++)
            for (int px = std::max(0, x - half); px <= std::min(ViewPicture::kWidth - 1, x + half); px++)
                Set(px, py, colour);
    }

    void Blit(const ViewOverlay::Texture& t)
    {
        const double bw = t.x1 - t.x0, bh = t.y1 - t.y0;
        if (t.w <= 0 || t.h <= 0 || t.rgba.size() < std::size_t(t.w) * std::size_t(t.h) * 4 || !(bw > 0) || !(bh > 0))
            return;
        const int x0 = std::max(0, static_cast<int>(std::ceil(std::min(t.x0, 1e6)))), y0 = std::max(0, static_cast<int>(std::ceil(std::min(t.y0, 1e6))));
        const int x1 = std::min(ViewPicture::kWidth, static_cast<int>(std::ceil(std::max(t.x1, -1e6))));
        const int y1 = std::min(ViewPicture::kHeight, static_cast<int>(std::ceil(std::max(t.y1, -1e6))));
        for (int py = y0; py < y1; py++)
            for (int px = x0; px < x1; px++) {
                const int u = std::clamp(static_cast<int>((px - t.x0) / bw * t.w), 0, t.w - 1);
                const int v = std::clamp(static_cast<int>((py - t.y0) / bh * t.h), 0, t.h - 1);
                const std::uint8_t* src = t.rgba.data() + (std::size_t(v) * std::size_t(t.w) + std::size_t(u)) * 4;
                std::uint8_t* dst = m_rgba.data() + (std::size_t(py) * ViewPicture::kWidth + std::size_t(px)) * 4;
                for (int k = 0; k < 3; k++)
                    dst[k] = static_cast<std::uint8_t>((src[k] * src[3] + dst[k] * (255 - src[3]) + 127) / 255);
            }
    }

    // The parameter along the world segment a-b of the point that shows at
    // the picture parameter t: the same in a parallel view, through the
    // depths' reciprocals in a perspective one.
    static double DepthParameter(const ViewCamera& camera, const Vec& a, const Vec& b, double t)
    {
        if (camera.parallel)
            return t;
        const double za = camera.Depth(a), zb = camera.Depth(b);
        const double wa = 1 / std::max(za, camera.near), wb = 1 / std::max(zb, camera.near);
        const double w = wa + (wb - wa) * t;
        return w > 0 ? std::clamp(t * wb / w, 0.0, 1.0) : t;
    }

    // As ViewCamera::Project, for a point at least at the near plane but for
    // the rounding of the clip.
    static void Project(const ViewCamera& camera, const Vec& p, double& x, double& y)
    {
        const Vec d = Sub(p, camera.eye);
        const double per_unit = camera.parallel ? 1 / camera.scale : camera.focal / std::max(Dot(d, camera.forward), camera.near);
        x = ViewPicture::kWidth / 2.0 + per_unit * Dot(d, camera.right);
        y = ViewPicture::kHeight / 2.0 - per_unit * Dot(d, camera.up);
    }

private:
    // Within these sizes (in pixels) the triangle test's rounding moves its
    // answer by less than a hundredth of a pixel; kRowMargin is well beyond.
    static constexpr double kRowCoordinate = 4096;
    static constexpr double kRowEdge = 1e-5;
    static constexpr double kRowMargin = 1.0 / 16;

    // The rows of a triangle's edges: where each runs, and its x over y.
    struct RowEdges {
        double x[3], y0[3], ylo[3], yhi[3], dx[3], inv[3];
        bool level[3];
        RowEdges(const double* x_, const double* y_)
        {
            for (int i = 0; i < 3; i++) {
                const int j = (i + 1) % 3;
                x[i] = x_[i];
                y0[i] = y_[i];
                ylo[i] = std::min(y_[i], y_[j]);
                yhi[i] = std::max(y_[i], y_[j]);
                dx[i] = x_[j] - x_[i];
                level[i] = y_[j] == y_[i];
                inv[i] = level[i] ? 0 : 1 / (y_[j] - y_[i]);
            }
        }
    };

    // The columns [from, to] of row py near the triangle: those of the part
    // of it within the margin of the row, the margin wider on both sides;
    // false when none of it is.
    static bool RowSpan(const RowEdges& e, int py, int& from, int& to)
    {
        const double lo = py - kRowMargin, hi = py + kRowMargin;
        double min = std::numeric_limits<double>::infinity(), max = -min;
        for (int i = 0; i < 3; i++) {
            if (e.yhi[i] < lo || e.ylo[i] > hi)
                continue;
            double t0 = 0, t1 = 1;
            if (!e.level[i]) {
                t0 = std::clamp((lo - e.y0[i]) * e.inv[i], 0.0, 1.0);
                t1 = std::clamp((hi - e.y0[i]) * e.inv[i], 0.0, 1.0);
            }
            const double a = e.x[i] + t0 * e.dx[i], b = e.x[i] + t1 * e.dx[i];
            min = std::min(min, std::min(a, b));
            max = std::max(max, std::max(a, b));
        }
        if (!(min <= max))
            return false;
        from = static_cast<int>(std::floor(min - kRowMargin));
        to = static_cast<int>(std::ceil(max + kRowMargin));
        return true;
    }

    // The pixel column or row of a coordinate in [0, size - 1]: pixels are
    // centred on whole coordinates, so the picture's centre is a pixel.
    // v is finite and within a pixel of the picture: rounded half away from
    // zero as std::lround would (v less its whole part is exact), inline.
    static int Pixel(double v, int size)
    {
        const int whole = static_cast<int>(v);
        const double part = v - whole;
        const int rounded = whole + (part >= 0.5 ? 1 : part <= -0.5 ? -1 : 0);
        return std::clamp(rounded, 0, size - 1);
    }

    // Bresenham, a step a pixel along the longer axis (the pixels of the
    // error term over both axes, dx - dy, that a line always had): every
    // pixel lies between the end points, so in the picture.
    template <class Plot>
    static void Line(int x0, int y0, int x1, int y1, const Plot& plot)
    {
        const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int error = dx - dy;
        if (dx >= dy) {
            for (int i = 0; i <= dx; i++, x0 += sx) {
                plot(x0, y0);
                const bool minor = 2 * error <= dx;
                error -= dy;
                if (minor)
                    error += dx, y0 += sy;
            }
            return;
        }
        for (int i = 0; i <= dy; i++, y0 += sy) {
            plot(x0, y0);
            const bool minor = 2 * error >= -dy;
            error += dx;
            if (minor)
                error -= dy, x0 += sx;
        }
    }
    static std::uint32_t Word(const std::array<std::uint8_t, 4>& colour)
    {
        std::uint32_t word;
        std::memcpy(&word, colour.data(), 4);
        return word;
    }
    void Set(int x, int y, const std::array<std::uint8_t, 4>& colour)
    {
        const std::size_t at = (std::size_t(y) * ViewPicture::kWidth + std::size_t(x)) * 4;
        std::memcpy(m_rgba.data() + at, colour.data(), 4);
    }

    std::vector<std::uint8_t>& m_rgba;
    std::vector<double> m_depth;
    double m_tolerance = 0;
    bool m_relative = false;
};

// The visible edges of every object.
void DrawEdges(std::span<const ViewObject> objects, const ViewCamera& camera, const std::array<std::uint8_t, 4>& colour, Canvas& canvas)
{
    for (const ViewObject& object : objects)
        for (std::int32_t j = 0; j < object.polygon_count; j++) {
            const std::int32_t* polygon = object.polygons + std::size_t(j) * 4;
            const bool triangle = polygon[2] == polygon[3];
            for (int k = 0; k < 4; k++) {
                if ((triangle && k == 2) || (object.hidden != nullptr && object.hidden[std::size_t(j) * 4 + std::size_t(k)] != 0))
                    continue;
                canvas.Segment(camera, PointOf(object, polygon[k]), PointOf(object, polygon[(k + 1) % 4]), colour);
            }
        }
}

} // namespace

bool ViewCamera::Project(const Vec& p, double& x, double& y) const
{
    if (Depth(p) < near)
        return false;
    Canvas::Project(*this, p, x, y);
    return true;
}

double ViewCamera::Depth(const Vec& p) const
{
    return Dot(Sub(p, eye), forward);
}

Vec ViewCamera::Unproject(double x, double y, double depth) const
{
    const double size = PixelSize(depth);
    const double sx = (x - ViewPicture::kWidth / 2.0) * size, sy = (ViewPicture::kHeight / 2.0 - y) * size;
    return {eye[0] + forward[0] * depth + right[0] * sx + up[0] * sy, eye[1] + forward[1] * depth + right[1] * sx + up[1] * sy,
            eye[2] + forward[2] * depth + right[2] * sx + up[2] * sy};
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
    Canvas canvas(rgba);
    DrawEdges(objects, camera, ViewPicture::kLine, canvas);
    return true;
}

std::array<std::uint8_t, 3> ViewPicture::FaceColour(const std::array<std::uint8_t, 3>& colour, const Vec& n, const Vec& ray)
{
    const double facing = -Dot(n, ray);
    if (!(facing > 0))
        return {kBackFace[0], kBackFace[1], kBackFace[2]};
    // Some light however steep the face, so that a face edge-on still shows.
    const double light = 0.35 + 0.65 * std::min(facing, 1.0);
    return {static_cast<std::uint8_t>(std::lround(colour[0] * light)), static_cast<std::uint8_t>(std::lround(colour[1] * light)),
            static_cast<std::uint8_t>(std::lround(colour[2] * light))};
}

bool ViewPicture::DrawScene(std::span<const ViewObject> objects, const ViewCamera& camera, const ViewOverlay& overlay,
                            std::vector<std::uint8_t>& rgba)
{
    for (const ViewObject& object : objects)
        if (!IsValid(object))
            return false;
    Canvas canvas(rgba);
    // Two pixels' depth: an edge lies on its own faces, whatever rounding the
    // faces' raster had. Without faces there is nothing to test against.
    const bool faces = std::any_of(objects.begin(), objects.end(), [](const ViewObject& o) { return o.polygon_count > 0; });
    if (faces)
        canvas.UseDepth(camera.parallel ? 2 * camera.scale : 2 / camera.focal, !camera.parallel);
    for (const ViewObject& object : objects)
        for (std::int32_t j = 0; j < object.polygon_count; j++) {
            const std::int32_t* polygon = object.polygons + std::size_t(j) * 4;
            const int corners = polygon[2] == polygon[3] ? 3 : 4;
            Vec n = {0, 0, 0}, centre = {0, 0, 0};
            for (int k = 0; k < corners; k++) {
                const Vec p = PointOf(object, polygon[k]), q = PointOf(object, polygon[(k + 1) % corners]);
                // Newell's normal: the plain cross product of the corners in order.
                n = {n[0] + (p[1] - q[1]) * (p[2] + q[2]), n[1] + (p[2] - q[2]) * (p[0] + q[0]), n[2] + (p[0] - q[0]) * (p[1] + q[1])};
                centre = {centre[0] + p[0] / corners, centre[1] + p[1] / corners, centre[2] + p[2] / corners};
            }
            if (!(Dot(n, n) > 0))
                continue;
            if (object.mirrored)
                n = {-n[0], -n[1], -n[2]};
            const Vec ray = camera.parallel ? camera.forward : Unit(Sub(centre, camera.eye));
            const auto lit = FaceColour(object.colour, Unit(n), ray);
            const std::array<std::uint8_t, 4> colour = {lit[0], lit[1], lit[2], 255};
            const Vec a = PointOf(object, polygon[0]);
            canvas.Triangle(camera, a, PointOf(object, polygon[1]), PointOf(object, polygon[2]), colour);
            if (corners == 4)
                canvas.Triangle(camera, a, PointOf(object, polygon[2]), PointOf(object, polygon[3]), colour);
        }
    DrawEdges(objects, camera, kEdge, canvas);
    canvas.EndDepth();
    for (const ViewOverlay::Texture& t : overlay.textures)
        canvas.Blit(t);
    auto rgba_of = [](const ViewOverlay::Colour& c) { return std::array<std::uint8_t, 4>{c[0], c[1], c[2], 255}; };
    for (const ViewOverlay::Line& line : overlay.lines) {
        if (line.screen)
            canvas.ScreenSegment(line.a[0], line.a[1], line.b[0], line.b[1], rgba_of(line.colour), nullptr);
        else
            canvas.Segment(camera, line.a, line.b, rgba_of(line.colour));
    }
    for (const ViewOverlay::Handle& handle : overlay.handles) {
        double x = handle.p[0], y = handle.p[1];
        if (handle.screen || camera.Project(handle.p, x, y))
            canvas.Square(x, y, handle.half, rgba_of(handle.colour));
    }
    return true;
}

bool ViewPicture::WriteScene(const std::string& path, std::span<const ViewObject> objects, const ViewCamera& camera, const ViewOverlay& overlay)
{
    std::vector<std::uint8_t> rgba;
    return DrawScene(objects, camera, overlay, rgba) && PngFile::Write(path, kWidth, kHeight, rgba.data(), std::size_t(kWidth) * 4);
}

bool ViewPicture::Write(const std::string& path, std::span<const ViewObject> objects)
{
    std::vector<std::uint8_t> rgba;
    return Draw(objects, DefaultCamera(objects), rgba) &&
           PngFile::Write(path, kWidth, kHeight, rgba.data(), std::size_t(kWidth) * 4);
}

} // namespace orbak_host
