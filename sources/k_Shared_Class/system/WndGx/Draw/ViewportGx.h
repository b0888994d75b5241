// ViewportGx: the pixel rectangle a render draws into; right and top are
// exclusive (the last column is right - 1). Abstract.
#pragma once

#include "system/WndGx/Draw/SelfMasterGx.h"

class ViewportGx {
    GX_SELF_MASTER(ViewportGx)

    ViewportGx() { GX_ATTACH_SELF_MASTER(); }
    ViewportGx(const ViewportGx&) = delete;
    ViewportGx& operator=(const ViewportGx&) = delete;
    virtual ~ViewportGx() = 0;

    static ViewportGx* New();

    virtual void Apply() = 0;

    int left = 0;
    int bottom = 0;
    int right = 1;
    int top = 1;
};

// Pure, yet defined: every derived destructor runs it.
inline ViewportGx::~ViewportGx() {}
