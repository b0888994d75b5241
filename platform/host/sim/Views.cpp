// The documents' views: cameras, the conversions a module asks for, the
// drawing calls a redraw keeps, and the pictures.
#include "platform/host/sim/Views.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/BaseMaterial.h"
#include "platform/host/sim/BitmapRec.h"

namespace orbak_host {

namespace {

using Vec = ViewCamera::Vec;

Vec ToVec(const Vector& v) { return {v.x, v.y, v.z}; }
Vector ToVector(const Vec& v) { return {v[0], v[1], v[2]}; }

std::string Point(const Vector& p) { return LogNumber(p.x) + ", " + LogNumber(p.y) + ", " + LogNumber(p.z); }

View* V(const void* bd) { return reinterpret_cast<View*>(const_cast<void*>(bd)); }

ViewOverlay::Colour Colour(const Vector& c)
{
    auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0) * 255)); };
    return {byte(c.x), byte(c.y), byte(c.z)};
}

// The colour of a shown object: its first texture tag's material, else grey.
std::array<std::uint8_t, 3> ObjectColour(Host& host, const Node* source)
{
    for (const Node* t = source->tag_first; t; t = t->next)
        if (t->type == Ttexture)
            if (const Node* m = host.Live(t->material); m && m->data.GetDataPointer(MATERIAL_COLOR_COLOR))
                return Colour(m->data.GetVector(MATERIAL_COLOR_COLOR));
    return ViewObject().colour;
}

} // namespace

