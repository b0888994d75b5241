// The harness of the wall scenarios: walls drawn by clicks in a top view of
// the stand-in host, openings drawn by drags in the axis views that face
// their walls, values typed as the attribute manager types them, and every
// shown object read back from the OBJ files the host writes, by an
// independent reader: each wall closed, one handle per opening through it,
// its volume the uncut wall's less what the openings' rectangles cover.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ObjCheck.h"

#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WinDoorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"
#include "Scene/Modules/Opt/Opt.h"
#include "platform/host/sdk/EditorWindow.h"
#include "platform/host/sdk/PanelHost.h"
#include "platform/host/sdk/PluginData.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/PanelRecords.h"
#include "platform/host/sim/Views.h"
#include "platform/host/sim/io/ObjWriter.h"
#include "testing/HostModule.h"
#include "testing/LibFolderTesting.h"
#include "testing/TempDir.h"


namespace wall_openings {

// Under the address sanitizer each draw takes ten times as long: the large
// tables run fewer cases there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderAsan = true;
#else
inline constexpr bool kUnderAsan = false;
#endif
#else
inline constexpr bool kUnderAsan = false;
#endif

using orbak_host::Document;
using orbak_host::Node;
using orbak_objcheck::Mesh;
using orbak_testing::H;

constexpr Int32 kWallCmd = 1038897;
constexpr Int32 kWindowCmd = 1040440;
constexpr Int32 kWinDoorCmd = 1038898;
constexpr Int32 kWallType = 1037411;
constexpr Int32 kWindowType = 1040439;
constexpr Int32 kWinDoorType = 1037412;
// The description's value types and settings the host reads.
constexpr Int32 kTypeReal = 19;
constexpr Int32 kDescName = 1;
constexpr Int32 kDescMin = 5;
constexpr Int32 kDescMax = 6;
// Units a pixel of the views the openings are drawn in; the snap radius is
// 10 pixels.
constexpr double kFaceScale = 0.01;
constexpr double kSnap = 10 * kFaceScale;
// The corner of a view the tool's buttons take, in pixels, with a margin.
constexpr double kButtonsRight = 70, kButtonsBottom = 90;
// How far from the view's edges a press in perspective stays, in pixels.
constexpr double kViewMargin = 20;

struct V3 {
    double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The four horizontal headings of the walls' segments and the axis views
// that look along each.
inline const V3 kHeading[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
inline Int32 ViewAlong(V3 f)
{
    return f.x > 0.5 ? CAMERA_LEFT : f.x < -0.5 ? CAMERA_RIGHT : f.z > 0.5 ? CAMERA_FRONT : CAMERA_BACK;
}

// Uniform in [a, b) from the generator's next 32 bits, the same with every
// standard library.
inline double Uniform(std::uint32_t& state, double a, double b)
{
    state = state * 1664525u + 1013904223u;
    return a + (b - a) * double(state >> 8) / double(1u << 24);
}
inline int Pick(std::uint32_t& state, int n) { return std::min(n - 1, int(Uniform(state, 0, n))); }

struct Opening {
    bool door = false;
    int seg = 0;
    // Which face: +1 the one on the segment's left (seen from above, the
    // segment running up), -1 the other.
    int side = 1;
    // Along the segment's centre line from its start, and up from the floor.
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
};

struct Segment {
    V3 start, dir;
    double length = 0;
    bool free_start = false, free_end = false;
};

struct WallCase {
    std::uint32_t seed = 0;
    std::vector<V3> clicks;
    bool locked = false;
    double width = 0, height = 0;
    std::vector<Segment> segs;
    std::vector<Opening> openings;
    // How far an opening's corners may lie off the face pressed: by a hair
    // bend the press may take the neighbouring face's plane.
    double off_face = 1e-6;
    std::string Text() const
    {
        std::ostringstream s;
        s << "seed " << seed << (locked ? " closed" : " open") << " wall, width " << width << ", height " << height
          << ", clicks";
        for (const V3& p : clicks)
            s << " (" << p.x << ", " << p.z << ")";
        for (const Opening& o : openings)
            s << "; " << (o.door ? "window-door" : "window") << " on segment " << o.seg << " face " << o.side << " u "
              << o.u0 << ".." << o.u1 << " v " << o.v0 << ".." << o.v1;
        return s.str();
    }
};

// The face's outward normal, and a point of the face's plane.
inline V3 FaceNormal(const Segment& g, int side) { return V3{g.dir.z, 0, -g.dir.x} * -double(side); }

// Whether the opening's stretch of its face shows in the view looking at
// that face: no other segment of the wall stands in front of it.
inline bool Visible(const WallCase& c, const Opening& o)
{
    const Segment& g = c.segs[std::size_t(o.seg)];
    const V3 n = FaceNormal(g, o.side);
    const V3 a = g.start + g.dir * std::max(o.u0, 0.0), b = g.start + g.dir * std::min(o.u1, g.length);
    for (std::size_t j = 0; j < c.segs.size(); j++) {
        if (int(j) == o.seg)
            continue;
        const Segment& h = c.segs[j];
        const V3 e = h.start + h.dir * h.length;
        const double half = c.width / 2;
        const double hx0 = std::min(h.start.x, e.x) - half, hx1 = std::max(h.start.x, e.x) + half;
        const double hz0 = std::min(h.start.z, e.z) - half, hz1 = std::max(h.start.z, e.z) + half;
        // The stretch swept out of the face along its normal.
        double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), z0 = std::min(a.z, b.z), z1 = std::max(a.z, b.z);
        const double face = half + 1e-6;
        if (n.x > 0.5)
            x0 = a.x + face, x1 = 1e300;
        else if (n.x < -0.5)
            x0 = -1e300, x1 = a.x - face;
        else if (n.z > 0.5)
            z0 = a.z + face, z1 = 1e300;
        else
            z0 = -1e300, z1 = a.z - face;
        if (x0 < hx1 && hx0 < x1 && z0 < hz1 && hz0 < z1)
            return false;
    }
    return true;
}

inline double Round(double v, double step) { return std::round(v / step) * step; }

// The wall's segments from its clicks, one more for a closed one.
inline void AddSegments(WallCase& c)
{
    const int n = int(c.clicks.size());
    const int segs = c.locked ? n : n - 1;
    for (int i = 0; i < segs; i++) {
        Segment g;
        g.start = c.clicks[std::size_t(i)];
        const V3 d = c.clicks[std::size_t((i + 1) % n)] - g.start;
        g.length = std::sqrt(Dot(d, d));
        g.dir = d * (1 / g.length);
        g.free_start = !c.locked && i == 0;
        g.free_end = !c.locked && i == segs - 1;
        c.segs.push_back(g);
    }
}

// A wall of the generator's seed, its width and height drawn from it in
// steps of 0.01 and 0.05.
inline WallCase SeededWall(std::uint32_t& s, double w0, double w1, double h0, double h1)
{
    WallCase c;
    c.seed = s;
    c.width = Round(Uniform(s, w0, w1), 0.01);
    c.height = Round(Uniform(s, h0, h1), 0.05);
    return c;
}


// Corners of a ring round an ellipse about centre, its half axes drawn from
// lo to hi and turned by a drawn angle, each corner off its even share of
// the turn by up to jitter of it, rounded to 0.1.
inline std::vector<V3> EllipseCorners(std::uint32_t& s, V3 centre, int sides, double lo, double hi, double jitter)
{
    const double a = Uniform(s, lo, hi), b = Uniform(s, lo, hi), turn = Uniform(s, 0, 2 * std::numbers::pi);
    std::vector<V3> corners;
    for (int i = 0; i < sides; i++) {
        const double t = turn + 2 * std::numbers::pi * (i + Uniform(s, -jitter, jitter)) / sides;
        corners.push_back({Round(centre.x + a * std::cos(t), 0.1), 0, Round(centre.z + b * std::sin(t), 0.1)});
    }
    return corners;
}

// A straight wall along +X from start, centred on its clicks, with the
// openings given as (door, side, u0, u1, v0, v1).
inline WallCase Straight(V3 start, double length, double width, double height, std::vector<Opening> openings)
{
    WallCase c;
    c.width = width;
    c.height = height;
    c.clicks = {start, start + V3{length, 0, 0}};
    AddSegments(c);
    c.openings = std::move(openings);
    return c;
}

// One to three openings on each segment of c, in slots clear of its ends by
// margin and of each other, on either face, a third of them window-doors;
// with least_slot, no slot narrower (a segment without room for one has
// none), and none wider than widest.
inline void AddOpeningsInSlots(WallCase& c, std::uint32_t& s, double margin, double least_slot, double widest)
{
    for (int g = 0; g < int(c.segs.size()); g++) {
        const double room = c.segs[std::size_t(g)].length - 2 * margin;
        if (least_slot > 0 && room < least_slot)
            continue;
        const int n = least_slot > 0 ? std::min(1 + Pick(s, 3), int(room / least_slot)) : 1 + Pick(s, 3);
        const double slot = room / n;
        for (int k = 0; k < n; k++) {
            Opening o;
            o.seg = g;
            o.side = Uniform(s, 0, 1) < 0.5 ? 1 : -1;
            o.door = Uniform(s, 0, 1) < 0.35;
            const double a = margin + slot * k + 0.1, b = margin + slot * (k + 1) - 0.1;
            const double w = Round(Uniform(s, std::min(0.3, b - a), std::min(widest, b - a)), 0.01);
            o.u0 = Round(a + Uniform(s, 0, b - a - w), 0.01);
            o.u1 = o.u0 + w;
            const double h = Round(Uniform(s, 0.4, c.height - 0.7), 0.01);
            o.v0 = Round(Uniform(s, 0.25, c.height - 0.25 - h), 0.01);
            o.v1 = o.v0 + h;
            c.openings.push_back(o);
        }
    }
}

inline Opening Win(bool door, int side, double u0, double u1, double v0, double v1)
{
    Opening o;
    o.door = door;
    o.side = side;
    o.u0 = u0, o.u1 = u1, o.v0 = v0, o.v1 = v1;
    return o;
}

// The wall's last corner turned to the angle alpha between its segments,
// as the tool turns it: the last segment keeps its length and its side.
inline void TurnLast(WallCase& c, double alpha)
{
    const std::size_t n = c.clicks.size();
    const V3 a = c.clicks[n - 3], b = c.clicks[n - 2], e = c.clicks[n - 1];
    const V3 back = (a - b) * (1 / std::sqrt(Dot(a - b, a - b)));
    const V3 left{-back.z, 0, back.x};
    const double len = std::sqrt(Dot(e - b, e - b));
    const double side = Dot(e - b, left) < 0 ? -1 : 1;
    c.clicks[n - 1] = b + (back * std::cos(alpha) + left * (side * std::sin(alpha))) * len;
}

// A point of the face's plane.
inline V3 OnFace(const WallCase& c, const Segment& g, int side, double u, double v)
{
    return g.start + g.dir * u + V3{0, v, 0} + FaceNormal(g, side) * (c.width / 2);
}

// A rectangle of an opening as its tool holds it, in its segment's terms.
struct Rect {
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
};

inline void FreeObjects(Document* doc)
{
    while (doc->first != nullptr) {
        Node* n = doc->first;
        H().Unlink(n);
        H().FreeNode(n);
    }
}

class Drive {
public:
    explicit Drive(const std::string& name) : m_doc(H().NewDocument(name)) { H().SetActive(m_doc); }
    ~Drive() { FreeObjects(m_doc); }
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;
    Document* Doc() const { return m_doc; }

