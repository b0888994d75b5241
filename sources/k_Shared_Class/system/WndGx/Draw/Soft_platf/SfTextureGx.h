// SfTextureGx: the software texture, an owned block of width x height words
// (null and 0 x 0 when empty).
#pragma once

#include <cstdint>

#include "system/WndGx/Draw/TextureGx.h"

class SfTextureGx : public TextureGx {
public:
    SfTextureGx() = default;
    ~SfTextureGx() override;

    bool Create(int width, int height, const uint32_t* pixels) override;
    bool CreateFromFile(const char* path) override;
    void Free() override;
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    void Fill(uint32_t value);

    const uint32_t* Pixels() const { return m_pixels; }
    uint32_t* PixelsM() { return m_pixels; }

private:
    uint32_t* m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
};
