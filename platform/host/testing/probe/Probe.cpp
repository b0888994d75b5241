// The probe module: the glue and a few lines on the host surface, to test the
// surface, the dispatcher and the driver without the module's core. It
// registers a message plug-in and two commands: one adds a polygon cube under
// undo, the other stops on an assertion.
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/BaseTag.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/HostCalls.h"
#include "platform/host/sdk/PluginData.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sdk/Registration.h"

extern "C" [[noreturn]] void __assert_rtn(const char* func, const char* file, int line, const char* expr);

namespace {

constexpr Int32 kProbeMessage = 1000001;
constexpr Int32 kProbeCube = 1000002;
constexpr Int32 kProbeAssert = 1000003;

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

} // namespace

Bool PluginStart()
{
    RegisterMessagePlugin(kProbeMessage, String(), 0, new ProbeMessage);
    BaseBitmap* icon = AutoBitmap("probe.png");
    RegisterCommandPlugin(kProbeCube, "Probe Cube", 0, icon, "Adds a cube", new ProbeCube);
    BaseBitmap::Free(icon);
    RegisterCommandPlugin(kProbeAssert, "Probe Assert", PLUGINFLAG_HIDE, nullptr, "Stops", new ProbeAssert);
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
