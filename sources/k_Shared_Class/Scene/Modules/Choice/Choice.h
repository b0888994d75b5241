// Choice: the common base of everything a user creates or runs in a scene,
// every parametric object and every utility. The scene, its focus and the
// host adapter drive any of them through this interface alone.
//
// "SetSuggest" is tag 0 of every derived class: the constructor makes it
// before any derived block. Its state is the parent pick: 0 idle, 1 a pick
// requested, 2 a button held in normal work, 3 a button held while picking.
// "ParentName", which data of version 5.5 and older carries, is read and
// dropped. A choice with a construction tool answers IsTool and hands it the
// scene's mouse events, the draws and the reset; the base has none.
//
// Choice is never created by key: its key creates a plain HCell, which the
// cell table refuses.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Geometry/BBox2D.h"

class BEvent;
class BTool;
class NumPanel;
class Scene;
class Viewport;
class Wrap;

class Choice : public HCell {
    CELL_HEAD_CLASS_NO_CREATE(Choice, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(767, Base, SetSuggest, ec_SetSuggest, 0, 0)
    TAGS_BLOCK_END(767)

    // The last version whose data may hold "ParentName".
    static constexpr double kParentNameLastVersion = 5.5;

    Choice() { MoveToDataItems767(); }

    // A Choice_SetSuggest asks for a parent pick (state 1, the tag left
    // unmarked); every message is answered with the empty reference.
    SSlave<Cell> Processing(const Cell& msg) override;

    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;

    // The tool's reset; false when there is no tool.
    virtual bool ResetTool();
    // Drops what one pass over the edited wraps kept.
    virtual void FreeEditData() {}
    // The ec_Suggest value of the family's auto-parent option; 0 manual.
    virtual std::int32_t AutoParentMode() const { return 0; }
    // The choice's extent on screen; the base has none and leaves box as it is.
    virtual bool CalcViewBox(BBox2D<double>& box, const Viewport& vp) const;
    virtual bool IsTool() const { return false; }
    virtual bool NeedsParent() const { return false; }
    // Whether the wrap may be the choice's parent; the base takes none, so it
    // accepts only an empty link or one whose wrap is gone.
    virtual bool IsValidParent(const SSlave<Wrap>& parent) const;
    // Hands the scene's event to the tool step of its kind (MouseEvent).
    virtual int Mouse(Scene& scene);
    virtual void Draw(Viewport& vp, Scene& scene);
    // The text beside the cursor while the choice is the focus; none here.
    virtual const char* CursorCaption() const { return nullptr; }
    virtual const char* ParentMissingMsg() const { return "Parent Object must be linked!"; }
    virtual const char* ParentMissingHint() const { return nullptr; }
    // The construction tool and the numeric panel, which only the classes
    // that have them can give.
    virtual const BTool& Tool() const;
    virtual BTool& ToolM();
    virtual NumPanel& PanM();

    // The tool step of the event's kind: 0 down, 1 up, 2 drag, 3 hover (the
    // event alone); any other kind answers 0.
    int MouseEvent(BEvent& event, Scene& scene);
};

// The message of the "Change Parent" button: pick a new parent.
class Choice_SetSuggest : public Cell {
    CELL_HEAD_CLASS(Choice_SetSuggest, Cell)
};