    void Command(Int32 id)
    {
        const orbak_host::Registration* reg = H().FindRegistration(id, orbak_host::RegKind::Command);
        ASSERT_TRUE(reg != nullptr && reg->data != nullptr) << id;
        orbak_host::PointerLeaves(m_doc);
        EXPECT_TRUE(static_cast<CommandData*>(reg->data)->Execute(orbak_host::Out<BaseDocument>(m_doc), nullptr));
        AfterStep();
    }
    // An axis view whose pixel (320, 240) shows centre.
    void View(Int32 code, V3 centre, double scale)
    {
        orbak_host::View& view = orbak_host::ViewOf(H(), m_doc);
        orbak_host::ViewCamera camera;
        orbak_host::AxisCamera(code, camera);
        camera.scale = scale;
        camera.eye = {centre.x - camera.forward[0] * 1000, centre.y - camera.forward[1] * 1000,
                      centre.z - camera.forward[2] * 1000};
        view.camera = camera;
        view.code = code;
        view.is_default = false;
        m_centre = centre;
        m_scale = scale;
    }
    // A level perspective view from eye towards target, as the driver's
    // "view perspective" makes it.
    void Perspective(V3 eye, V3 target)
    {
        orbak_host::View& view = orbak_host::ViewOf(H(), m_doc);
        orbak_host::ViewCamera camera;
        const V3 t = target - eye;
        const V3 f = t * (1 / std::sqrt(Dot(t, t)));
        const V3 r = V3{f.z, 0, -f.x} * (1 / std::sqrt(f.z * f.z + f.x * f.x));
        const V3 u{f.y * r.z - f.z * r.y, f.z * r.x - f.x * r.z, f.x * r.y - f.y * r.x};
        camera.eye = {eye.x, eye.y, eye.z};
        camera.forward = {f.x, f.y, f.z};
        camera.right = {r.x, r.y, r.z};
        camera.up = {u.x, u.y, u.z};
        camera.focal = orbak_host::PerspectiveFocal();
        camera.near = 1e-6 * std::sqrt(Dot(t, t));
        view.camera = camera;
        view.code = CAMERA_PERSPECTIVE;
        view.is_default = false;
    }
    std::pair<double, double> Pixel(V3 p) const
    {
        const orbak_host::View& view = orbak_host::ViewOf(H(), m_doc);
        const orbak_host::ViewCamera& c = view.camera;
        const V3 right{c.right[0], c.right[1], c.right[2]}, up{c.up[0], c.up[1], c.up[2]};
        if (view.code == CAMERA_PERSPECTIVE) {
            const V3 d = p - V3{c.eye[0], c.eye[1], c.eye[2]};
            const double depth = Dot(d, {c.forward[0], c.forward[1], c.forward[2]});
            return {320 + c.focal * Dot(d, right) / depth, 240 - c.focal * Dot(d, up) / depth};
        }
        const V3 d = p - m_centre;
        return {320 + Dot(d, right) / m_scale, 240 - Dot(d, up) / m_scale};
    }
    // A press at p, dragged to q (none: a click).
    void Press(V3 p, const V3* q = nullptr)
    {
        orbak_host::Gesture g;
        std::tie(g.x, g.y) = Pixel(p);
        if (q != nullptr) {
            const auto [x, y] = Pixel(*q);
            g.steps.emplace_back(x - g.x, y - g.y);
        }
        std::string error;
        ASSERT_TRUE(orbak_host::MovePointerTo(H(), m_doc, g.x, g.y, error)) << error;
        ASSERT_TRUE(orbak_host::RunMouseInput(H(), m_doc, g, error)) << error;
        AfterStep();
    }
    // The escape key, as a user presses it: after a utility, the choice
    // tool's next press on a handle is the utility's until then.
    void Escape()
    {
        std::string error;
        ASSERT_TRUE(orbak_host::RunKeyboardInput(H(), m_doc, KEY_ESC, 0, error)) << error;
        AfterStep();
    }
    // The attribute manager's change of a described value, as a user types
    // it: clamped to the element's limits. A name the description uses twice
    // (a window's "Height" and its sill's) is its first element.
    void Set(Node* node, const std::string& name, double value, bool evaluate = true)
    {
        orbak_host::DescriptionRec rec;
        const orbak_host::DescriptionElement* found = Described(node, name, rec);
        ASSERT_NE(found, nullptr) << node->name << " describes no " << name;
        GeData data;
        if (found->id[0].dtype == kTypeReal) {
            if (const GeData* lo = found->settings.GetDataPointer(kDescMin))
                value = std::max(value, lo->GetFloat());
            if (const GeData* hi = found->settings.GetDataPointer(kDescMax))
                value = std::min(value, hi->GetFloat());
            data = GeData(value);
        } else {
            data = GeData(static_cast<Int32>(value));
        }
        void* atom = node;
        DescriptionCheckUpdate check{orbak_host::Out<BaseDocument>(m_doc), &found->id, 0};
        H().Table()->Message(static_cast<C4DAtom*>(atom), MSG_DESCRIPTION_CHECKUPDATE, &check);
        // The attribute manager's own undo step of the change, as the host
        // records it before it writes the value.
        const bool own_group = !m_doc->undo_open;
        if (own_group)
            H().StartUndo(m_doc);
        H().AddUndo(m_doc, 40, node);
        if (own_group)
            H().EndUndo(m_doc);
        node->data.SetData(found->id[0].id, data);
        H().SetDirty(node);
        DescriptionPostSetValue post{&found->id, true};
        H().Table()->Message(static_cast<C4DAtom*>(atom), MSG_DESCRIPTION_POSTSETPARAMETER, &post);
        H().Table()->Message(static_cast<C4DAtom*>(atom), MSG_DESCRIPTION_USERINTERACTION_END, nullptr);
        AfterStep();
        // Typed on before the host evaluates, the edits come as one.
        if (evaluate)
            H().Evaluate();
    }

