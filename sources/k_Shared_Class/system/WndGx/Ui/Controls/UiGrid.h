// UiGrid: lays its children out as a grid of equal cells, left to right and
// top to bottom, and lets the pointer resize all cells at once by dragging a
// line between two columns or two rows. The lines light up under the pointer
// and fade back when it leaves. Children of a grid hear no events.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Draw/MeshGx.h"
#include "system/WndGx/Ui/UiBox.h"
#include "system/WndGx/Ui/UiClrInterpolator.h"

struct s_UiGridSplitter {
    enum : std::int32_t { idle = 0, hovered = 1, dragged = 2 };
    std::int32_t state = idle;
    UiColorInterp fade;
    FltBox2 hit;
};

class UiGrid : public UiBox {
    CELL_HEAD_CLASS(UiGrid, UiBox)
    TAGS_BLOCK(UiBox)
    TAG_VALUE_NO_DEFAULT(922, Base, GridCellSize, Vec2FCell, Vec2FCell())
    TAGS_BLOCK_END(922)

    UiGrid();
    ~UiGrid() override;

    void Refresh() override;
    void RefreshLayout() override;
    void Draw() override;
    // Answers true for every event.
    bool ProcessWndEvent(const WndEvent& ev) override;

    // The part of the grid its parent shows.
    struct Visible {
        float left, right, bottom, top;
    };
    Visible VisibleArea();

    SObject<MeshGx> m_back_mesh;
    SObject<MeshGx> m_split_mesh;
    Container<s_UiGridSplitter> m_hsplits;
    Container<s_UiGridSplitter> m_vsplits;
    bool m_dragging = false;
    // The splitter under the pointer, -1 when none.
    int m_hover = -1;
    bool m_hover_horz = false;
    float m_drag_origin = 0;
    float m_drag_factor = 0;
    float m_drag_offset[2] = {0, 0};

private:
    bool AdvanceFades();
    void RebuildSplitters();
    s_UiGridSplitter* Hovered();
};
