#include "C4D/_Commands/C4dCommand.h"

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Cmd/Cmd.h"
#include "platform/host/sdk/HostCalls.h"

Bool C4dCommand::Execute(BaseDocument* doc, GeDialog* /*parent*/)
{
    Cmd& cmd = CmdM();
    C4dScene& scene = C4dScene::FindOrCreate(doc);
    cmd.Execute(scene);
    // A command may have set an option (the grid, the UCS mode, the
    // defaults back).
    GiveOptionsToEveryObject();
    EventAdd();
    HostGeneralCall1416();
    return true;
}

Int32 C4dCommand::GetState(BaseDocument* /*doc*/, GeDialog* /*parent*/)
{
    const bool enabled = CmdM().IsEnabled();
    const bool checked = CmdM().IsChecked();
    return (enabled ? CMD_ENABLED : 0) | (checked ? CMD_VALUE : 0);
}
