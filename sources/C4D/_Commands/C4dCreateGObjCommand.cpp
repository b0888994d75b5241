#include "C4D/_Commands/C4dCreateGObjCommand.h"

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/_Tools/C4dPlatfChoiceTool.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/HostCalls.h"

Bool C4dCreateGObjCommand::Execute(BaseDocument* doc, GeDialog* /*parent*/)
{
    // Switching from another tool starts from an empty selection; within the
    // choice tool the user's selection stays.
    if (doc->GetAction() != C4dPlatfChoiceTool::kPluginId)
        doc->SetActiveObject(nullptr, 0);
    doc->SetAction(C4dPlatfChoiceTool::kPluginId);
    C4dScene& scene = C4dScene::FindOrCreate(doc);
    if (scene.IsFocus()) {
        if (scene.IsFocusChoice()) {
            scene.EndFocusChoice();
            if (scene.IsFocus())
                scene.DropFocus();
        } else {
            scene.DropFocus();
        }
    }
    scene.NewFocus(CellSKey());
    doc->SetMode(1);
    doc->SetMode(11);
    EventAdd();
    HostGeneralCall1416();
    return true;
}

Int32 C4dCreateGObjCommand::GetState(BaseDocument* doc, GeDialog* /*parent*/)
{
    const C4dScene& scene = C4dScene::FindOrCreate(doc);
    if (!scene.IsFocus())
        return CMD_ENABLED;
    return scene.FocusC().ChoiceSKey() == CellSKey() ? (CMD_ENABLED | CMD_VALUE) : CMD_ENABLED;
}
