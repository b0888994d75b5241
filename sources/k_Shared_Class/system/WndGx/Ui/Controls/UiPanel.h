// UiPanel: a plain box on a solid background in the style's first colour;
// its children lie over the background.
#pragma once

#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Draw/MeshGx.h"
#include "system/WndGx/Ui/UiBox.h"

class UiPanel : public UiBox {
    CELL_HEAD_CLASS(UiPanel, UiBox)

    UiPanel();
    ~UiPanel() override;

    void Refresh() override;
    void Draw() override;

    SObject<MeshGx> m_back_mesh;
};
