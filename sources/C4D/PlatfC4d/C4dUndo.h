// C4dUndo: the core's undo steps as host undo groups of the scene's document.
// Each override runs the base step first (its order checks and active flag),
// then calls the host; the announcements add the host's entries for a wrap's
// node (45 deleted, 40 changed) and record nothing for an invalid wrap.
#pragma once

#include "Scene/Modules/BUndo.h"

class BaseDocument;
class BaseObject;

class C4dUndo : public BUndo {
public:
    void UndoStarted(Scene& scene, const char* name, const char* place) override;
    void UndoEnded(Scene& scene, const char* name, const char* place) override;
    // Undoes the step at once; the host group is not ended.
    void UndoEndedRevert(Scene& scene) override;
    void WrapWillBeDeleted(Wrap& wrap) override;
    void WrapNodeWillBeModified(Wrap& wrap) override;
    void WrapMeshWillBeModified(Wrap& wrap) override;

    // Records a host object the plug-in has just made (entry 44) in the open
    // step; the host's answer.
    bool C4dObjectCreated(BaseDocument* doc, BaseObject* op);
};
