#include "system/WndGx/Draw/Soft_platf/SfMeshGx.h"

#include <algorithm>

#include "_KTL_/Lang/Asrt.h"
#include "system/WndGx/Draw/Soft_platf/SfDrawGx.h"
#include "system/WndGx/Draw/Soft_platf/SfRasterizer.h"
#include "system/WndGx/Draw/Soft_platf/SfRenderTargetGx.h"

MeshGx* MeshGx::New()
{
    return new SfMeshGx;
}

namespace {

template <class V>
void SetList(DynamicArray<V>& list, const V* vertices, int count)
{
    const int vertices_count = count;
    ASRT(vertices_count > 0);
    list.SetCount(0);
    list.AddArrayToArray(vertices, count, count);
}

}  // namespace

void SfMeshGx::s_VertSet::Clear()
{
    pos_norm_col.SetCount(0);
    pos_col_uv.SetCount(0);
    pos_col.SetCount(0);
    indices.SetCount(0);
}

bool SfMeshGx::SetTriangles(const s_GxVert_PosNormCol* vertices, int count)
{
    SetList(m_tri.pos_norm_col, vertices, count);
    m_tri.kind = GX_VERT_POS_NORM_COL;
    return true;
}

bool SfMeshGx::SetTriangles(const s_GxVert_PosColUV* vertices, int count)
{
    SetList(m_tri.pos_col_uv, vertices, count);
    m_tri.kind = GX_VERT_POS_COL_UV;
    return true;
}

bool SfMeshGx::SetTriangles(const s_GxVert_PosCol* vertices, int count)
{
    SetList(m_tri.pos_col, vertices, count);
    m_tri.kind = GX_VERT_POS_COL;
    return true;
}

bool SfMeshGx::SetEdges(const s_GxVert_PosCol* vertices, int count)
{
    SetList(m_edg.pos_col, vertices, count);
    m_edg.kind = GX_VERT_POS_COL;
    return true;
}

void SfMeshGx::DrawTriangles(SfDrawGx&)
{
    HasTriangles();
}

// Each pair of vertices is one segment in the first vertex's colour; an odd
// last vertex has no partner and is left out.
void SfMeshGx::DrawEdges(SfDrawGx& draw)
{
    if (!HasEdges())
        return;
    ASRT(m_edg.IsCount());
    SfRenderTargetGx* target = draw.CurrentTargetP();
    SfTextureGx* colour = target != nullptr ? target->ColorP() : nullptr;
    if (colour == nullptr || colour->PixelsM() == nullptr)
        return;
    const FltBox2& box = draw.m_viewport_box;
    ASRT(box.active);
    const float cx = (box.min.x + box.max.x) / 2;
    const float cy = (box.min.y + box.max.y) / 2;
    const float w = box.max.x - box.min.x;
    const float h = box.max.y - box.min.y;
    // Camera passes scale by the shorter side, centred; the 2D pass maps each
    // axis onto its own extent, so window pixels land on pixels.
    const float e = std::min(w, h) / 2;
    const float ex = draw.m_2d ? w / 2 : e;
    const float ey = draw.m_2d ? h / 2 : e;
    uint32_t* pixels = colour->PixelsM();
    const int width = colour->Width();
    const int height = colour->Height();
    const DynamicArray<s_GxVert_PosCol>& list = m_edg.pos_col;
    const int pairs = list.Count() / 2;
    for (int k = 0; k < pairs; k++) {
        const s_GxVert_PosCol& a = list.Get(2 * k);
        const s_GxVert_PosCol& b = list.Get(2 * k + 1);
        float p0[2], p1[2];
        if (draw.m_2d) {
            p0[0] = (a.x * draw.m_sx + draw.m_ox) * ex + cx;
            p0[1] = (a.y * draw.m_sy + draw.m_oy) * ey + cy;
            p1[0] = (b.x * draw.m_sx + draw.m_ox) * ex + cx;
            p1[1] = (b.y * draw.m_sy + draw.m_oy) * ey + cy;
        } else {
            float q[4], r[4];
            const s_GxVert_PosCol* ends[2] = {&a, &b};
            float* out[2] = {p0, p1};
            for (int i = 0; i < 2; i++) {
                const s_GxVert_PosCol& v = *ends[i];
                if (draw.m_model != nullptr)
                    draw.m_model->Transform(v.x, v.y, v.z, 1, q);
                else
                    q[0] = v.x, q[1] = v.y, q[2] = v.z, q[3] = 1;
                if (draw.m_camera != nullptr)
                    draw.m_camera->Transform(q[0], q[1], q[2], q[3], r);
                else
                    r[0] = q[0], r[1] = q[1];
                out[i][0] = r[0] * e + cx;
                out[i][1] = r[1] * e + cy;
            }
        }
        SfRasterizer::DrawLine(pixels, width, height, p0, p1, a.color);
    }
}
