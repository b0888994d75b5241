// The stand-in host's view pictures: the visible edges of polygon objects
// drawn as one-pixel lines, 640 × 480, through a perspective camera.
//
// The default camera is the one a host's perspective view starts with: it
// looks at the centre of the scene's bounding box from the front, right and
// above (in the host's left-handed frame, x to the right, y up and z away
// from the viewer: from the direction (1, 0.8, -1) roughly, 45 degrees round
// and 30 degrees up), with a vertical field of view of 45 degrees, far enough
// away that the box's bounding sphere fills 95 % of the picture's height.
// Lines are clipped to the camera's near plane and to the picture, so that a
// line partly behind the camera or beyond the picture's edges draws only its
// visible part.
//
// A scene picture (DrawScene) shows more: the faces z-buffered, each flat-lit
// in its object's colour by its angle to the view ray, a face seen from
// behind (against its normal, the plain cross product's of its corners in
// order, turned for a mirrored object) dark grey; the visible edges over them in kEdge where no nearer
// face covers them; then what a view was asked to draw, in its pen colours,
// on top of everything.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orbak_host {

// One polygon object in world coordinates, as plain arrays that are only read.
struct ViewObject {
    // x, y, z of each point.
    const double* points = nullptr;
    std::int32_t point_count = 0;
    // a, b, c, d of each polygon; c == d a triangle.
    const std::int32_t* polygons = nullptr;
    std::int32_t polygon_count = 0;
    // None (null: every edge shows), or four flags a polygon for its edges
    // a-b, b-c, c-d and d-a, not 0 for a hidden edge. A triangle's edge c-d
    // is no edge.
    const std::uint8_t* hidden = nullptr;
    // The faces' colour in a scene picture.
    std::array<std::uint8_t, 3> colour = {200, 200, 200};
    // The object's matrix mirrors: a host shows its faces' fronts reflected
    // with it, against the plain cross product of their world corners.
    bool mirrored = false;
};

struct ViewCamera {
    using Vec = std::array<double, 3>;
    // An orthonormal frame: right and up span the picture, forward looks
    // into it.
    Vec eye = {0, 0, 0};
    Vec right = {1, 0, 0};
    Vec up = {0, 1, 0};
    Vec forward = {0, 0, 1};
    // Pixels per unit of sideways offset at unit distance.
    double focal = 1;
    // A parallel camera: scale scene units a pixel, whatever the distance.
    bool parallel = false;
    double scale = 1;
    // Nothing nearer than this along forward is drawn, in a parallel view
    // too (an axis view's camera, which shows the whole line, sets -inf).
    double near = 1e-6;

    // The picture point of p; false when p lies before the near plane.
    bool Project(const Vec& p, double& x, double& y) const;
    // The depth of p along forward.
    double Depth(const Vec& p) const;
    // The world point of the picture point (x, y) at depth.
    Vec Unproject(double x, double y, double depth) const;
    // The world length of one pixel at depth.
    double PixelSize(double depth) const { return parallel ? scale : depth / focal; }
};

// What a view was asked to draw, on top of the scene: lines and handles in
// world points or in picture points, texture quads in picture points.
struct ViewOverlay {
    using Vec = ViewCamera::Vec;
    using Colour = std::array<std::uint8_t, 3>;
    struct Line {
        bool screen = false;
        Vec a{}, b{};
        Colour colour{};
    };
    // A square of side 2 × half + 1 about the point.
    struct Handle {
        bool screen = false;
        Vec p{};
        int half = 1;
        Colour colour{};
    };
    // The image (w × h RGBA, rows top first) stretched over the box from
    // (x0, y0) to (x1, y1), blended by its alpha.
    struct Texture {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
    };
    std::vector<Line> lines;
    std::vector<Handle> handles;
    std::vector<Texture> textures;
};

class ViewPicture {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    static constexpr std::array<std::uint8_t, 4> kBackground = {128, 128, 128, 255};
    static constexpr std::array<std::uint8_t, 4> kLine = {0, 0, 0, 255};
    static constexpr std::array<std::uint8_t, 4> kEdge = {40, 40, 40, 255};
    static constexpr std::array<std::uint8_t, 4> kBackFace = {90, 90, 90, 255};

    // The default camera for the objects' bounding box (for no points, the
    // box about the origin of side 2).
    static ViewCamera DefaultCamera(std::span<const ViewObject> objects);
    // The picture's RGBA pixels, rows top first; false (rgba unchanged) when
    // a polygon names a point that does not exist or a count is negative.
    static bool Draw(std::span<const ViewObject> objects, const ViewCamera& camera, std::vector<std::uint8_t>& rgba);
    // Draws through the default camera and writes the PNG file path.
    static bool Write(const std::string& path, std::span<const ViewObject> objects);
    // The scene picture; false as Draw.
    static bool DrawScene(std::span<const ViewObject> objects, const ViewCamera& camera, const ViewOverlay& overlay,
                          std::vector<std::uint8_t>& rgba);
    static bool WriteScene(const std::string& path, std::span<const ViewObject> objects, const ViewCamera& camera,
                           const ViewOverlay& overlay);
    // The lit colour of a face with unit normal n seen along the unit ray
    // from the eye: back faces kBackFace.
    static std::array<std::uint8_t, 3> FaceColour(const std::array<std::uint8_t, 3>& colour, const ViewCamera::Vec& n,
                                                  const ViewCamera::Vec& ray);
};

} // namespace orbak_host
