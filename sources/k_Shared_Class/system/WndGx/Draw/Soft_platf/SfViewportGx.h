// SfViewportGx: the software viewport; applying it needs nothing.
#pragma once

#include "system/WndGx/Draw/ViewportGx.h"

class SfViewportGx : public ViewportGx {
public:
    ~SfViewportGx() override {}
    void Apply() override {}
};
