// Scene: the core's view of one host document. It owns the focus (the class
// being created or edited and the choice doing it), the current viewport
// event and viewport, the fixed and hover work UCS, and the wraps through
// which the core reaches the document's nodes. Every viewport call of the
// host enters the core here.
//
// Scene is abstract: the host scene fills the event and viewport holders,
// binds the undo, and extends SyncAll and RefreshWraps with the reading of
// its document; the core steps here only drop what is stale.
//
// Wrap lists: m_gobj_wrap owns the wraps of the plug-in's objects (types 3
// and 4), m_platf_wrap those of every other node, without empty entries.
// m_wrap holds one slave per wrap added to either, in order of addition,
// m_sel_wrap the slaves of the selected nodes in the host's order. A slave
// may outlive its wrap until the next SyncAll, snap walk or purge, so every
// reader tests it; the snap walk and the purge fill a hole with the last
// entry, so afterwards those lists are out of order.
//
// The members are public: the focus, the host scene, the wraps and the UCS
// placement read and change them directly. Every wrap added has an entry in
// the snap index; a SyncAll marks every entry for a new box, since the host's
// document may have changed anywhere, and a wrap it keeps keeps its entry.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Modules/Focus.h"
#include "Scene/SnapIndex.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCell.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class BMaterial;
class BUndo;
class Choice;
class Hnd;
class WrapEventPick;

// How often the scene followed its document: SyncAll runs and rebuilds of
// the selection list. The scene's drawing hands the record to its hook.
struct Stats {
    int m_sync_all = 0;
    int m_refresh_wraps = 0;
};

class Scene : public GCell {
    CELL_HEAD_CLASS_NO_CREATE(Scene, GCell)
    // Registered for ancestry tests only: scenes are made by the host
    // adapter, and the table's record makes a plain GCell, which creation by
    // key refuses.
    static Cell* Create() { return new GCell(); }

    Scene() = default;
    ~Scene() override = default;

    // Answers every message with the empty reply.
    SSlave<Cell> Processing(const Cell& msg) override;

    // Appends one new material per material of the document, in its order;
    // out must be empty.
    virtual void ScanMaterials(Container<BMaterial>& out) = 0;
    // With a focus, makes the host's default tool the active one.
    virtual void ResetPlatfTool() = 0;
    // Deletes the object wraps that are no longer valid (the last one fills
    // the hole), every host-node wrap, and the slaves of m_wrap whose wrap is
    // gone (the rest keep their order). The host scene then wraps its
    // document anew.
    virtual void SyncAll();
    // SyncAll in three steps, for a host scene that keeps the host-node
    // wraps of the nodes it meets again: BeginSync deletes the invalid object
    // wraps and moves every host-node wrap into m_aside_wrap, in the order of
    // m_platf_wrap, its slave leaving m_wrap and its entry of the snap index
    // staying; TakeBackPlatf brings the wrap at i of m_aside_wrap back as a
    // new one would be added (its buffer freed, its place empty), answering
    // its entry of m_wrap; EndSync deletes what is left aside.
    void BeginSync();
    const SSlave<Wrap>& TakeBackPlatf(int i, int step);
    void EndSync();
    // Empties m_sel_wrap; the host scene then fills it from its selection.
    virtual void RefreshWraps();
    virtual const BUndo& UndoC() const = 0;
    virtual BUndo& UndoM() = 0;

    // Take ownership of a new wrap (an object wrap for MoveGObj, any other
    // for MovePlatf, either for MoveWrap), add a slave of it to m_wrap and
    // answer a copy of that slave. A full list grows by step places.
    // The entry in m_wrap is a spare one while there are any.
    SSlave<Wrap> MoveGObj(Wrap* wrap, int step);
    SSlave<Wrap> MovePlatf(Wrap* wrap, int step);
    // MovePlatf answering the entry of m_wrap itself, for a walk that wraps
    // thousands of nodes and keeps no copy.
    const SSlave<Wrap>& AddPlatf(Wrap* wrap, int step);
    SSlave<Wrap> MoveWrap(Wrap* wrap, int step);
    void SyncAndRefreshWraps();

