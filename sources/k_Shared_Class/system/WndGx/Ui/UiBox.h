// UiBox: the base of every toolkit control and a plain container box. A box
// knows its rectangle (window pixels, y upwards, "top" is max y), lays its
// children out side by side (hor) or stacked from the top (ver), wants room
// along its parent's direction by its Layout cell, may show a title in a
// strip at its top, and may hide its children.
//
// Layout is lazy: whatever changes a box marks it and its ancestors up to the
// window; the window's frame refreshes the tree top-down, each marked box
// rebuilding its title and outline meshes, measuring itself, fixing its
// Layout bounds and placing its children before they refresh in turn.
//
// Structural changes (deleting or replacing a box) asked for while its root
// dispatches an event or a timer pass wait on the root until that dispatch
// returns, so that no box goes while a parent walks its children.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/BBox2DCell.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/Vec.h"
#include "system/WndGx/Draw/MeshGx.h"
#include "system/WndGx/WndEvent.h"

class UiRoot;

// The size kinds of a box: how UiBox::Alloc turns its FltParamCell into the
// Layout cell.
struct UiBoxSize {
    enum : std::int32_t {
        stretch = 0,      // relative, weight 100, [0, largest float]
        half_line = 1,    // fixed half the line height
        line = 2,         // fixed the line height
        double_line = 3,  // fixed twice the line height
        pixel = 4,        // fixed 1
        gap = 5,          // fixed the gap
        custom = 6,       // the given cell, whole
    };
};

// The Layout cell's modes (its range kind).
struct UiLayoutMode {
    enum : std::int32_t { range = 0, relative = 1, step = 2, list = 3 };
};

class UiBox : public HCell {
    CELL_HEAD_CLASS(UiBox, HCell)
    TAGS_BLOCK(HCell)
    TAG_VALUE_NO_DEFAULT(888, Base, Box, FltBox2, FltBox2())
    TAG_VALUE_NO_DEFAULT(889, 888, ChildLayoutType, ec_LayHV, ec_LayHV(-1))
    TAG_VALUE_NO_DEFAULT(890, 889, Layout, FltParamCell, 100.0f)
    TAG_VALUE_NO_DEFAULT(891, 890, BoxTitle, StringCell, "")
    TAG_VALUE_NO_DEFAULT(892, 891, Visible, ec_UiBoxVisibility, ec_UiBoxVisibility(-1))
    TAGS_BLOCK_END(892)

    // ver, stretch.
    UiBox();
    UiBox(const ec_LayHV& direction, const FltParamCell& size);
    ~UiBox() override;

    // A size cell of kind: the default cell (SetUnbounded 100) with the kind.
    static FltParamCell SizeOfKind(std::int32_t kind);

    void SetDirt() override;
    void Refresh() override;
    // The box's reactions to the message cells; other messages are ignored.
    SSlave<Cell> Processing(const Cell& msg) override;
    void ConnectChild(HCell* child, int countplus) override;
    void ConnectChild(HCell* child, int position, int countplus) override;
    // Boxes only.
    bool IsChildValid(std::uint64_t key) const override;

    virtual void RefreshLayout();
    virtual void RefreshMinSize();
    virtual void SetBox(const FltBox2& box);
    virtual void Draw();
    virtual bool ProcessWndEvent(const WndEvent& ev);
    virtual ec_UiBoxVisibility Visibility() const;
    virtual bool HitTest(const WndEvent& ev) const;
    virtual bool HitTitle(const WndEvent& ev) const;

    // The root of the box's window; stops when the box is in none.
    UiRoot& UiRootM();
    // The root above the box, or none (a box not yet in a tree).
    UiRoot* FindRootP();
    // Marks the Box tags of box and of its box ancestors.
    static void InvalidateLayout(HCell& box);
    // Distributes the length T over the Layout cells of children first..last.
    void RefreshParamCellInterval(int first, int last, float T);
    static void SetValueSnapped(FltParamCell& cell, float v);
    FltParamCell& LayoutCellM(int i);
    void DrawChildren();

    // n times a splitter (when the box has children) and a new box of the
    // opposite direction; n <= 0 does nothing.
    static void SplitTo(UiBox& box, int n);
    // Takes box out of its parent and deletes it; while its root dispatches,
    // when that dispatch returns.
    static void DeleteFromParent(HCell& box);

    SSlave<UiRoot> m_root;
    SObject<MeshGx> m_title_mesh;
    SObject<MeshGx> m_box_mesh;
    Vec2<float> m_min_size;

protected:
    void Alloc(const ec_LayHV& direction, const FltParamCell& size);
    // Whether the point lies in the box and in none of the children's
    // active boxes.
    bool IsOnOwnSurface(float x, float y) const;
    bool IsInTitleStrip(float x, float y) const;
};
