#include "system/WndGx/Ui/Controls/UiImage.h"

#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Draw/VertexGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"

UiImage::UiImage()
{
    AllocTags();
    m_mesh.MoveObj(MeshGx::New());
    m_texture.MoveObj(TextureGx::New());
    m_material.MoveObj(MaterialGx::New());
    m_material->texture = &m_texture.ObjM();
}

UiImage::~UiImage()
{
    m_mesh.ResetObj();
    m_material.ResetObj();
    m_texture.ResetObj();
}

void UiImage::Refresh()
{
    if (!IsDirt())
        return;
    if (BoxTag().IsDirt()) {
        const FltBox2& b = Box();
        constexpr std::uint32_t white = 0xFFFFFFFF;
        const s_GxVert_PosColUV quad[6] = {
            {b.min.x, b.min.y, 0, white, 0, 0}, {b.max.x, b.min.y, 0, white, 1, 0}, {b.max.x, b.max.y, 0, white, 1, 1},
            {b.min.x, b.min.y, 0, white, 0, 0}, {b.max.x, b.max.y, 0, white, 1, 1}, {b.min.x, b.max.y, 0, white, 0, 1},
        };
        m_mesh->SetTriangles(quad, 6);
        m_mesh->material = &m_material.ObjM();
    }
    UiBox::Refresh();
}

void UiImage::Draw()
{
    UiRootM().DrawList->AddToList(&m_mesh.ObjM(), 1);
    UiBox::Draw();
}
