// MaterialGx: what a mesh is drawn with; so far only its texture, which the
// material does not own. The one draw class with no abstract form.
#pragma once

#include "system/WndGx/Draw/SelfMasterGx.h"

class TextureGx;

class MaterialGx {
    GX_SELF_MASTER(MaterialGx)

    MaterialGx() { GX_ATTACH_SELF_MASTER(); }
    MaterialGx(const MaterialGx&) = delete;
    MaterialGx& operator=(const MaterialGx&) = delete;
    virtual ~MaterialGx() {}

    static MaterialGx* New() { return new MaterialGx; }

    TextureGx* texture = nullptr;
};
