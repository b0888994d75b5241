// The module's three functions that the host's dispatcher calls: start,
// messages, end.
#include "C4D/CoreStartUp.h"
#include "C4D/PlatfC4d/C4dGxCustomGui.h"
#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/PluginDescTable.h"
#include "C4D/_Messages/C4dMessageObj.h"
#include "C4D/_Tools/C4dPlatfChoiceTool.h"
#include "PluginDesc/RegisterPlugins.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapGenerator.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sdk/Registration.h"
#include "system/SysIO.h"

namespace {

constexpr Int32 kMessagePluginId = 1039000;

GeResource s_resource;

} // namespace

Bool PluginStart()
{
    if (!g_sysio.IsObj())
        g_sysio.MoveObj(CreateSysIO());
    C4dPluginDescTable::FillPluginDescTable();
    CoreStartUp();
    // A data object the host allocator refuses leaves its plug-in unregistered.
    if (MessageData* message = new C4dMessageObj())
        RegisterMessagePlugin(kMessagePluginId, String(), 0, message);
    if (!RegisterGxCustomGui())
        return false;
    if (ToolData* tool = new C4dPlatfChoiceTool()) {
        BaseBitmap* icon = AutoBitmap("orbak_logo.png", 1.0);
        RegisterToolPlugin(C4dPlatfChoiceTool::kPluginId, "ORBAK 2018.31 c4d", PLUGINFLAG_HIDE | PLUGINFLAG_TOOL, icon, "ORBAK", tool);
        BaseBitmap::Free(icon);
    }
    RegisterPlugins();
    return true;
}

Bool PluginMessage(Int32 id, void*)
{
    if (id == 0)
        return true;
    if (id == 1)
        return s_resource.Init();
    return false;
}

Bool PluginEnd()
{
    C4dScene::DeleteAll();
    CoreShutDown();
    return ParamMapGenerator::ShutDown();
}
