// C4dEvent: the core's mouse event filled from a host view. Setup takes the
// event kind, reads Shift and Control from the keyboard (whatever the host's
// qualifier said), follows the scene's viewport, casts the cursor ray through
// the view (screen depths 0 and 1) and keeps the host's snapping per document:
// one C4dSnapCore record for each document an event came from, in the order
// of first use, initialised once per view and edited object and only
// refreshed for further events of the same object in the same view.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"

class AtomArray;
class BaseDocument;
class BaseDraw;
class BaseObject;
class SnapCore;
class C4dViewport;

// The host snapping of one document: its snap core and the objects handed
// to it, both the host's, made with the record and freed with it.
class C4dSnapCore {
public:
    C4dSnapCore();
    ~C4dSnapCore();
    C4dSnapCore(const C4dSnapCore&) = delete;
    C4dSnapCore& operator=(const C4dSnapCore&) = delete;

    // The document, compared by identity only.
    const BaseDocument* m_doc = nullptr;
    // The view the snap core was last initialised for; none at first.
    const BaseDraw* m_view = nullptr;
    SnapCore* m_snap = nullptr;
    AtomArray* m_objects = nullptr;
};

class C4dEvent : public BEvent {
public:
    C4dEvent() = default;
    ~C4dEvent() override = default;

    // The host event keeps values as they are while the grid is off.
    void QuantizeNoGrid(double& /*value*/) const override {}
    // The ray origin snapped by the active document's snap core, or the ray
    // origin when it finds nothing; an event was set up in that document.
    Vec3<double> HostPos() const override;

    // Fills the event for the pixel point (x, y) (z is not read) of view bd
    // in doc; node the object being edited, or null. The qualifier is taken
    // and not read: the keys come from the keyboard.
    void Setup(const Vec3<double>& pnt, int qualifier, int kind, BaseObject* node, BaseDocument* doc, BaseDraw* bd, C4dViewport* vp);

    const Container<C4dSnapCore>& SnapCores() const { return m_snap_cores; }

private:
    C4dSnapCore& SnapCoreOf(const BaseDocument* doc);

    Container<C4dSnapCore> m_snap_cores;
};
