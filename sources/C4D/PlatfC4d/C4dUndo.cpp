#include "C4D/PlatfC4d/C4dUndo.h"

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "_KTL_/Lang/Asrt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"

namespace {

BaseDocument* DocOf(Scene& scene)
{
    return static_cast<C4dScene&>(scene).DocC4();
}

bool AddWrapUndo(Wrap& wrap, Int32 type, Bool last)
{
    auto& c4d_wrap = static_cast<C4dWrap&>(wrap);
    if (!c4d_wrap.IsValid())
        return false;
    BaseDocument* doc = c4d_wrap.DocC4();
    return doc->AddUndo(type, c4d_wrap.NodeMP(), last);
}

// The parent-dependent children of every wall at or under wrap: a move of
// any ancestor moves the walls' frames, and the openings' next follow takes
// up the frames they were carried to, which the step's undo must give back
// with the node.
void AddDependentsUndo(Wrap& wrap)
{
    const bool moves = wrap.HasGObj() && wrap.GObjC().MovesDependentChildren();
    Container<SSlave<Wrap>> children = wrap.ChildrenSL();
    for (int i = 0; i < children.Count(); i++) {
        SSlave<Wrap>& child = children.GetM(i);
        if (!child.IsObj() || !child.Obj().IsValid())
            continue;
        if (moves && child.Obj().HasGObj() && child.Obj().GObjC().IsParentDependent())
            AddWrapUndo(child.ObjM(), UNDOTYPE_CHANGE, true);
        AddDependentsUndo(child.ObjM());
    }
}

} // namespace

void C4dUndo::UndoStarted(Scene& scene, const char* name, const char* place)
{
    BUndo::UndoStarted(scene, name, place);
    if (BaseDocument* doc = DocOf(scene))
        doc->StartUndo();
}

void C4dUndo::UndoEnded(Scene& scene, const char* name, const char* place)
{
    BUndo::UndoEnded(scene, name, place);
    if (BaseDocument* doc = DocOf(scene))
        doc->EndUndo();
}

void C4dUndo::UndoEndedRevert(Scene& scene)
{
    BUndo::UndoEndedRevert(scene);
    if (BaseDocument* doc = DocOf(scene))
        doc->DoUndo(false);
}

void C4dUndo::WrapWillBeDeleted(Wrap& wrap)
{
    BUndo::WrapWillBeDeleted(wrap);
    AddWrapUndo(wrap, UNDOTYPE_DELETEOBJ, false);
}

void C4dUndo::WrapNodeWillBeModified(Wrap& wrap)
{
    BUndo::WrapNodeWillBeModified(wrap);
    AddWrapUndo(wrap, UNDOTYPE_CHANGE, true);
    if (wrap.IsValid())
        AddDependentsUndo(wrap);
}

void C4dUndo::WrapMeshWillBeModified(Wrap& wrap)
{
    BUndo::WrapMeshWillBeModified(wrap);
    AddWrapUndo(wrap, UNDOTYPE_CHANGE, true);
}

bool C4dUndo::C4dObjectCreated(BaseDocument* doc, BaseObject* op)
{
    ASRT(IsActive());
    return doc->AddUndo(UNDOTYPE_NEWOBJ, op, false);
}
