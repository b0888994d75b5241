// BTool: the base of every interactive tool. A tool is the value cell of one
// tag of the choice that drives it; the choice hands it the mouse events of
// the scene and the viewport draws.
//
// "Fix" is always tag 0 of every tool; derived tools append their blocks
// after it. The event operations answer an event result: 0 when the tool
// took nothing, so that the caller goes on with its own handling.
//
// The tool follows its handles, which the derived tool owns: m_hnd in the
// order they were added, active_hnd the one following the mouse. The tool
// owns its button set, which takes every event first (the defaults answer
// the set's result), and its strip of on-screen buttons in the work plane,
// which the construction tools offer a press to; Draw draws the strip, then
// the set.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/Buttons.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/UcsBut.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Geometry/BBox2D.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/CSys.h"

class BEvent;
class Choice;
class Scene;
class Viewport;

class BTool : public HCell {
    CELL_HEAD_CLASS_NO_CREATE(BTool, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(997, Base, Fix, IntCell, 0, 0)
    TAGS_BLOCK_END(997)

    BTool() : m_buttons(this) { AllocTags(); }
    ~BTool() override;

    // Back to the state before any construction step. The base part, after
    // the derived tool deleted its handles: drops the links to handles that
    // are gone; a live handle left is a programming error.
    virtual void Reset();
    // Drops the links to handles that are gone, keeping the others' order.
    void DropDeadHnds();
    // The tool's own coordinate system into cs, and whether it has one; a
    // tool without one writes the identity and answers false.
    virtual bool ToolCs(CSys<double>& cs) const;
    // The tool's extent on screen; the base has none and leaves box as it is.
    virtual bool CalcViewBox(BBox2D<double>& box, const Viewport& vp) const;
    // Inside a construction or edit phase; the base never is.
    virtual bool IsPhase() const;
    // Inside a phase and with draw_handles, each live handle, and a red
    // marker on an active coordinate-system handle.
    virtual void Draw(Viewport& vp, bool draw_handles);
    virtual int ProcessHover(BEvent& event);
    virtual int ProcessDown(BEvent& event, Scene& scene);
    virtual int ProcessUp(BEvent& event, Scene& scene);
    virtual int ProcessDrag(BEvent& event, Scene& scene);
    // The choice whose tag holds the tool.
    virtual const ::Choice& Choice() const;
    virtual ::Choice& ChoiceM();

    // Adds a button bound to tag to the current group, covering the cell
    // (column, row) by size (0 one cell, 1 two by two, 2 three by three,
    // 3 two wide and one high): kind 0 a BoolBut, 3 a ChoiceBut of choice.
    SMaster<But>& AddTagBut(int row, int col, int size, int kind, int choice, const char* text, Tag* tag);

    SSlave<Hnd> active_hnd;
    Container<SSlave<Hnd>> m_hnd;
    Buttons m_buttons;
    // The strip button that took the last press; -1 none.
    Index m_ucs_but_i;
    Container<UcsBut> m_ucs_buts;
};
