// UiSplitter: a thin box between two siblings that draws one line across
// itself, lights up under the pointer and is dragged along its parent's
// direction; while it is dragged the parent's layout asks it where the split
// lies (SplitDistance) and moves the boundary of its neighbours there.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Draw/MeshGx.h"
#include "system/WndGx/Ui/UiBox.h"
#include "system/WndGx/Ui/UiClrInterpolator.h"

class UiSplitter : public UiBox {
    CELL_HEAD_CLASS(UiSplitter, UiBox)

    enum : std::int32_t { idle = 0, hover = 1, dragging = 2 };

    UiSplitter();
    ~UiSplitter() override;

    void Refresh() override;
    void RefreshMinSize() override;
    void Draw() override;
    bool ProcessWndEvent(const WndEvent& ev) override;

    // The line is horizontal: the parent stacks its children.
    bool IsHorz() const;
    // How far from the parent's start edge (its top, or its left) the split
    // lies as dragged.
    float SplitDistance() const;

    SObject<MeshGx> m_mesh;
    UiColorInterp m_color;
    std::int32_t m_state = -1;
    float m_grab = 0;
    float m_pos = 0;
};
