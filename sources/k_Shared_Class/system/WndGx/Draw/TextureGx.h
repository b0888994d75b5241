// TextureGx: width x height colour words 0xAARRGGBB, row-major, row 0 the
// bottom row of the picture. Abstract; TextureGx::New makes the software form.
#pragma once

#include <cstdint>

#include "system/WndGx/Draw/SelfMasterGx.h"

class TextureGx {
    GX_SELF_MASTER(TextureGx)

    TextureGx() { GX_ATTACH_SELF_MASTER(); }
    TextureGx(const TextureGx&) = delete;
    TextureGx& operator=(const TextureGx&) = delete;
    virtual ~TextureGx() = 0;

    static TextureGx* New();

    // Replaces the pixels by width x height words copied from pixels, or
    // zeros when pixels is null.
    virtual bool Create(int width, int height, const uint32_t* pixels) = 0;
    // Not supported: stops.
    virtual bool CreateFromFile(const char* path) = 0;
    virtual void Free() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

// Pure, yet defined: every derived destructor runs it.
inline TextureGx::~TextureGx() {}
