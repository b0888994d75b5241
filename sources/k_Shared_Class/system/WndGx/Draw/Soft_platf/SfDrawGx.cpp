#include "system/WndGx/Draw/Soft_platf/SfDrawGx.h"

#include <emmintrin.h>
#include <tmmintrin.h>

#include <cstring>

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

namespace {

// One row of words as 3-byte pixels, red first or blue first. A word's bytes
// in memory are blue, green, red, alpha. Four pixels at a time in SSE2: red
// and blue swapped within each word where red comes first, then each pair of
// words packed to six bytes; each store writes two bytes beyond its six,
// which the next one overwrites, so the last group of a row goes pixel by
// pixel.
template <bool red_first>
void PackRows(const uint32_t* src, uint8_t* dst, int count)
{
    const __m128i green_alpha = _mm_set1_epi32(int(0xff00ff00u));
    const __m128i low = _mm_set1_epi32(0xff);
    const __m128i third = _mm_set1_epi32(0xff0000);
    const __m128i first_pixel = _mm_set1_epi64x(0xffffff);
    const __m128i second_pixel = _mm_set1_epi64x(0xffffff000000);
    int i = 0;
    for (; i + 5 <= count; i += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if constexpr (red_first)
            v = _mm_or_si128(_mm_or_si128(_mm_and_si128(v, green_alpha), _mm_and_si128(_mm_srli_epi32(v, 16), low)),
                             _mm_and_si128(_mm_slli_epi32(v, 16), third));
        const __m128i packed = _mm_or_si128(_mm_and_si128(v, first_pixel),
                                            _mm_and_si128(_mm_srli_epi64(v, 8), second_pixel));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + 3 * i), packed);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + 3 * i + 6), _mm_srli_si128(packed, 8));
    }
    for (; i < count; i++) {
        const uint32_t c = src[i];
        dst[3 * i] = uint8_t(red_first ? c >> 16 : c);
        dst[3 * i + 1] = uint8_t(c >> 8);
        dst[3 * i + 2] = uint8_t(red_first ? c : c >> 16);
    }
}

// The same with one byte shuffle (SSSE3) for four pixels: 12 bytes of each
// 16-byte store are pixels, the other four the next store overwrites.
__attribute__((target("ssse3"))) void PackRowsShuffled(const uint32_t* src, uint8_t* dst, int count,
                                                      bool red_first)
{
    const __m128i order = red_first ? _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1)
                                    : _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int i = 0;
    for (; i + 10 <= count; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * i), _mm_shuffle_epi8(v, order));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * i + 12), _mm_shuffle_epi8(w, order));
    }
    for (; i + 6 <= count; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * i), _mm_shuffle_epi8(v, order));
    }
    if (red_first)
        PackRows<true>(src + i, dst + 3 * i, count - i);
    else
        PackRows<false>(src + i, dst + 3 * i, count - i);
}

}  // namespace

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
    static const bool shuffle = __builtin_cpu_supports("ssse3");
    for (int row = 0; row < height; row++) {
        const uint32_t* src = pixels + size_t(y + row) * size_t(tw) + x;
        uint8_t* dst = out + size_t(row) * size_t(width) * 3;
        if (shuffle)
            PackRowsShuffled(src, dst, width, order == 0);
        else if (order == 0)
            PackRows<true>(src, dst, width);
        else
            PackRows<false>(src, dst, width);
    }
    return true;
}
