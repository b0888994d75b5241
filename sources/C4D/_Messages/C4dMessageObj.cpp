#include "C4D/_Messages/C4dMessageObj.h"

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/PluginDescTable.h"
#include "C4D/_Tools/C4dPlatfChoiceTool.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/HostCalls.h"
#include "platform/host/sdk/Registration.h"

namespace {

constexpr Int32 kCoreMessageChanged = 604;
constexpr Int32 MSG_UPDATE = 7;

} // namespace

Bool C4dMessageObj::CoreMessage(Int32 id, const BaseContainer&)
{
    if (id != kCoreMessageChanged)
        return true;
    BaseDocument* doc = GetActiveDocument();
    if (doc == nullptr)
        return true;
    // The document may have changed under the scene (an undo, a redo): the
    // wraps of nodes gone go before a tool picks them.
    C4dScene::FindOrCreate(doc).SyncAndRefreshWraps();
    const Int32 tool = doc->GetAction();
    if (tool != C4dPlatfChoiceTool::kPluginId && C4dPluginDescTable::FindByPluginId(tool) == nullptr)
        return true;
    BasePlugin* plugin = FindPlugin(tool, PLUGINTYPE_TOOL);
    if (plugin != nullptr)
        plugin->Message(MSG_UPDATE, nullptr);
    return true;
}
