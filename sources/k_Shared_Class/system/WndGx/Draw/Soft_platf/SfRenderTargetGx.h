// SfRenderTargetGx: the software render target, an owned colour texture and
// an optional owned depth buffer of width x height floats. A new or resized
// target reads as Clear leaves it: colour 0, depth 1.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Draw/RenderTargetGx.h"
#include "system/WndGx/Draw/Soft_platf/SfTextureGx.h"

class SfRenderTargetGx : public RenderTargetGx {
public:
    SfRenderTargetGx() = default;
    ~SfRenderTargetGx() override;

    bool Create(int width, int height, bool depth) override;
    // The arguments are not used: colour 0, depth 1.
    void Clear(bool colour, bool depth, uint32_t colour_value) override;
    void Unbind() override {}
    void Bind() override {}
    bool Resize(int width, int height) override;
    bool IsCreated() const override { return m_width != -1; }
    const TextureGx* Texture() const override { return m_texture.IsObj() ? &m_texture.Obj() : nullptr; }
    TextureGx& TextureM() override;

    SfTextureGx* ColorP() { return m_texture.IsObj() ? &m_texture.ObjM() : nullptr; }
    const float* Depth() const { return m_depth; }

private:
    void CreateBuffers(int width, int height, bool depth);
    void FreeBuffers();

    SObject<SfTextureGx> m_texture;
    float* m_depth = nullptr;
};
