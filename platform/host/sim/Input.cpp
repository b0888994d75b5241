// The active tool's input: mouse gestures with their drag loop, keys and
// cursor requests, each a module call in the log.
#include <cstdio>

#include "platform/host/sdk/EditorWindow.h"
#include "platform/host/sim/Views.h"

namespace orbak_host {

namespace {


Gesture* G(EditorWindow* win) { return reinterpret_cast<Gesture*>(win); }

ToolData* ActiveTool(Host& host, Document* doc, Int32& id, std::string& error, BaseContainer*& data)
{
    Registration* tool = host.FindRegistrationM(doc->action, RegKind::Tool);
    if (!tool || !tool->data) {
        error = "no tool plug-in is active (tool " + std::to_string(doc->action) + ")";
        return nullptr;
    }
    id = tool->id;
    data = &tool->tool_data;
    return static_cast<ToolData*>(tool->data);
}

} // namespace

bool RunMouseInput(Host& host, Document* doc, Gesture& gesture, std::string& error)
{
    Int32 id = 0;
    BaseContainer* data = nullptr;
    ToolData* tool = ActiveTool(host, doc, id, error, data);
    if (!tool)
        return false;
    BaseContainer msg;
    msg.SetFloat(BFM_INPUT_X, gesture.x);
    msg.SetFloat(BFM_INPUT_Y, gesture.y);
    msg.SetInt32(BFM_INPUT_QUALIFIER, gesture.qualifier);
    msg.SetInt32(BFM_INPUT_CHANNEL, gesture.channel);
    BaseDraw* bd = reinterpret_cast<BaseDraw*>(&ViewOf(host, doc));
    Host::ModuleCall call(host, "ToolData::MouseInput",
                          std::to_string(id) + ", " + std::to_string(gesture.channel) + ", " + LogNumber(gesture.x) + ", " + LogNumber(gesture.y) + ", " +
                              std::to_string(gesture.qualifier));
    call.Result(tool->MouseInput(Out<BaseDocument>(doc), *data, bd, reinterpret_cast<EditorWindow*>(&gesture), msg) ? "true" : "false");
    // The hand went the whole way of the drag, whatever of it the tool read.
    View& view = ViewOf(host, doc);
    view.pointer_known = true;
    view.pointer_x = gesture.x;
    view.pointer_y = gesture.y;
    for (const auto& step : gesture.steps) {
        view.pointer_x += step.first;
        view.pointer_y += step.second;
    }
    return true;
}

bool RunKeyboardInput(Host& host, Document* doc, Int32 channel, Int32 qualifier, std::string& error)
{
    Int32 id = 0;
    BaseContainer* data = nullptr;
    ToolData* tool = ActiveTool(host, doc, id, error, data);
    if (!tool)
        return false;
    BaseContainer msg;
    msg.SetInt32(BFM_INPUT_CHANNEL, channel);
    msg.SetInt32(BFM_INPUT_QUALIFIER, qualifier);
    Gesture none;
    none.ended = true;
    BaseDraw* bd = reinterpret_cast<BaseDraw*>(&ViewOf(host, doc));
    Host::ModuleCall call(host, "ToolData::KeyboardInput", std::to_string(id) + ", " + std::to_string(channel));
    call.Result(tool->KeyboardInput(Out<BaseDocument>(doc), *data, bd, reinterpret_cast<EditorWindow*>(&none), msg) ? "true" : "false");
    return true;
}

bool RunCursorInfo(Host& host, Document* doc, Float x, Float y, std::string& error, bool remove)
{
    Int32 id = 0;
    BaseContainer* data = nullptr;
    ToolData* tool = ActiveTool(host, doc, id, error, data);
    if (!tool)
        return false;
    BaseContainer bc(remove ? BFM_CURSORINFO_REMOVE : 0);
    BaseDraw* bd = reinterpret_cast<BaseDraw*>(&ViewOf(host, doc));
    Host::ModuleCall call(host, "ToolData::GetCursorInfo", std::to_string(id) + ", " + LogNumber(x) + ", " + LogNumber(y));
    const bool ok = tool->GetCursorInfo(Out<BaseDocument>(doc), *data, bd, x, y, bc);
    call.Result(std::string(ok ? "true" : "false") + ", cursor " + std::to_string(bc.GetInt32(RESULT_CURSOR, 0)));
    View& view = ViewOf(host, doc);
    view.pointer_known = !remove;
    view.pointer_x = x;
    view.pointer_y = y;
    return true;
}

bool MovePointerTo(Host& host, Document* doc, Float x, Float y, std::string& error)
{
    const View& view = ViewOf(host, doc);
    if (view.pointer_known && view.pointer_x == x && view.pointer_y == y)
        return true;
    return RunCursorInfo(host, doc, x, y, error);
}

void PointerLeaves(Document* doc)
{
    if (doc->view)
        doc->view->pointer_known = false;
}

namespace input_fn {

// The drag of the gesture the press came from: one answer a scripted step
// while it lasts, then the end; a drag that was not started answers the end.
void MouseDragStart(EditorWindow* win, Int32 button, Float x, Float y, Int32 flags)
{
    Gesture* g = G(win);
    const bool ok = !g->started && !g->ended;
    TheHost().Log("EditorWindow::MouseDragStart", std::to_string(button) + ", " + LogNumber(x) + ", " + LogNumber(y) + ", " + std::to_string(flags),
                  ok ? "" : "refused");
    if (ok)
        g->started = true;
}
Int32 MouseDrag(EditorWindow* win, Float* dx, Float* dy, BaseContainer* channels)
{
    Gesture* g = G(win);
    *dx = 0;
    *dy = 0;
    Int32 result = 0;
    if (g->started && !g->ended && g->next < g->steps.size()) {
        *dx = g->steps[g->next].first;
        *dy = g->steps[g->next].second;
        g->next++;
        result = MOUSEDRAGRESULT_CONTINUE;
        if (channels) {
            channels->SetInt32(BFM_INPUT_CHANNEL, g->channel);
            channels->SetInt32(BFM_INPUT_QUALIFIER, g->qualifier);
        }
    }
    TheHost().Log("EditorWindow::MouseDrag", LogNumber(*dx) + ", " + LogNumber(*dy), std::to_string(result));
    return result;
}
Int32 MouseDragEnd(EditorWindow* win)
{
    Gesture* g = G(win);
    const bool started = g->started && !g->ended;
    g->ended = true;
    const Int32 result = started && g->cancel ? MOUSEDRAGRESULT_ESCAPE : 0;
    TheHost().Log("EditorWindow::MouseDragEnd", "", std::to_string(result));
    return result;
}

} // namespace input_fn

void FillInputFunctions(OrbakHostTable& t)
{
    t.MouseDragStart = input_fn::MouseDragStart;
    t.MouseDrag = input_fn::MouseDrag;
    t.MouseDragEnd = input_fn::MouseDragEnd;
}

} // namespace orbak_host
