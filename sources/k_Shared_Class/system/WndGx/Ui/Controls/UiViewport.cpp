#include "system/WndGx/Ui/Controls/UiViewport.h"

#include <cstdint>

#include "_KTL_/Lang/Asrt.h"
#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Draw/FontGx.h"
#include "system/WndGx/Draw/TextureGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Resources/UiOptions.h"
#include "system/WndGx/Ui/UiHelpers.h"

namespace {

constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t label_shade = 0x33000000;

} // namespace

UiViewport::UiViewport()
{
    m_background.MoveObj(MeshGx::New());
    m_picture.MoveObj(MeshGx::New());
    m_picture_material.MoveObj(MaterialGx::New());
    m_frame_mesh.MoveObj(MeshGx::New());
    m_label_text.MoveObj(MeshGx::New());
    m_label_background.MoveObj(MeshGx::New());
    m_line_mesh.MoveObj(MeshGx::New());
    m_viewport.MoveObj(ViewportGx::New());
    m_camera.MoveObj(CameraGx::New());
    m_target.MoveObj(RenderTargetGx::New());
    m_content.MoveObj(MeshGx::New());
    m_camera->SetOrtho(Vec3<float>(1, 1, 0.5f), Vec3<float>(0, 0, 0), Vec3<float>(0, 1, 0), 0.1f, 50.0f, 1.0f, 1.0f);
}

UiViewport::~UiViewport() {}

void UiViewport::Refresh()
{
    if (!IsDirt())
        return;
    const FltBox2& b = Box();
    ASRT(b.IsActive());
    const float x0 = b.min.x, y0 = b.min.y, x1 = b.max.x, y1 = b.max.y;
    const float fw = x1 - x0, fh = y1 - y0;
    UiRoot& root = UiRootM();

    s_GxVert_PosCol background[6];
    BoxQuad(background, b, UiOptions::Get().Color(19));
    m_background->SetTriangles(background, 6);
    m_background->material = &root.DefaultMaterial.ObjM();

    const float uv[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    s_GxVert_PosColUV picture[6];
    for (int i = 0; i < 6; i++) {
        picture[i].x = background[i].x;
        picture[i].y = background[i].y;
        picture[i].z = 0;
        picture[i].color = white;
        picture[i].u = uv[i][0];
        picture[i].v = uv[i][1];
    }
    m_picture->SetTriangles(picture, 6);

    // Below one pixel a target cannot be made: the old one stays.
    if (fw >= 1 && fh >= 1 && fw < 2147483648.0f && fh < 2147483648.0f) {
        const int w = int(fw), h = int(fh);
        bool res = true;
        if (m_target->IsCreated()) {
            res = m_target->Resize(w, h);
        } else {
            res = m_target->Create(w, h, true);
            m_picture_material->texture = &m_target->TextureM();
            m_picture->material = &m_picture_material.ObjM();
        }
        ASRT(res);
        m_viewport->left = 0;
        m_viewport->bottom = 0;
        m_viewport->right = w;
        m_viewport->top = h;
    }

    if (m_refresh_msg.IsObj() && m_owner.ObjMP() != nullptr)
        m_owner.ObjM().Processing(m_refresh_msg.Obj());

    if (m_frame) {
        const float a0 = x0 + 1, b0 = y0 + 1, a1 = x1 - 1, b1 = y1 - 1;
        const s_GxVert_PosCol frame[8] = {
            {a0, b0, 0, white}, {a0, b1, 0, white}, {a0, b1, 0, white}, {a1, b1, 0, white},
            {a1, b1, 0, white}, {a1, b0, 0, white}, {a1, b0, 0, white}, {a0, b0, 0, white},
        };
        m_frame_mesh->SetEdges(frame, 8);
    } else {
        m_frame_mesh->ClearEdges();
    }
    UiBox::Refresh();
}

void UiViewport::Draw()
{
    UiRoot& root = UiRootM();
    DrawGx& list = root.DrawList.ObjM();
    const FltBox2& b = Box();
    const bool has_room = b.IsActive() && b.SizeX() >= 1 && b.SizeY() >= 1 && b.min.x > -2147483648.0f &&
                          b.min.y > -2147483648.0f && b.max.x < 2147483648.0f && b.max.y < 2147483648.0f;
    const bool has_scene = m_content->HasTriangles() || m_content->HasEdges() || m_lines.Count() > 0;
    if (has_room && has_scene) {
        const bool lines = m_lines.Count() > 0;
        if (lines)
            m_line_mesh->SetEdges(m_lines.m_array, m_lines.Count());
        list.RenderMode = 2;
        // The lines too are 3D records: the camera render draws them.
        list.SetMode3D(true);
        list.AddToList(&m_content.ObjM(), 3);
        if (lines) {
            list.AddToList(&m_line_mesh.ObjM(), 3);
            m_lines.Reset();
        }
        list.SetMode3D(false);
        SObject<ViewportGx> box_viewport;
        box_viewport.MoveObj(ViewportGx::New());
        box_viewport->left = int(b.min.x);
        box_viewport->bottom = int(b.min.y);
        box_viewport->right = int(b.max.x);
        box_viewport->top = int(b.max.y);
        list.Render(&box_viewport.ObjM(), &m_camera.ObjM());

        if (m_labels.Count() > 0) {
            FontGx& font = root.Font10.ObjM();
            font.vertices.Reset();
            DynamicArray<s_GxVert_PosCol> shades;
            for (int i = 0; i < m_labels.Count(); i++) {
                const s_TextData& label = m_labels.Get(i);
                if (!(label.x > -2147483648.0 && label.x < 2147483647.0 - 1000 && label.y > -2147483648.0 &&
                      label.y < 2147483647.0 - font.LineHeight()))
                    continue;
                const int x = int(label.x), y = int(label.y);
                font.DrawText(x, y + font.LineHeight(), x + 1000, y, white, 0.5f, label.text.String(), ec_LRC(0),
                              ec_DUC(1));
                int tw = 0, th = 0;
                font.CalcTextSize(label.text.String(), tw, th, -1);
                s_GxVert_PosCol quad[6];
                FltBox2 shade;
                shade.min = Vec2<float>(float(label.x), float(label.y));
                shade.max = Vec2<float>(float(label.x + tw), float(label.y + th));
                shade.active = true;
                BoxQuad(quad, shade, label_shade);
                for (const s_GxVert_PosCol& v : quad)
                    shades.AddItemToArray(v, 6 * m_labels.Count());
            }
            if (font.vertices.Count() > 0) {
                m_label_text->SetTriangles(font.vertices.m_array, font.vertices.Count());
                m_label_text->material = font.material.IsObj() ? &font.material.ObjM() : nullptr;
            } else {
                m_label_text->ClearTriangles();
            }
            if (shades.Count() > 0)
                m_label_background->SetTriangles(shades.m_array, shades.Count());
            else
                m_label_background->ClearTriangles();
            m_label_background->material = &root.DefaultMaterial.ObjM();
            // Queued for the window's closing render, with the other 2D records.
            list.AddToList(&m_label_background.ObjM(), 3);
            list.AddToList(&m_label_text.ObjM(), 3);
        }
    }
    list.AddToList(&m_background.ObjM(), 3);
    list.AddToList(&m_picture.ObjM(), 3);
    list.AddToList(&m_frame_mesh.ObjM(), 3);
    UiBox::Draw();
}
