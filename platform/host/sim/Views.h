// The stand-in's views: one a document, 640 × 480 pixels, y down, through a
// camera given by its projection code. Codes 0 (perspective, 45° vertical
// field) and 1 (parallel) and 8 (axonometric) take any camera; 2 to 7 are
// the axis views left, right, front, back, top and bottom, whose camera right
// and up are fixed (right × up = forward, the plain cross product):
//
//   code  view    looks along  right  up
//   2     left    +X           -Z     +Y
//   3     right   -X           +Z     +Y
//   4     front   +Z           +X     +Y
//   5     back    -Z           -X     +Y
//   6     top     -Y           +X     +Z
//   7     bottom  +Y           +X     -Z
//
// A new view is the default one: a perspective camera that frames the
// document's meshes as the pictures always did (ViewPicture::DefaultCamera),
// found anew whenever the view is asked. Screen points are (x, y, depth), the
// depth along the camera's forward axis; pixel (320, 240) lies on that axis.
//
// A redraw (every DrawViews, every write) clears what the view keeps, calls
// the objects' Draw with the passes 0 and 2 and then the active tool's Draw
// with the flags 0 and 2, and keeps each drawing call (logged as it comes) for
// the picture. A drawing call outside a redraw is refused, as the host
// refuses drawing outside its draw passes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/host/sim/Host.h"
#include "platform/host/sim/io/ObjWriter.h"
#include "platform/host/sim/io/ViewPicture.h"

namespace orbak_host {

struct View {
    static constexpr int kWidth = ViewPicture::kWidth;
    static constexpr int kHeight = ViewPicture::kHeight;

    Document* doc = nullptr;
    Int32 code = 0;
    bool is_default = true;
    // The camera of a view that is not the default one.
    ViewCamera camera;
    // The pixel frame as GetFrame reports it: the left, top, right and
    // bottom edges, so that its middle (320, 240) is the pixel on the axis.
    Int32 frame[4] = {0, 0, kWidth, kHeight};

    // Where the active tool last had the pointer: a move, or where a gesture
    // let go. Unknown at first and again once another tool is active.
    bool pointer_known = false;
    Float pointer_x = 0, pointer_y = 0;

    // The drawing state of a redraw.
    bool drawing = false;
    ViewOverlay::Colour pen = {0, 0, 0};
    bool screen = false;
    Matrix mg;
    ViewOverlay kept;
    // The plug-in objects a redraw draws, as they stood at the host's tree
    // stamp.
    std::vector<Node*> drawn;
    std::uint64_t drawn_stamp = 0;
};

// A polygon object the document shows: a polygon object of the tree, or a
// generator's cache, with its world matrix and the tree object it belongs to.
struct Shown {
    Node* op;
    Matrix mg;
    Node* source;
};
std::vector<Shown> ShownObjects(Host& host, const Document* doc);
// A host matrix as the OBJ writer takes it.
ObjMatrix ToObj(const Matrix& m);
// A shown object's mesh as `write` writes it into its OBJ file, read in
// place (it lasts while the object is unchanged).
ObjMesh ShownObjMesh(Host& host, const Shown& shown);

// The shown meshes in world points, as the pictures take them.
struct WorldMeshes {
    std::vector<std::vector<double>> points;
    std::vector<std::vector<std::uint8_t>> hidden;
    std::vector<ViewObject> objects;
};
WorldMeshes MeshesOf(Host& host, const Document* doc);

View& ViewOf(Host& host, Document* doc);
// The view's camera now: for the default view, from the document's meshes.
ViewCamera CameraOf(Host& host, const View& view);
// The axis views' cameras (codes 2 to 7), at eye, scale units a pixel.
bool AxisCamera(Int32 code, ViewCamera& camera);
// Perspective focal length: 45° vertical field over the picture's height.
double PerspectiveFocal();

void Redraw(Host& host, Document* doc);
// Redraws the document's view and writes its picture.
bool WriteViewPicture(Host& host, Document* doc, const std::string& path);

// A mouse gesture for the active tool: a press at (x, y) on channel, the
// drag's steps (each one answer of MouseDrag), whether the user cancels it.
struct Gesture {
    Int32 channel = 1;
    Float x = 0, y = 0;
    Int32 qualifier = 0;
    std::vector<std::pair<Float, Float>> steps;
    bool cancel = false;
    // The drag as the tool runs it.
    bool started = false;
    std::size_t next = 0;
    bool ended = false;
};
// The active tool's MouseInput, KeyboardInput and GetCursorInfo; false with
// error when the document has no active tool plug-in.
bool RunMouseInput(Host& host, Document* doc, Gesture& gesture, std::string& error);
bool RunKeyboardInput(Host& host, Document* doc, Int32 channel, Int32 qualifier, std::string& error);
// A cursor request; remove asks as the host does when it takes the cursor away.
bool RunCursorInfo(Host& host, Document* doc, Float x, Float y, std::string& error, bool remove = false);
// The pointer's move to (x, y) before a press there, as a host delivers it:
// only when the active tool has the pointer elsewhere.
bool MovePointerTo(Host& host, Document* doc, Float x, Float y, std::string& error);
// The pointer goes from the view (to a menu, a palette, another tool): the
// next press there brings its move again.
void PointerLeaves(Document* doc);

// A number as the log writes it (%g).
std::string LogNumber(double v);

// The table's functions of views, drags, clip maps and snap cores.
void FillViewFunctions(OrbakHostTable& t);
void FillInputFunctions(OrbakHostTable& t);
void FillClipMapFunctions(OrbakHostTable& t);
void FillSnapFunctions(OrbakHostTable& t);

} // namespace orbak_host
