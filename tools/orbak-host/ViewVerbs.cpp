// The driver's verbs of the view and the user's input:
//
//   view perspective|parallel|axonometric EX EY EZ TX TY TZ [SCALE]
//   view front|back|left|right|top|bottom CX CY CZ SCALE
//   view default
//   mouse click X Y [shift] [ctrl]
//   mouse drag X Y DX DY [DX DY ...] [shift] [ctrl] [cancel]
//   mouse right X Y [shift] [ctrl]
//   mouse move X Y
//   key escape|CODE
//
// Shift and Control are held on the keyboard (the platform's key state) and
// in the qualifier for the whole gesture, and let go after it. A press where
// the active tool does not have the pointer yet first moves it there.
#include "ViewVerbs.h"

#include <cmath>
#include <cstdlib>

#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/EditorWindow.h"
#include "platform/host/sim/Views.h"
#include "platform/system/PlatformScript.h"

namespace orbak_driver {

namespace {

using orbak_host::Document;
using orbak_host::Gesture;
using orbak_host::Host;
using orbak_host::View;
using orbak_host::ViewCamera;

// Virtual key codes of Shift and Control.
constexpr CGKeyCode kShiftKey = 56;
constexpr CGKeyCode kControlKey = 59;

// How far behind the point it shows an axis view's camera stands.
constexpr double kAxisDistance = 1000;

bool Real(const std::string& s, double& v)
{
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == 0 && std::isfinite(v);
}

bool Reals(const std::vector<std::string>& w, std::size_t from, std::size_t count, double* out, std::string& error)
{
    for (std::size_t i = 0; i < count; i++)
        if (from + i >= w.size() || !Real(w[from + i], out[i]))
            return error = "not a number: " + (from + i < w.size() ? w[from + i] : std::string("(missing)")), false;
    return true;
}

ViewCamera::Vec Unit(const ViewCamera::Vec& v)
{
    const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / l, v[1] / l, v[2] / l};
}
ViewCamera::Vec Cross(const ViewCamera::Vec& a, const ViewCamera::Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

bool SetView(Host& host, Document* doc, const std::vector<std::string>& w, std::string& error)
{
    View& view = orbak_host::ViewOf(host, doc);
    if (w.size() == 2 && w[1] == "default") {
        view.is_default = true;
        view.code = CAMERA_PERSPECTIVE;
        host.Log("view", "default");
        return true;
    }
    static const char* const kAxisViews[] = {"left", "right", "front", "back", "top", "bottom"};
    for (Int32 i = 0; i < 6; i++)
        if (w.size() >= 2 && w[1] == kAxisViews[i]) {
            double v[4];
            if (w.size() != 6 || !Reals(w, 2, 4, v, error))
                return error.empty() ? (error = "view " + w[1] + " CX CY CZ SCALE", false) : false;
            if (!(v[3] > 0))
                return error = "the scale must be positive", false;
            ViewCamera camera;
            orbak_host::AxisCamera(CAMERA_LEFT + i, camera);
            camera.scale = v[3];
            for (int c = 0; c < 3; c++)
                camera.eye[std::size_t(c)] = v[c] - camera.forward[std::size_t(c)] * kAxisDistance;
            view.camera = camera;
            view.code = CAMERA_LEFT + i;
            view.is_default = false;
            host.Log("view", w[1] + ", " + w[2] + ", " + w[3] + ", " + w[4] + ", " + w[5]);
            return true;
        }
    const bool persp = w.size() >= 2 && w[1] == "perspective";
    if (!persp && !(w.size() >= 2 && (w[1] == "parallel" || w[1] == "axonometric")))
        return error = "view perspective|parallel|axonometric|front|back|left|right|top|bottom|default", false;
    double v[7];
    if ((w.size() != 8 && w.size() != 9) || (persp && w.size() == 9))
        return error = persp ? "view perspective EX EY EZ TX TY TZ" : "view " + w[1] + " EX EY EZ TX TY TZ [SCALE]", false;
    if (!Reals(w, 2, w.size() - 2, v, error))
        return false;
    const ViewCamera::Vec eye = {v[0], v[1], v[2]}, towards = {v[3] - v[0], v[4] - v[1], v[5] - v[2]};
    const double distance = std::sqrt(towards[0] * towards[0] + towards[1] * towards[1] + towards[2] * towards[2]);
    if (!(distance > 0))
        return error = "the eye is the target", false;
    ViewCamera camera;
    camera.eye = eye;
    camera.forward = Unit(towards);
    // Level: right lies in the horizontal plane; straight up or down, along +X.
    const ViewCamera::Vec side = Cross({0, 1, 0}, camera.forward);
    camera.right = side[0] * side[0] + side[1] * side[1] + side[2] * side[2] > 1e-24 ? Unit(side) : ViewCamera::Vec{1, 0, 0};
    camera.up = Cross(camera.forward, camera.right);
    camera.focal = orbak_host::PerspectiveFocal();
    camera.near = 1e-6 * distance;
    if (!persp) {
        camera.parallel = true;
        // Without a scale, the perspective view's at the target.
        camera.scale = w.size() == 9 ? v[6] : distance / camera.focal;
        if (!(camera.scale > 0))
            return error = "the scale must be positive", false;
    }
    view.camera = camera;
    view.code = persp ? CAMERA_PERSPECTIVE : w[1] == "parallel" ? CAMERA_PARALLEL : CAMERA_AXONOMETRIC;
    view.is_default = false;
    std::string args = w[1];
    for (std::size_t i = 2; i < w.size(); i++)
        args += ", " + w[i];
    host.Log("view", args);
    return true;
}

// The held keys of a gesture: pressed for its time, let go after it.
class HeldKeys {
public:
    HeldKeys(bool shift, bool ctrl) : m_shift(shift), m_ctrl(ctrl)
    {
        orbak_platform::SetKeyDown(kShiftKey, m_shift);
        orbak_platform::SetKeyDown(kControlKey, m_ctrl);
    }
    ~HeldKeys()
    {
        orbak_platform::SetKeyDown(kShiftKey, false);
        orbak_platform::SetKeyDown(kControlKey, false);
    }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
    Int32 Qualifier() const { return (m_shift ? QSHIFT : 0) | (m_ctrl ? QCTRL : 0); }

private:
    bool m_shift, m_ctrl;
};

bool Mouse(Host& host, Document* doc, const std::vector<std::string>& w, std::string& error)
{
    const std::string how = w.size() >= 2 ? w[1] : std::string();
    if (how != "click" && how != "drag" && how != "right" && how != "move")
        return error = "mouse click|drag|right|move X Y ...", false;
    // The trailing words: the keys, and the cancel of a drag.
    std::size_t end = w.size();
    bool shift = false, ctrl = false, cancel = false;
    while (end > 2 && how != "move") {
        const std::string& word = w[end - 1];
        if (word == "shift" && !shift)
            shift = true;
        else if (word == "ctrl" && !ctrl)
            ctrl = true;
        else if (word == "cancel" && !cancel && how == "drag")
            cancel = true;
        else
            break;
        end--;
    }
    double xy[2];
    if (end < 4 || !Reals(w, 2, 2, xy, error))
        return error.empty() ? (error = "mouse " + how + " X Y", false) : false;
    if (how == "move") {
        if (end != 4)
            return error = "mouse move X Y", false;
        return orbak_host::RunCursorInfo(host, doc, xy[0], xy[1], error);
    }
    Gesture gesture;
    gesture.x = xy[0];
    gesture.y = xy[1];
    gesture.cancel = cancel;
    gesture.channel = how == "right" ? BFM_INPUT_MOUSERIGHT : BFM_INPUT_MOUSELEFT;
    if (how == "drag") {
        if (end < 6 || (end - 4) % 2 != 0)
            return error = "mouse drag X Y DX DY [DX DY ...]", false;
        for (std::size_t i = 4; i < end; i += 2) {
            double d[2];
            if (!Reals(w, i, 2, d, error))
                return false;
            gesture.steps.emplace_back(d[0], d[1]);
        }
    } else if (end != 4) {
        return error = "mouse " + how + " X Y [shift] [ctrl]", false;
    }
    // The pointer comes to the press before the hand presses.
    if (!orbak_host::MovePointerTo(host, doc, gesture.x, gesture.y, error))
        return false;
    HeldKeys keys(shift, ctrl);
    gesture.qualifier = keys.Qualifier();
    return orbak_host::RunMouseInput(host, doc, gesture, error);
}

bool Key(Host& host, Document* doc, const std::vector<std::string>& w, std::string& error)
{
    if (w.size() != 2)
        return error = "key escape|CODE", false;
    long long code = KEY_ESC;
    if (w[1] != "escape") {
        char* end = nullptr;
        code = std::strtoll(w[1].c_str(), &end, 0);
        if (w[1].empty() || !end || *end != 0 || code < 0 || code > 0x7FFFFFFF)
            return error = "not a key code: " + w[1], false;
    }
    return orbak_host::RunKeyboardInput(host, doc, static_cast<Int32>(code), 0, error);
}

} // namespace

bool IsViewVerb(const std::string& verb)
{
    return verb == "view" || verb == "mouse" || verb == "key";
}

bool RunViewVerb(Host& host, const std::vector<std::string>& w, std::string& error)
{
    Document* doc = host.Active();
    if (!doc)
        return error = "no document", false;
    if (w[0] == "view")
        return SetView(host, doc, w, error);
    if (w[0] == "mouse")
        return Mouse(host, doc, w, error);
    return Key(host, doc, w, error);
}

} // namespace orbak_driver
