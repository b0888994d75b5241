// The host's snapping of a document's view: initialised for a document, a
// view and the objects it snaps for, refreshed per event, and asked for the
// snapped position of a point.
#pragma once

#include "platform/host/sdk/BaseList2D.h"

class BaseDraw;

// What a snap answers: the snapped position and frame, and the node snapped to.
struct SnapResult {
    Vector snap_pos;
    Matrix mat;
    BaseList2D* target = nullptr;
    Int32 component = NOTOK;
};

class SnapCore {
public:
    ORBAK_HOST_OBJECT(SnapCore);

    static SnapCore* Alloc() { return OrbakHost().SnapCoreAlloc(); }
    static void Free(SnapCore*& snap)
    {
        OrbakHost().SnapCoreFree(snap);
        snap = nullptr;
    }
    Bool Init(BaseDocument* doc, BaseDraw* bd, AtomArray* list = nullptr) { return OrbakHost().SnapCoreInit(this, doc, bd, list); }
    Bool Update() { return OrbakHost().SnapCoreUpdate(this); }
    // Host call 104, made with the listed object after Init.
    Bool HostCall104(BaseList2D* node) { return OrbakHost().SnapCoreCall104(this, node); }
    // True when p snapped: result holds the snapped position.
    Bool Snap(const Vector& p, SnapResult& result, Int32 flags = 0) { return OrbakHost().SnapCoreSnap(this, &p, &result, flags); }
};
