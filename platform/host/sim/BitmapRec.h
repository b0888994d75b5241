// The stand-in's bitmap behind a BaseBitmap handle: 0xRRGGBB pixels, rows top
// first, and for the images of clip maps an alpha byte a pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/sdk/HostTypes.h"

namespace orbak_host {

struct BitmapRec {
    Int32 w = 0, h = 0;
    std::vector<UInt32> px;
    // Empty: every pixel opaque.
    std::vector<std::uint8_t> alpha;
};

} // namespace orbak_host
