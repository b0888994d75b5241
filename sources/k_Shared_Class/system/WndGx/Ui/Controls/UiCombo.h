// UiCombo: the combo box as far as it goes, a caption on a background whose
// colours follow its state cell. It has no item list and takes no input; the
// colours change where a mesh is rebuilt (the box or the caption changed).
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Draw/MeshGx.h"
#include "system/WndGx/Ui/UiBox.h"
#include "system/WndGx/Ui/UiInt32Cell.h"

// 0 normal (and any other value), 1 highlight, 2 selected, 3 dimmed.
class ec_UiComboState : public UiInt32Cell {
    CELL_HEAD_CLASS(ec_UiComboState, Cell)

    enum : std::int32_t { normal = 0, highlight = 1, selected = 2, dimmed = 3 };

    ec_UiComboState() = default;
    explicit ec_UiComboState(std::int32_t v) : UiInt32Cell(v) {}
};

class UiCombo : public UiBox {
    CELL_HEAD_CLASS(UiCombo, UiBox)
    TAGS_BLOCK(UiBox)
    TAG_VALUE_NO_DEFAULT(926, Base, Title, StringCell, "")
    TAG_VALUE_NO_DEFAULT(927, 926, TitleAlignX, ec_LRC, ec_LRC(-1))
    TAG_VALUE_NO_DEFAULT(928, 927, TitleAlignY, ec_DUC, ec_DUC(-1))
    TAG_VALUE_NO_DEFAULT(929, 928, State, ec_UiComboState, ec_UiComboState(-1))
    TAGS_BLOCK_END(929)

    UiCombo();
    ~UiCombo() override;

    void Refresh() override;
    void RefreshMinSize() override;
    void Draw() override;
    // Neither handled nor passed on.
    bool ProcessWndEvent(const WndEvent& ev) override;

    SObject<MeshGx> m_back_mesh;
    SObject<MeshGx> m_caption_mesh;
};