    bool IsFocus() const { return m_focus.IsObj(); }
    const Focus& FocusC() const { return m_focus.Obj(); }
    Focus& FocusM() { return m_focus.ObjM(); }
    // A focus whose choice link still holds a choice.
    bool IsFocusChoice() const;
    // Whether the focus's class (the key it was made for) is key or derives from it.
    bool IsFocusChoiceInherited(std::uint64_t key) const;

    // Ends the old focus and makes one for the class key; an object class
    // resyncs the wraps only when the focus did not change in the last 0.1 s.
    void NewFocus(std::uint64_t key);
    void DropFocus();
    // Ends the work of the focus choice; the focus stays, with type 0.
    void EndFocusChoice();
    // Makes choice the focus choice with type (1 new object, 2 edited
    // object, 3 utility); false without a focus or for a class that is
    // neither an object nor a utility.
    bool SetFocusChoice(int type, const SSlave<Choice>& choice);
    // Runs the focused utility once on its wraps.
    void Modify();

    // The current event into the core: one undo step per press and release
    // of a live choice, the hover UCS while nothing is at work, the parent
    // pick, then the choice's tool. Answers the tool's answer, 6 while a
    // requested parent pick holds the event, else 0.
    int Mouse();
    // The overlays of one draw pass: the work UCS the snapping mode shows,
    // the focus's, the snap marks, then the statistics hook.
    void Draw(Viewport& vp);

    // Appends a new slave per wrap whose bounds the event's ray meets within
    // radius, walking m_wrap from its end; drops dead slaves on the way. The
    // snap index names the wraps near the ray: only those are asked for
    // their box and tested.
    void CollectSnapWraps(Container<SSlave<Wrap> >& out, double radius);
    // The snap run of the current event in the work UCS, honouring the
    // constraint of hnd (may be empty); its product is the event's chosen
    // pick. An event without a viewport takes no object candidates: the
    // bound tests need its projection.
    void SnapPoint(Ucs& ucs, const SSlave<Hnd>& hnd);
    // The best polygon pick under the cursor, competing with the picks the
    // event already holds, into out, which must be empty; the event's picks
    // are cleared. With drop, none of those it answers true for; with
    // yield, none of those it answers true for while any other remains.
    // False when nothing was picked.
    bool PickWrapAtEvent(SObject<WrapEventPick>& out,
                         bool (*drop)(const EventPick<double>& pick, const BEvent& event) = nullptr,
                         bool (*yield)(const EventPick<double>& pick, const BEvent& event) = nullptr);

    const BEvent& EventC() const { return m_event.Obj(); }
    BEvent& EventM() { return m_event.ObjM(); }
    const Viewport& ViewportC() const { return m_viewport.Obj(); }
    Viewport& ViewportM() { return m_viewport.ObjM(); }
    const Stats& StatsC() const { return m_stats; }

    // Destroyed in reverse order: the selection and wrap slaves, the wraps,
    // the UCSs, viewport and event, then the focus without ending its choice.
    double m_focus_time = 0;
    // Before the wraps, which leave it as they go.
    SnapIndex m_snap_index;
    SObject<Focus> m_focus;
    SObject<BEvent> m_event;
    SObject<Viewport> m_viewport;
    SObject<Ucs> m_fix_ucs;
    SObject<Ucs> m_hover_ucs;
    Container<Wrap> m_gobj_wrap;
    Container<Wrap> m_platf_wrap;
    // The host-node wraps of the last walk while a sync runs, else empty.
    Container<Wrap> m_aside_wrap;
    Container<SSlave<Wrap> > m_wrap;
    Container<SSlave<Wrap> > m_sel_wrap;
    // Entries of m_wrap that SyncAll emptied, taken again for the slaves
    // added next: every sync drops and adds one per host-node wrap.
    Container<SSlave<Wrap> > m_spare_wrap;
    Stats m_stats;
};

// The wrap under the scene's current event, or an empty slave.
SSlave<Wrap> FromEventPick(Scene& scene);
