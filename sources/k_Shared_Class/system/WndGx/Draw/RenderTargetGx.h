// RenderTargetGx: a colour texture and, optionally, a depth buffer of the
// same size that renders draw into. Width is -1 until Create. Abstract.
#pragma once

#include <cstdint>

#include "system/WndGx/Draw/SelfMasterGx.h"

class TextureGx;

class RenderTargetGx {
    GX_SELF_MASTER(RenderTargetGx)

    RenderTargetGx() { GX_ATTACH_SELF_MASTER(); }
    RenderTargetGx(const RenderTargetGx&) = delete;
    RenderTargetGx& operator=(const RenderTargetGx&) = delete;
    virtual ~RenderTargetGx() = 0;

    static RenderTargetGx* New();

    // False on a target that has its texture already.
    virtual bool Create(int width, int height, bool depth) = 0;
    virtual void Clear(bool colour, bool depth, uint32_t colour_value) = 0;
    virtual void Unbind() = 0;
    virtual void Bind() = 0;
    // True at once for the same size; otherwise new buffers, a depth buffer
    // exactly when there was one. False on a target never created.
    virtual bool Resize(int width, int height) = 0;
    virtual bool IsCreated() const = 0;
    virtual const TextureGx* Texture() const = 0;
    virtual TextureGx& TextureM() = 0;

    int m_width = -1;
    int m_height = 0;
};

// Pure, yet defined: every derived destructor runs it.
inline RenderTargetGx::~RenderTargetGx() {}
