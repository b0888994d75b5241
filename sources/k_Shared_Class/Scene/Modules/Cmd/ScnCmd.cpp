#include "Scene/Modules/Cmd/ScnCmd.h"

#include "Scene/Modules/BUndo.h"
#include "Scene/Scene.h"

void ScnCmd::Execute(Scene& scene)
{
    scene.ResetPlatfTool();
    const char* name = CellName();
    scene.UndoM().UndoStarted(scene, name, "ScnCmd::Execute()");
    scene.SyncAll();
    scene.RefreshWraps();
    const char* place = Apply(scene);
    scene.UndoM().UndoEnded(scene, name, place);
}
