// Drawing helpers of the shape previews (ShapeDraw.cpp).
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

// A line from a through b continued 1000 pixels beyond b (b itself when the
// two coincide).
void DrawRay(Viewport& vp, const Vec3<double>& a, const Vec3<double>& b, int colour);
