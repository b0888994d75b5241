// BUndo: the core's road to the host's undo. One step is open at a time;
// inside it the core announces every host node it is about to delete or
// change, so that the host can record it first. The base only keeps the
// open flag and stops on calls out of order; the host binding derives from
// it and runs the base step first in each override.
//
// Order: UndoStarted, any number of announcements, then UndoEnded or
// UndoEndedRevert (which also takes back what the step recorded).
#pragma once

class Scene;
class Wrap;

class BUndo {
public:
    BUndo() = default;
    BUndo(const BUndo&) = delete;
    BUndo& operator=(const BUndo&) = delete;
    // Pure: only a host binding is ever made.
    virtual ~BUndo() = 0;

    // The name and the place describe the step; no host keeps them.
    virtual void UndoStarted(Scene& scene, const char* name, const char* place);
    virtual void UndoEnded(Scene& scene, const char* name, const char* place);
    virtual void UndoEndedRevert(Scene& scene);
    virtual void WrapWillBeDeleted(Wrap& wrap);
    virtual void WrapNodeWillBeModified(Wrap& wrap);
    virtual void WrapMeshWillBeModified(Wrap& wrap);

    bool IsActive() const { return m_active; }

private:
    bool m_active = false;
};
