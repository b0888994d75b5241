// UiRoot: the box at the top of a window's tree, the window's only child. It
// owns what every box draws with (the draw list, the viewport, the default
// material, the two built-in fonts), the window's timer and the focus
// reference.
//
// While the window or the root dispatches an event or a timer pass, the root
// keeps the deletions and replacements its boxes ask for and does them, in
// order, when the outermost dispatch returns.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/Modules/Synapser.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Draw/RenderTargetGx.h"
#include "system/WndGx/Draw/FontGx.h"
#include "system/WndGx/Draw/MaterialGx.h"
#include "system/WndGx/Draw/TextureGx.h"
#include "system/WndGx/Draw/ViewportGx.h"
#include "system/WndGx/Ui/UiBox.h"

// The cells that get the time steps of a window's frames.
class UiTimer : public Synapser {
public:
    UiTimer();

    // clock() when last read.
    std::int64_t m_last_clock;
    // Seconds between the last two readings.
    float m_last_delta = 0;
};

class UiRoot : public UiBox {
    CELL_HEAD_CLASS_NO_CREATE(UiRoot, UiBox)
    // With its draw objects.
    static Cell* Create();

    UiRoot() = default;
    ~UiRoot() override;

    // Creates the draw objects; a second call stops.
    void AllocGx();
    // Shows text at the mouse cursor while a box is dragged.
    void BeginDrag(const char* text);

    void Refresh() override;
    void Draw() override;
    bool ProcessWndEvent(const WndEvent& ev) override;

    // Marks a dispatch for as long as it lives; the outermost one does the
    // waiting changes as it ends.
    class DispatchScope {
    public:
        explicit DispatchScope(UiRoot& root);
        ~DispatchScope();
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        SSlave<UiRoot> m_root;
    };
    bool IsDispatching() const { return m_dispatching > 0; }
    // Deletes box from its parent now, or when the dispatch returns.
    void DeleteLater(HCell& box);
    // Puts replacement (owned from now) in box's place now or later.
    void ReplaceLater(HCell& box, HCell* replacement);
    // Deletes box from its parent's list, or puts replacement (owned from
    // now, none: delete only) in its place; a box its parent does not list
    // only gives up its parent.
    static void ChangeNow(HCell& box, HCell* replacement);

    SSlave<Cell> m_focus;
    UiTimer m_timer;
    SObject<MaterialGx> DefaultMaterial;
    SObject<FontGx> Font12Bold;
    SObject<FontGx> Font10;
    SObject<ViewportGx> Viewport;
    SObject<DrawGx> DrawList;
    SObject<DrawGx> OverlayList;

private:
    struct s_Change {
        ~s_Change() { delete replacement; }
        SSlave<HCell> box;
        HCell* replacement = nullptr;  // owned until used; none: delete
    };
    void RunChanges();

    int m_dispatching = 0;
    Container<s_Change> m_changes;
    SObject<TextureGx> m_white;
};
