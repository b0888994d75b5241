#include "system/WndGx/Draw/Soft_platf/SfDrawGx.h"

#include "_KTL_/Lang/Asrt.h"
#include "system/WndGx/Draw/CameraGx.h"
#include "system/WndGx/Draw/ViewportGx.h"
#include "system/WndGx/Draw/Soft_platf/SfMeshGx.h"
#include "system/WndGx/Draw/Soft_platf/SfRenderTargetGx.h"

DrawGx* DrawGx::New()
{
    return new SfDrawGx;
}

void SfDrawGx::AddToList(MeshGx* mesh, int count_plus)
{
    AddToList(mesh, Mat4<float>(), count_plus);
}

void SfDrawGx::AddToList(MeshGx* mesh, const Mat4<float>& matrix, int count_plus)
{
    ASRT(dynamic_cast<SfMeshGx*>(mesh) != nullptr);
    const int countplus = count_plus;
    ASRT(countplus>0);
    if (!mesh->HasTriangles() && !mesh->HasEdges())
        return;
    s_RenderMesh* record = new s_RenderMesh;
    record->mesh = mesh;
    record->matrix = matrix;
    if (m_clips.IsCount()) {
        record->clip = true;
        record->clip_box = m_clips.Get(m_clips.LastI());
    }
    record->mode3d = m_mode3d;
    m_list.m_array = MoveItemToCont(m_list.m_array, m_list.m_count, m_list.m_count_mem, record, countplus);
}

void SfDrawGx::PushClip(const FltBox2& box)
{
    FltBox2* copy = new FltBox2(box);
    m_clips.m_array = MoveItemToCont(m_clips.m_array, m_clips.m_count, m_clips.m_count_mem, copy, 1);
}

void SfDrawGx::PushClipIntersect(const FltBox2& box)
{
    if (m_clips.IsEmpty()) {
        PushClip(box);
        return;
    }
    FltBox2 cut;
    static_cast<BBox2DCell<float>&>(cut) = m_clips.Get(m_clips.LastI()).IntBBox(box);
    PushClip(cut);
}

void SfDrawGx::BeginTarget(const SSlave<RenderTargetGx>& target)
{
    m_target = target.IsObj() ? target : m_default_target;
    if (m_target.IsObj())
        m_target.ObjM().Bind();
}

SfRenderTargetGx* SfDrawGx::CurrentTargetP()
{
    return static_cast<SfRenderTargetGx*>(m_target.ObjMP());
}

void SfDrawGx::ClearTarget(bool colour, bool depth, uint32_t colour_value)
{
    if (m_target.IsObj())
        m_target.ObjM().Clear(colour, depth, colour_value);
}

bool SfDrawGx::IsTaken(const s_RenderMesh& record, bool camera)
{
    if (record.drawn || record.mode3d != camera)
        return false;
    if (record.clip && (record.clip_box.max.x - record.clip_box.min.x <= 0 ||
                        record.clip_box.max.y - record.clip_box.min.y <= 0))
        return false;
    return true;
}

void SfDrawGx::SetViewportBox(const ViewportGx& viewport)
{
    m_viewport_box.min = Vec2<float>(float(viewport.left), float(viewport.bottom));
    m_viewport_box.max = Vec2<float>(float(viewport.right - 1), float(viewport.top - 1));
    m_viewport_box.active = true;
}

void SfDrawGx::CameraPass(Pass pass)
{
    for (int i = 0; i < m_list.Count(); i++) {
        s_RenderMesh& record = m_list.GetM(i);
        if (!IsTaken(record, true))
            continue;
        m_model = &record.matrix;
        SfMeshGx& mesh = static_cast<SfMeshGx&>(*record.mesh);
        if (pass == TRIANGLES)
            mesh.DrawTriangles(*this);
        else
            mesh.DrawEdges(*this);
    }
    m_model = nullptr;
}

void SfDrawGx::Pass2D(const ViewportGx& viewport)
{
    for (int i = 0; i < m_list.Count(); i++) {
        s_RenderMesh& record = m_list.GetM(i);
        if (!IsTaken(record, false))
            continue;
        SfMeshGx& mesh = static_cast<SfMeshGx&>(*record.mesh);
        for (int pass = TRIANGLES; pass <= EDGES; pass++) {
            if (pass == TRIANGLES ? !mesh.HasTriangles() : !mesh.HasEdges())
                continue;
            m_model = nullptr;
            m_camera = nullptr;
            SetViewportBox(viewport);
            m_2d = true;
            m_sx = 2.0f / float(viewport.right - viewport.left);
            m_sy = 2.0f / float(viewport.top - viewport.bottom);
            m_ox = m_oy = -1;
            if (pass == TRIANGLES)
                mesh.DrawTriangles(*this);
            else
                mesh.DrawEdges(*this);
        }
    }
}

void SfDrawGx::Render(ViewportGx* viewport, CameraGx* camera)
{
    ASRT(viewport!=nullptr);
    viewport->Apply();
    if (camera == nullptr) {
        Pass2D(*viewport);
    } else {
        static const Pass modes[3][2] = {{TRIANGLES, TRIANGLES}, {EDGES, EDGES}, {TRIANGLES, EDGES}};
        const int passes = RenderMode == 2 ? 2 : RenderMode == 0 || RenderMode == 1 ? 1 : 0;
        for (int p = 0; p < passes; p++) {
            SetViewportBox(*viewport);
            m_2d = false;
            m_camera = &camera->m_viewproj;
            CameraPass(modes[RenderMode][p]);
        }
        m_camera = nullptr;
    }
    // The render's kind of records is done: a later render of the other kind
    // must not draw them again.
    for (int i = 0; i < m_list.Count(); i++) {
        s_RenderMesh& record = m_list.GetM(i);
        if (record.mode3d == (camera != nullptr))
            record.drawn = true;
    }
}

// Packed 3-byte pixels; only a rectangle wholly inside the target is read.
bool SfDrawGx::ReadPixels(int x, int y, int width, int height, uint8_t* out, int order)
{
    SfRenderTargetGx* target = CurrentTargetP();
    if (target == nullptr)
        return false;
    SfTextureGx* colour = target->ColorP();
    if (colour == nullptr)
        return false;
    const int tw = colour->Width();
    const int th = colour->Height();
    if (x < 0 || y < 0 || width < 0 || height < 0 || x > tw - width || y > th - height)
        return false;
    if (order != 0 && order != 1)
        return true;
    const uint32_t* pixels = colour->Pixels();
    // Order 0 wants red first: the word's bytes in memory are blue, green, red, alpha.
    const int first = order == 0 ? 16 : 0;
    const int last = order == 0 ? 0 : 16;
    for (int row = 0; row < height; row++) {
        const uint32_t* src = pixels + size_t(y + row) * size_t(tw) + x;
        uint8_t* dst = out + size_t(row) * size_t(width) * 3;
        for (int i = 0; i < width; i++) {
            const uint32_t c = src[i];
            dst[3 * i] = uint8_t(c >> first);
            dst[3 * i + 1] = uint8_t(c >> 8);
            dst[3 * i + 2] = uint8_t(c >> last);
        }
    }
    return true;
}
