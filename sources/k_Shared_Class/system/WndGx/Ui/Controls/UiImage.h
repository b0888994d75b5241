// UiImage: a box showing a texture stretched over its whole area as one
// textured quad. It carries the path of its picture, which nothing loads
// yet: the texture stays empty.
#pragma once

#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Draw/MaterialGx.h"
#include "system/WndGx/Draw/MeshGx.h"
#include "system/WndGx/Draw/TextureGx.h"
#include "system/WndGx/Ui/UiBox.h"

class UiImage : public UiBox {
    CELL_HEAD_CLASS(UiImage, UiBox)
    TAGS_BLOCK(UiBox)
    TAG_VALUE(925, Base, ImagePath, StringCell, "", "")
    TAGS_BLOCK_END(925)

    UiImage();
    ~UiImage() override;

    void Refresh() override;
    void Draw() override;

    SObject<MeshGx> m_mesh;
    SObject<TextureGx> m_texture;
    SObject<MaterialGx> m_material;
};
