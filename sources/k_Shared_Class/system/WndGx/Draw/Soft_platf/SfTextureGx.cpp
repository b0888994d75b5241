#include "system/WndGx/Draw/Soft_platf/SfTextureGx.h"

#include <cstdlib>
#include <cstring>

#include "_KTL_/Lang/Asrt.h"

TextureGx* TextureGx::New()
{
    return new SfTextureGx;
}

SfTextureGx::~SfTextureGx()
{
    Free();
}

// Without pixels the words are zero, not whatever the heap held.
bool SfTextureGx::Create(int width, int height, const uint32_t* pixels)
{
    ASRT(width>=0 && height>=0);
    Free();
    const size_t count = size_t(width) * size_t(height);
    if (count > 0) {
        if (pixels != nullptr) {
            m_pixels = static_cast<uint32_t*>(std::malloc(count * sizeof(uint32_t)));
            ASRT(m_pixels!=nullptr);
            std::memcpy(m_pixels, pixels, count * sizeof(uint32_t));
        } else {
            m_pixels = static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t)));
            ASRT(m_pixels!=nullptr);
        }
    }
    m_width = width;
    m_height = height;
    return true;
}

bool SfTextureGx::CreateFromFile(const char*)
{
    ASRT("Not supported yet!" && false);
    return false;
}

void SfTextureGx::Free()
{
    std::free(m_pixels);
    m_pixels = nullptr;
    m_width = 0;
    m_height = 0;
}

void SfTextureGx::Fill(uint32_t value)
{
    const size_t count = size_t(m_width) * size_t(m_height);
    if (value == 0) {
        if (count > 0)
            std::memset(m_pixels, 0, count * sizeof(uint32_t));
        return;
    }
    for (size_t i = 0; i < count; i++)
        m_pixels[i] = value;
}
