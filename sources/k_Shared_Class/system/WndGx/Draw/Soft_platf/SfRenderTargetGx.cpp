#include "system/WndGx/Draw/Soft_platf/SfRenderTargetGx.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "_KTL_/Lang/Asrt.h"

namespace {

// Every depth value 1: a few values, then copies of what is there, doubling.
void FillDepth(float* depth, size_t count)
{
    const size_t first = count < 16 ? count : 16;
    std::fill(depth, depth + first, 1.0f);
    for (size_t done = first; done < count;) {
        const size_t n = done < count - done ? done : count - done;
        std::memcpy(depth + done, depth, n * sizeof(float));
        done += n;
    }
}

}  // namespace

RenderTargetGx* RenderTargetGx::New()
{
    return new SfRenderTargetGx;
}

SfRenderTargetGx::~SfRenderTargetGx()
{
    FreeBuffers();
}

bool SfRenderTargetGx::Create(int width, int height, bool depth)
{
    if (m_texture.IsObj())
        return false;
    CreateBuffers(width, height, depth);
    return true;
}

void SfRenderTargetGx::CreateBuffers(int width, int height, bool depth)
{
    if (width <= 0 || height <= 0)
        ASRT("Invalid function arguments!" && false);
    SfTextureGx* texture = new SfTextureGx;
    texture->Create(width, height, nullptr);
    m_texture.MoveObj(texture);
    if (depth) {
        const size_t count = size_t(width) * size_t(height);
        m_depth = static_cast<float*>(std::malloc(count * sizeof(float)));
        ASRT(m_depth!=nullptr);
        FillDepth(m_depth, count);
    }
    m_width = width;
    m_height = height;
}

void SfRenderTargetGx::FreeBuffers()
{
    m_texture.ResetObj();
    std::free(m_depth);
    m_depth = nullptr;
}

void SfRenderTargetGx::Clear(bool, bool, uint32_t)
{
    if (!m_texture.IsObj())
        return;
    m_texture->Fill(0);
    if (m_depth != nullptr)
        FillDepth(m_depth, size_t(m_width) * size_t(m_height));
}

bool SfRenderTargetGx::Resize(int width, int height)
{
    if (!m_texture.IsObj())
        return false;
    if (width == m_width && height == m_height)
        return true;
    const bool depth = m_depth != nullptr;
    FreeBuffers();
    CreateBuffers(width, height, depth);
    return true;
}

TextureGx& SfRenderTargetGx::TextureM()
{
    return m_texture.ObjM();
}