// printf's %g, by the standard's own rule for to_chars, at a fraction of
// its cost: every logged call writes its numbers this way.
std::string LogNumber(double v)
{
    char buf[32];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

std::vector<Shown> ShownObjects(Host& host, const Document* doc)
{
    std::vector<Shown> shown;
    for (Node* op : host.Objects(doc)) {
        if (op->type == Opolygon)
            shown.push_back({op, host.GetMg(op), op});
        if (op->cache && op->cache->type == Opolygon)
            shown.push_back({op->cache, host.GetMg(op) * op->cache->ml, op});
    }
    return shown;
}

WorldMeshes MeshesOf(Host& host, const Document* doc)
{
    WorldMeshes meshes;
    const std::vector<Shown> shown = ShownObjects(host, doc);
    meshes.points.resize(shown.size());
    meshes.hidden.resize(shown.size());
    for (std::size_t i = 0; i < shown.size(); i++) {
        Node* op = shown[i].op;
        const Vector* p = host.Points(op);
        const Int32 points = host.PointCount(op), polygons = host.PolygonCount(op);
        for (Int32 k = 0; k < points; k++) {
            const Vector w = shown[i].mg * p[k];
            meshes.points[i].insert(meshes.points[i].end(), {w.x, w.y, w.z});
        }
        for (Int32 k = 0; k < polygons * 4; k++)
            meshes.hidden[i].push_back(op->edges[1].Has(k) ? 1 : 0);
        ViewObject v;
        v.points = meshes.points[i].data();
        v.point_count = points;
        v.polygons = reinterpret_cast<const std::int32_t*>(host.Polygons(op));
        v.polygon_count = polygons;
        v.hidden = meshes.hidden[i].data();
        v.colour = ObjectColour(host, shown[i].source);
        v.mirrored = IsMirror(ToObj(shown[i].mg));
        meshes.objects.push_back(v);
    }
    return meshes;
}

double PerspectiveFocal()
{
    constexpr double kPi = 3.14159265358979323846;
    return (View::kHeight / 2.0) / std::tan(22.5 * kPi / 180);
}

bool AxisCamera(Int32 code, ViewCamera& camera)
{
    static const Vec kAxes[6][2] = {
        {{0, 0, -1}, {0, 1, 0}}, // left
        {{0, 0, 1}, {0, 1, 0}},  // right
        {{1, 0, 0}, {0, 1, 0}},  // front
        {{-1, 0, 0}, {0, 1, 0}}, // back
        {{1, 0, 0}, {0, 0, 1}},  // top
        {{1, 0, 0}, {0, 0, -1}}, // bottom
    };
    if (code < 2 || code > 7)
        return false;
    const Vec& r = kAxes[code - 2][0];
    const Vec& u = kAxes[code - 2][1];
    camera.right = r;
    camera.up = u;
    camera.forward = {r[1] * u[2] - r[2] * u[1], r[2] * u[0] - r[0] * u[2], r[0] * u[1] - r[1] * u[0]};
    camera.parallel = true;
    // An axis view shows the whole line through a pixel, as its picks take
    // it; only the other parallel view starts at its eye.
    camera.near = -std::numeric_limits<double>::infinity();
    return true;
}

View& ViewOf(Host& host, Document* doc)
{
    (void)host;
    if (!doc->view) {
        doc->view = std::make_shared<View>();
        doc->view->doc = doc;
    }
    return *doc->view;
}

ViewCamera CameraOf(Host& host, const View& view)
{
    if (!view.is_default)
        return view.camera;
    const WorldMeshes meshes = MeshesOf(host, view.doc);
    return ViewPicture::DefaultCamera(meshes.objects);
}

void Redraw(Host& host, Document* doc)
{
    View& view = ViewOf(host, doc);
    // A module that redraws from inside its own drawing gets the one redraw.
    if (view.drawing)
        return;
    const Host::HostWork work(host);
    view.kept = ViewOverlay();
    view.drawing = true;
    view.screen = false;
    view.mg = Matrix();
    BaseDraw* bd = reinterpret_cast<BaseDraw*>(&view);
    static char s_help;
    BaseDrawHelp* bh = reinterpret_cast<BaseDrawHelp*>(&s_help);
    // Every object draws in every pass of every redraw, each a compact entry
    // of the log; drawing leaves the tree as it is, so the objects found at
    // the last change of the tree serve every pass.
    if (view.drawn_stamp != host.TreeStamp()) {
        view.drawn.clear();
        for (Node* op : host.TreeObjects(doc))
            if (op->plugin && op->reg && op->reg->kind == RegKind::Object)
                view.drawn.push_back(op);
        view.drawn_stamp = host.TreeStamp();
    }
    // The objects lie scattered in the heap: each is fetched some calls
    // ahead, then its plug-in data once the object has arrived.
    constexpr std::size_t kAhead = 4;
    const std::vector<Node*>& drawn = view.drawn;
    for (Int32 pass : {DRAWPASS_OBJECT, DRAWPASS_HANDLES})
        for (std::size_t i = 0; i < drawn.size(); i++) {
            if (i + 2 * kAhead < drawn.size()) {
                __builtin_prefetch(drawn[i + 2 * kAhead]);
                __builtin_prefetch(&drawn[i + 2 * kAhead]->name);
            }
            if (i + kAhead < drawn.size())
                __builtin_prefetch(drawn[i + kAhead]->plugin);
            Node* op = drawn[i];
            Host::ModuleCall call(host, "ObjectData::Draw", *op, LogArgs().Integer(pass));
            call.Result(std::to_string(static_cast<ObjectData*>(op->plugin)->Draw(Out<BaseObject>(op), pass, bd, bh)));
        }
    if (Registration* tool = host.FindRegistrationM(doc->action, RegKind::Tool); tool && tool->data)
        for (Int32 flags : {TOOLDRAWFLAGS_NONE, TOOLDRAWFLAGS_HIGHLIGHT}) {
            Host::ModuleCall call(host, "ToolData::Draw", std::to_string(tool->id) + ", " + std::to_string(flags));
            call.Result(std::to_string(static_cast<ToolData*>(tool->data)->Draw(Out<BaseDocument>(doc), tool->tool_data, bd, bh, nullptr, flags)));
        }
    view.drawing = false;
}

bool WriteViewPicture(Host& host, Document* doc, const std::string& path)
{
    Redraw(host, doc);
    const View& view = ViewOf(host, doc);
    const WorldMeshes meshes = MeshesOf(host, doc);
    const ViewCamera camera = view.is_default ? ViewPicture::DefaultCamera(meshes.objects) : view.camera;
    return ViewPicture::WriteScene(path, meshes.objects, camera, view.kept);
}

namespace view_fn {

void ViewGetFrame(const BaseView* bv, Int32* left, Int32* top, Int32* right, Int32* bottom)
{
    const Int32* frame = V(bv)->frame;
    *left = frame[0];
    *top = frame[1];
    *right = frame[2];
    *bottom = frame[3];
}
Matrix ViewGetMg(const BaseView* bv)
{
    const ViewCamera c = CameraOf(TheHost(), *V(bv));
    Matrix m;
    m.off = ToVector(c.eye);
    m.v1 = ToVector(c.right);
    m.v2 = ToVector(c.up);
    m.v3 = ToVector(c.forward);
    return m;
}
Int32 ViewGetProjection(const BaseView* bv) { return V(bv)->code; }
Vector ViewSW(const BaseView* bv, const Vector* screen)
{
    return ToVector(CameraOf(TheHost(), *V(bv)).Unproject(screen->x, screen->y, screen->z));
}
Float DrawCall376(const BaseDraw* bd, Float a, Float depth) { return a * CameraOf(TheHost(), *V(bd)).PixelSize(depth); }

// Every drawing call is logged; outside a redraw it is refused. The calls
// that come by the thousand log their numbers as they are.
bool Drawing(const void* bd, const std::string& name, const std::string& args)
{
    const bool ok = V(bd)->drawing;
    TheHost().Log(name, args, ok ? "" : "refused");
    return ok;
}
bool Drawing(const void* bd, const char* name, const LogArgs& args)
{
    const bool ok = V(bd)->drawing;
    TheHost().LogNumbers(name, args, ok ? "" : "refused");
    return ok;
}
void DrawSetPen(BaseDraw* bd, const Vector* colour, Int32 flags)
{
    if (Drawing(bd, "BaseDraw::SetPen", LogArgs().Point(*colour).Integer(flags)))
        V(bd)->pen = Colour(*colour);
}
void DrawSetMatrixMatrix(BaseDraw* bd, BaseObject* op, const Matrix* mg)
{
    if (Drawing(bd, "BaseDraw::SetMatrix_Matrix", (op ? "\"" + In(op)->name + "\"" : std::string("null")) + ", " + Point(mg->off))) {
        V(bd)->screen = false;
        V(bd)->mg = *mg;
    }
}
void DrawSetMatrixScreen(BaseDraw* bd)
{
    if (Drawing(bd, "BaseDraw::SetMatrix_Screen", LogArgs()))
        V(bd)->screen = true;
}
// A point of the current matrix's space: a pixel point, or a world point.
Vec Place(const View& view, const Vector& p) { return ToVec(view.screen ? p : view.mg * p); }

void DrawLine(BaseDraw* bd, const Vector* a, const Vector* b, Int32 flags)
{
    if (Drawing(bd, "BaseDraw::DrawLine", LogArgs().Point(*a).Point(*b).Integer(flags))) {
        View& v = *V(bd);
        v.kept.lines.push_back({v.screen, Place(v, *a), Place(v, *b), v.pen});
    }
}
// Handle types 0 to 3 are squares of 3 to 9 pixels.
int Half(Int32 type) { return 1 + std::clamp(type, 0, 3); }
void DrawHandle(BaseDraw* bd, const Vector* p, Int32 type, Int32 flags)
{
    if (Drawing(bd, "BaseDraw::DrawHandle", LogArgs().Point(*p).Integer(type).Integer(flags))) {
        View& v = *V(bd);
        v.kept.handles.push_back({v.screen, Place(v, *p), Half(type), v.pen});
    }
}
// The screen-space calls leave the view in screen space, as the module
// expects of the host: a texture after a 2D line is placed in pixels.
void DrawLine2D(BaseDraw* bd, const Vector* a, const Vector* b)
{
    if (Drawing(bd, "BaseDraw::DrawLine2D", LogArgs().Point(*a).Point(*b))) {
        V(bd)->screen = true;
        V(bd)->kept.lines.push_back({true, ToVec(*a), ToVec(*b), V(bd)->pen});
    }
}
void DrawHandle2D(BaseDraw* bd, const Vector* p, Int32 type)
{
    if (Drawing(bd, "BaseDraw::DrawHandle2D", LogArgs().Point(*p).Integer(type))) {
        V(bd)->screen = true;
        V(bd)->kept.handles.push_back({true, ToVec(*p), Half(type), V(bd)->pen});
    }
}
void DrawCallBeforeTexture(BaseDraw* bd, Int32 value) { Drawing(bd, "BaseDraw::HostCallBeforeTexture", LogArgs().Integer(value)); }
void DrawTexture(BaseDraw* bd, const BaseBitmap* bitmap, const Vector* corners, const Vector*, const Vector*, const Vector* uvw, Int32 count,
                 Int32 alpha_mode, Int32 flags)
{
    std::string args = std::to_string(count);
    for (Int32 i = 0; corners && i < count && i < 4; i++)
        args += ", " + Point(corners[i]);
    args += ", " + std::to_string(alpha_mode) + ", " + std::to_string(flags);
    if (!Drawing(bd, "BaseDraw::DrawTexture", args))
        return;
    View& v = *V(bd);
    // The picture takes a quad in picture points whose texture covers it
    // from (0, 0) at its first corner to (1, 1) at its third.
    const auto* rec = reinterpret_cast<const BitmapRec*>(bitmap);
    if (!rec || !corners || !uvw || count != 4 || !v.screen || rec->w <= 0 || rec->h <= 0)
        return;
    ViewOverlay::Texture t;
    t.x0 = std::min(corners[0].x, corners[2].x);
    t.x1 = std::max(corners[0].x, corners[2].x);
    t.y0 = std::min(corners[0].y, corners[2].y);
    t.y1 = std::max(corners[0].y, corners[2].y);
    t.w = rec->w;
    t.h = rec->h;
    t.rgba.resize(std::size_t(t.w) * std::size_t(t.h) * 4);
    const bool flip_x = uvw[0].x > uvw[2].x, flip_y = uvw[0].y > uvw[2].y;
    for (Int32 y = 0; y < t.h; y++)
        for (Int32 x = 0; x < t.w; x++) {
            const std::size_t from = std::size_t(flip_y ? t.h - 1 - y : y) * std::size_t(t.w) + std::size_t(flip_x ? t.w - 1 - x : x);
            const UInt32 px = rec->px[from];
            std::uint8_t* to = t.rgba.data() + (std::size_t(y) * std::size_t(t.w) + std::size_t(x)) * 4;
            to[0] = static_cast<std::uint8_t>(px >> 16);
            to[1] = static_cast<std::uint8_t>(px >> 8);
            to[2] = static_cast<std::uint8_t>(px);
            to[3] = rec->alpha.empty() ? 255 : rec->alpha[from];
        }
    v.kept.textures.push_back(std::move(t));
}

} // namespace view_fn

void FillViewFunctions(OrbakHostTable& t)
{
    t.ViewGetFrame = view_fn::ViewGetFrame;
    t.ViewGetMg = view_fn::ViewGetMg;
    t.ViewGetProjection = view_fn::ViewGetProjection;
    t.ViewSW = view_fn::ViewSW;
    t.DrawCall376 = view_fn::DrawCall376;
    t.DrawSetPen = view_fn::DrawSetPen;
    t.DrawSetMatrixMatrix = view_fn::DrawSetMatrixMatrix;
    t.DrawSetMatrixScreen = view_fn::DrawSetMatrixScreen;
    t.DrawLine = view_fn::DrawLine;
    t.DrawHandle = view_fn::DrawHandle;
    t.DrawLine2D = view_fn::DrawLine2D;
    t.DrawHandle2D = view_fn::DrawHandle2D;
    t.DrawCallBeforeTexture = view_fn::DrawCallBeforeTexture;
    t.DrawTexture = view_fn::DrawTexture;
    FillInputFunctions(t);
    FillClipMapFunctions(t);
    FillSnapFunctions(t);
}

} // namespace orbak_host
