// The probe module: the glue and a few lines on the host surface, to test the
// surface, the dispatcher and the driver without the module's core. It
// registers a message plug-in and two commands: one adds a polygon cube under
// undo, the other stops on an assertion; and a tool that prints the input it
// gets to the console, runs the drag loop of a left press and draws a world
// line, a world handle, a screen line from its last press to where that drag
// ended, and a text.
#include <cstdio>
#include <string>

#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/EditorWindow.h"
#include "platform/host/sdk/GeClipMap.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/BaseTag.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/HostCalls.h"
#include "platform/host/sdk/PluginData.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sdk/Registration.h"
#include "platform/system/KeyState.h"

extern "C" [[noreturn]] void __assert_rtn(const char* func, const char* file, int line, const char* expr);

namespace {

constexpr Int32 kProbeMessage = 1000001;
constexpr Int32 kProbeCube = 1000002;
constexpr Int32 kProbeAssert = 1000003;
constexpr Int32 kProbeTool = 1000004;

class ProbeMessage : public MessageData {
public:
    Bool CoreMessage(Int32, const BaseContainer&) override { return true; }
};

// Adds a polygon cube of unit size at the top of the document, as one undo step.
class ProbeCube : public CommandData {
public:
    Bool Execute(BaseDocument* doc, GeDialog*) override
    {
        PolygonObject* op = PolygonObject::Alloc(8, 6);
        if (!op)
            return false;
        Vector* p = op->GetPointW();
        for (Int32 i = 0; i < 8; i++)
            p[i] = Vector(i & 1 ? 0.5 : -0.5, i & 2 ? 0.5 : -0.5, i & 4 ? 0.5 : -0.5);
        const CPolygon faces[6] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        CPolygon* q = op->GetPolygonW();
        for (Int32 i = 0; i < 6; i++)
            q[i] = faces[i];
        op->SetName("Probe Cube");
        doc->StartUndo();
        doc->InsertObject(op, nullptr, nullptr);
        doc->AddUndo(UNDOTYPE_NEWOBJ, op);
        doc->EndUndo();
        EventAdd();
        return true;
    }
};

class ProbeAssert : public CommandData {
public:
    Bool Execute(BaseDocument* doc, GeDialog*) override
    {
        if (doc != nullptr)
            __assert_rtn(__func__, __FILE__, __LINE__, "doc == nullptr");
        return true;
    }
};

std::string Num(Float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

bool KeyDown(CGKeyCode key) { return CGEventSourceKeyState(kCGEventSourceStateCombinedSessionState, key); }

class ProbeTool : public ToolData {
public:
    Bool MouseInput(BaseDocument*, BaseContainer&, BaseDraw*, EditorWindow* win, const BaseContainer& msg) override
    {
        Float x = msg.GetFloat(BFM_INPUT_X), y = msg.GetFloat(BFM_INPUT_Y);
        const Int32 channel = msg.GetInt32(BFM_INPUT_CHANNEL);
        GePrint(String("probe mouse " + std::to_string(channel) + " " + Num(x) + " " + Num(y) + " qualifier " +
                       std::to_string(msg.GetInt32(BFM_INPUT_QUALIFIER)) + " shift " + std::to_string(KeyDown(56)) + " ctrl " +
                       std::to_string(KeyDown(59))));
        if (channel != BFM_INPUT_MOUSELEFT)
            return true;
        m_from = Vector(x, y, 0);
        win->MouseDragStart(KEY_MLEFT, x, y, MOUSEDRAGFLAGS_DONTHIDEMOUSE | MOUSEDRAGFLAGS_NOMOVE);
        BaseContainer channels;
        Float dx = 0, dy = 0;
        while (win->MouseDrag(&dx, &dy, &channels) == MOUSEDRAGRESULT_CONTINUE) {
            x += dx;
            y += dy;
            GePrint(String("probe drag " + Num(dx) + " " + Num(dy) + " to " + Num(x) + " " + Num(y)));
        }
        const bool cancelled = win->MouseDragEnd() == MOUSEDRAGRESULT_ESCAPE;
        GePrint(String(std::string(cancelled ? "probe drag cancelled at " : "probe drag ended at ") + Num(x) + " " + Num(y)));
        m_to = Vector(x, y, 0);
        DrawViews(1282);
        return true;
    }
    Bool KeyboardInput(BaseDocument*, BaseContainer&, BaseDraw*, EditorWindow*, const BaseContainer& msg) override
    {
        const Int32 key = msg.GetInt32(BFM_INPUT_CHANNEL);
        GePrint(String("probe key " + std::to_string(key)));
        return key == KEY_ESC;
    }
    Bool GetCursorInfo(BaseDocument*, BaseContainer&, BaseDraw*, Float x, Float y, BaseContainer& bc) override
    {
        if (bc.GetId() == BFM_CURSORINFO_REMOVE)
            return true;
        GePrint(String("probe cursor " + Num(x) + " " + Num(y)));
        bc.SetInt32(RESULT_CURSOR, 4);
        return true;
    }
    // Only the highlight pass draws, so that each redraw draws once.
    Int32 Draw(BaseDocument*, BaseContainer&, BaseDraw* bd, BaseDrawHelp*, BaseThread*, Int32 flags) override
    {
        if (flags != TOOLDRAWFLAGS_HIGHLIGHT)
            return 0;
        bd->SetMatrix_Matrix(nullptr, Matrix());
        bd->SetPen(Vector(1, 0, 0));
        bd->DrawLine(Vector(-1, 1, 0), Vector(1, 1, 0), 0);
        bd->SetPen(Vector(1, 0, 1));
        bd->DrawHandle(Vector(0, -1, 0), 2, 0);
        bd->SetMatrix_Screen();
        bd->SetPen(Vector(0, 0, 1));
        bd->DrawLine2D(m_from, m_to);
        DrawText(bd, "probe 12 px", 40, 440);
        return 1;
    }

private:
    // The text's top left at (x, y), in dark green over a clear background.
    static void DrawText(BaseDraw* bd, const char* text, Int32 x, Int32 y)
    {
        GeClipMap* map = GeClipMap::Alloc();
        if (!map)
            return;
        const String s(text);
        if (map->Init(0, 0, 32)) {
            map->BeginDraw();
            const Int32 w = map->GetTextWidth(s) + 2, h = map->GetTextHeight() + 2;
            map->EndDraw();
            map->Destroy();
            if (map->Init(w, h, 32)) {
                map->BeginDraw();
                map->SetColor(0, 0, 0, 0);
                map->FillRect(0, 0, w, h);
                map->SetColor(0, 128, 0, 255);
                map->TextAt(1, 1, s);
                map->EndDraw();
                if (BaseBitmap* bitmap = map->GetBitmap()) {
                    const Vector corners[4] = {Vector(x, y, 0), Vector(x + w, y, 0), Vector(x + w, y + h, 0), Vector(x, y + h, 0)};
                    const Vector uv[4] = {Vector(0, 0, 0), Vector(1, 0, 0), Vector(1, 1, 0), Vector(0, 1, 0)};
                    bd->SetMatrix_Screen();
                    bd->HostCallBeforeTexture(-1);
                    bd->DrawTexture(bitmap, corners, nullptr, nullptr, uv, 4, 12, 0x100000);
                }
            }
        }
        GeClipMap::Free(map);
    }

    Vector m_from, m_to;
};

} // namespace

Bool PluginStart()
{
    RegisterMessagePlugin(kProbeMessage, String(), 0, new ProbeMessage);
    BaseBitmap* icon = AutoBitmap("probe.png");
    RegisterCommandPlugin(kProbeCube, "Probe Cube", 0, icon, "Adds a cube", new ProbeCube);
    BaseBitmap::Free(icon);
    RegisterCommandPlugin(kProbeAssert, "Probe Assert", PLUGINFLAG_HIDE, nullptr, "Stops", new ProbeAssert);
    RegisterToolPlugin(kProbeTool, "Probe Tool", 0, nullptr, "Prints its input", new ProbeTool);
    return true;
}

Bool PluginMessage(Int32 id, void*)
{
    return id == 0;
}

// Tells the host it ran, so that the dispatcher's tests see when.
Bool PluginEnd()
{
    MessageDialog("Probe end");
    return true;
}