    // The attribute manager's press of a described button.
    void PressButton(Node* node, const std::string& name)
    {
        orbak_host::DescriptionRec rec;
        const orbak_host::DescriptionElement* found = Described(node, name, rec);
        ASSERT_NE(found, nullptr) << node->name << " describes no " << name;
        DescriptionCommand command{found->id};
        void* atom = node;
        H().Table()->Message(static_cast<C4DAtom*>(atom), MSG_DESCRIPTION_COMMAND, &command);
        AfterStep();
    }

    // A host tool made active, as a palette does it: the choice tool or a
    // utility by its id.
    void Tool(Int32 id)
    {
        H().SetAction(m_doc, id);
        AfterStep();
    }
    // The utility of that name, as the driver's "util" finds it.
    void Util(const std::string& name)
    {
        for (const auto& reg : H().Registry())
            if (reg->kind == orbak_host::RegKind::Tool && reg->name == name + " 2018.31 c4d") {
                H().SetAction(m_doc, reg->id);
                H().RunPending();
                return;
            }
        ADD_FAILURE() << "no utility " << name;
    }
    // The object manager's selection of one node.
    void Select(Node* n)
    {
        H().SetActiveObject(m_doc, nullptr, 0);
        H().SetActiveObject(m_doc, n, 1);
        AfterStep();
    }
    void Undo()
    {
        H().DoUndo(m_doc);
        AfterStep();
    }

private:
    // The node's first element of that name, held by rec; null for none.
    static const orbak_host::DescriptionElement* Described(Node* node, const std::string& name,
                                                           orbak_host::DescriptionRec& rec)
    {
        Int32 flags = 0;
        EXPECT_TRUE(node->plugin->GetDDescription(orbak_host::Out<GeListNode>(node), rec.Handle(), flags));
        for (const orbak_host::DescriptionElement& e : rec.elements)
            if (e.settings.GetString(kDescName).Text() == name)
                return &e;
        return nullptr;
    }
    static void AfterStep()
    {
        H().RunPending();
        if (H().event_pending)
            H().Evaluate();
    }
    Document* m_doc;
    V3 m_centre;
    double m_scale = 1;
};

inline std::vector<Node*> OfType(Document* doc, Int32 type)
{
    std::vector<Node*> out;
    for (Node* n : H().Objects(doc))
        if (n->type == type)
            out.push_back(n);
    return out;
}

inline std::vector<Node*> Openings(Document* doc)
{
    std::vector<Node*> out;
    for (Node* n : H().Objects(doc))
        if (n->type == kWindowType || n->type == kWinDoorType)
            out.push_back(n);
    return out;
}

inline const RectTool& ToolOf(Node* n)
{
    const GObj& obj = static_cast<C4dObject*>(n->plugin)->GObjC();
    if (n->type == kWindowType)
        return static_cast<const WindowObj&>(obj).RecT();
    return static_cast<const WinDoorObj&>(obj).RecT();
}

// The opening's rectangle from its tool's corners, in its segment's terms.
inline Rect RectOf(Node* n, const Segment& g)
{
    DynamicArray<Vec3<double>> corners;
    EXPECT_TRUE(ToolOf(n).CalcCornerPnts(corners)) << n->name;
    Rect r{1e300, -1e300, 1e300, -1e300};
    for (int i = 0; i < corners.Count(); i++) {
        const V3 p{corners.Get(i).x, corners.Get(i).y, corners.Get(i).z};
        const double u = Dot(p - g.start, g.dir);
        r = {std::min(r.u0, u), std::max(r.u1, u), std::min(r.v0, p.y), std::max(r.v1, p.y)};
    }
    return r;
}

// The wall less what the rectangles cover of it, and its Euler
// characteristic: a rectangle inside the face makes a hole through it, one
// on an edge or past an end a notch.
struct Expected {
    double volume = 0;
    long euler = 2;
};
inline Expected Expect(const WallCase& c, const std::vector<std::pair<int, Rect>>& rects)
{
    Expected e;
    // A closed wall is a ring: one handle before any opening.
    e.euler = c.locked ? 0 : 2;
    for (const Segment& g : c.segs)
        e.volume += c.width * c.height * g.length;
    const double tol = 1e-6;
    for (const auto& [seg, r] : rects) {
        const Segment& g = c.segs[std::size_t(seg)];
        const double du = std::min(r.u1, g.length) - std::max(r.u0, 0.0);
        const double dv = std::min(r.v1, c.height) - std::max(r.v0, 0.0);
        if (du <= 0 || dv <= 0)
            continue;
        e.volume -= c.width * du * dv;
        if (r.u0 > tol && r.u1 < g.length - tol && r.v0 > tol && r.v1 < c.height - tol)
            e.euler -= 2;
    }
    return e;
}

// Every shown object's OBJ file in its own frame, as the host's outputs
// write them, by the index of its tree object among the openings and walls.
struct Written {
    std::vector<std::string> files;
    std::vector<Node*> sources;
};
inline Written WriteObjs(Document* doc, const std::string& dir)
{
    std::filesystem::create_directories(dir);
    Written out;
    const std::vector<orbak_host::Shown> shown = orbak_host::ShownObjects(H(), doc);
    for (std::size_t i = 0; i < shown.size(); i++) {
        Node* op = shown[i].op;
        orbak_host::ObjMesh mesh;
        mesh.name = op->name;
        mesh.points = reinterpret_cast<const double*>(H().Points(op));
        mesh.point_count = H().PointCount(op);
        mesh.polygons = reinterpret_cast<const std::int32_t*>(H().Polygons(op));
        mesh.polygon_count = H().PolygonCount(op);
        const Matrix& m = shown[i].mg;
        mesh.matrix = {{m.off.x, m.off.y, m.off.z}, {m.v1.x, m.v1.y, m.v1.z}, {m.v2.x, m.v2.y, m.v2.z}, {m.v3.x, m.v3.y, m.v3.z}};
        const std::string file = dir + "/" + std::to_string(i) + ".obj";
        EXPECT_TRUE(orbak_host::WriteObj(file, mesh));
        out.files.push_back(file);
        out.sources.push_back(shown[i].source);
    }
    return out;
}

inline Mesh MeshOf(const Written& w, Node* source)
{
    for (std::size_t i = 0; i < w.sources.size(); i++)
        if (w.sources[i] == source)
            return orbak_objcheck::ReadObj(w.files[i]);
    return Mesh();
}

// The wall as expected; every opening's solids closed and facing out.
inline void ExpectWall(const WallCase& c, Document* doc, const std::vector<std::pair<int, Rect>>& rects,
                const std::string& dir, const char* step)
{
    SCOPED_TRACE(step);
    const Written w = WriteObjs(doc, dir);
    const std::vector<Node*> walls = OfType(doc, kWallType);
    ASSERT_EQ(walls.size(), 1u);
    const Mesh wall = MeshOf(w, walls[0]);
    const Expected e = Expect(c, rects);
    std::ostringstream drawn;
    for (const auto& [seg, r] : rects)
        drawn << " segment " << seg << " u " << r.u0 << ".." << r.u1 << " v " << r.v0 << ".." << r.v1 << ";";
    SCOPED_TRACE("rectangles" + drawn.str());
    EXPECT_TRUE(orbak_objcheck::IsClosed(wall));
    EXPECT_EQ(orbak_objcheck::EulerCharacteristic(wall), e.euler);
    EXPECT_NEAR(orbak_objcheck::SignedVolume(wall), e.volume, 1e-6 * std::max(1.0, e.volume));
    for (Node* n : Openings(doc)) {
        const Mesh m = MeshOf(w, n);
        for (const Mesh& part : orbak_objcheck::measure::Parts(m)) {
            EXPECT_TRUE(orbak_objcheck::IsClosed(part)) << n->name;
            EXPECT_GT(orbak_objcheck::SignedVolume(part), 0) << n->name;
        }
    }
}

// The case drawn: the wall by its clicks in a top view, its width and
// height (and its lock) typed, then each opening pressed on its face in the
// axis view looking at that face and dragged to its far corner.
struct Drawn {
    explicit Drawn(const std::string& name) : drive(name) {}
    Drive drive;
    std::vector<Node*> openings;
    std::vector<int> segs;
    std::vector<Rect> rects;
    std::vector<std::pair<int, Rect>> Cuts() const
    {
        std::vector<std::pair<int, Rect>> out;
        for (std::size_t i = 0; i < rects.size(); i++)
            out.push_back({segs[i], rects[i]});
        return out;
    }
};

// How far a level perspective that looks at the face from along its
// normal stands from at: 1.5, or nearer where the normal meets another
// segment of the wall (across a room, the face opposite) before that; and
// farther, inside that bound, where the rectangle's half sizes hu and hv
// would not fit in the view, since a press can only land on what it shows.
inline double EyeDistance(const WallCase& c, int seg, V3 at, V3 n, double hu, double hv)
{
    const auto cross = [](V3 a, V3 b) { return a.x * b.z - a.z * b.x; };
    double free = 1e300;
    for (std::size_t j = 0; j < c.segs.size(); j++) {
        const Segment& h = c.segs[j];
        const double den = cross(n, h.dir);
        if (int(j) == seg || std::fabs(den) < 1e-9)
            continue;
        const V3 d = h.start - at;
        const double along = cross(d, h.dir) / den, t = cross(d, n) / den;
        if (along > 0 && t > -c.width && t < h.length + c.width)
            free = std::min(free, along - c.width / 2 / std::fabs(den));
    }
    const double f = orbak_host::PerspectiveFocal();
    const double fit = std::max(f * hu / (320 - kViewMargin), f * hv / (240 - kViewMargin));
    return std::min(std::max(std::min(1.5, 0.45 * free), fit), 0.9 * free);
}

// Whether the axis view looking at the opening's face reaches it: the
// segment runs along an axis and no other segment stands in front of it.
inline bool AxisViewReaches(const WallCase& c, const Opening& o)
{
    const V3 dir = c.segs[std::size_t(o.seg)].dir;
    return (std::fabs(dir.x) > 1 - 1e-12 || std::fabs(dir.z) > 1 - 1e-12) && Visible(c, o);
}

// Each opening of c pressed on its face in the axis view looking at that
// face, or in a level perspective in front of it, and dragged to its far
// corner, on the wall already drawn.
inline void DrawOpenings(const WallCase& c, Drawn& d)
{
    const std::vector<Node*> walls = OfType(d.drive.Doc(), kWallType);
    ASSERT_EQ(walls.size(), 1u);
    for (const Opening& o : c.openings) {
        const Segment& g = c.segs[std::size_t(o.seg)];
        // Pressed on the wall, dragged to the far corner.
        const double press_u = o.u0 < 0 ? o.u1 : o.u0;
        const double drag_u = o.u0 < 0 ? o.u0 : o.u1;
        const V3 p = OnFace(c, g, o.side, press_u, o.v0), q = OnFace(c, g, o.side, drag_u, o.v1);
        const V3 n = FaceNormal(g, o.side);
        if (AxisViewReaches(c, o)) {
            d.drive.View(ViewAlong(n * -1), (p + q) * 0.5, kFaceScale);
        } else {
            const V3 mid = (p + q) * 0.5;
            // The tool's buttons stand in the view's top left corner: a
            // drag that ends on them is not a drag on the face. The eye
            // steps nearer, or back, until neither end lands there.
            const auto on_buttons = [&](V3 at) {
                const auto [x, y] = d.drive.Pixel(at);
                return x > -10 && x < kButtonsRight && y > 10 && y < kButtonsBottom;
            };
            const double eye = EyeDistance(c, o.seg, mid, n, std::fabs(drag_u - press_u) / 2, (o.v1 - o.v0) / 2);
            for (const double k : {1.0, 0.85, 1.15, 0.72}) {
                d.drive.Perspective(mid + n * (eye * k), mid);
                if (!on_buttons(p) && !on_buttons(q))
                    break;
            }
        }
        const std::vector<Node*> before = Openings(d.drive.Doc());
        d.drive.Command(o.door ? kWinDoorCmd : kWindowCmd);
        d.drive.Press(p, &q);
        H().Evaluate();
        Node* made = nullptr;
        for (Node* n : Openings(d.drive.Doc()))
            if (std::find(before.begin(), before.end(), n) == before.end())
                made = n;
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->parent, walls[0]) << made->name;
        // On the face asked for, not on one the view shows in front of it.
        DynamicArray<Vec3<double>> corners;
        EXPECT_TRUE(ToolOf(made).CalcCornerPnts(corners)) << made->name;
        for (int i = 0; i < corners.Count(); i++)
            EXPECT_NEAR(Dot(V3{corners.Get(i).x, corners.Get(i).y, corners.Get(i).z} - p, n), 0, c.off_face)
                << made->name << " corner " << i << " off its face";
        // Where it lies: on the rectangle asked for, or on the edge the
        // press or the drag snapped to.
        const Rect r = RectOf(made, g);
        EXPECT_NEAR(r.u0, std::min(press_u, drag_u), kSnap + 1e-9);
        EXPECT_NEAR(r.u1, std::max(press_u, drag_u), kSnap + 1e-9);
        EXPECT_NEAR(r.v0, std::min(o.v0, o.v1), kSnap + 1e-9);
        EXPECT_NEAR(r.v1, std::max(o.v0, o.v1), kSnap + 1e-9);
        d.openings.push_back(made);
        d.segs.push_back(o.seg);
        d.rects.push_back(r);
    }
    H().Evaluate();
}

// With check_uncut the uncut wall is checked too, through its OBJ files.
// An opening whose face no axis view reaches (a segment at a slant, the
// inner face of a room behind the segment across it) is drawn in a level
// perspective from in front of the face, inside the room for an inner one.
inline void Draw(const WallCase& c, Drawn& d, const std::string& dir, bool check_uncut = true)
{
    double x0 = 1e300, x1 = -1e300, z0 = 1e300, z1 = -1e300;
    for (const V3& p : c.clicks) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
    }
    d.drive.View(CAMERA_TOP, {(x0 + x1) / 2, 0, (z0 + z1) / 2}, std::max(x1 - x0, z1 - z0) / 300);
    d.drive.Command(kWallCmd);
    for (const V3& p : c.clicks)
        d.drive.Press(p);
    const std::vector<Node*> walls = OfType(d.drive.Doc(), kWallType);
    ASSERT_EQ(walls.size(), 1u);
    d.drive.Set(walls[0], "Width", c.width);
    d.drive.Set(walls[0], "Height", c.height);
    if (c.locked)
        d.drive.Set(walls[0], "Locked", 1);
    H().Evaluate();
    if (check_uncut)
        ExpectWall(c, d.drive.Doc(), {}, dir + "/uncut", "uncut");
    DrawOpenings(c, d);
}


// One undo or, now and then, two before the host evaluates, of the edits
// not undone yet; what was done.
inline std::string UndoOnceOrTwice(Drive& drive, std::uint32_t& s, int edits, int& undos)
{
    const bool two = edits > undos + 1 && Uniform(s, 0, 1) < 0.5;
    drive.Undo();
    if (two)
        drive.Undo();
    H().Evaluate();
    undos += two ? 2 : 1;
    return two ? "two undos" : "undo";
}

// The driver's fixture library, whose casement the window-door command
// places; the defaults the typed values reach reset before and after, and
// no document left active.
struct Library {
    Library()
    {
        std::filesystem::copy(ORBAK_FIXTURE_LIBRARY, lib.Root(), std::filesystem::copy_options::recursive);
        ResetDefaults();
    }
    ~Library()
    {
        ResetDefaults();
        H().SetActive(nullptr);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    static void ResetDefaults()
    {
        Opt& opt = g_opt.ObjM();
        opt.WallM().SetDefault();
        opt.WindowM().SetDefault();
        opt.WinDoorM().SetDefault();
        opt.SnapDataM().SetDefault();
    }
    bool started = (orbak_testing::Module(), true);
    orbak_testing::LibFolder lib;
};


} // namespace wall_openings
