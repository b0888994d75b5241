// The host's clip map: an RGBA image the module draws into (rectangles and
// text in the host's interface font) and takes as a bitmap.
#pragma once

#include "platform/host/sdk/HostTable.h"

class BaseBitmap;

class GeClipMap {
public:
    GeClipMap() = delete;
    ~GeClipMap() = delete;
    GeClipMap(const GeClipMap&) = delete;
    GeClipMap& operator=(const GeClipMap&) = delete;

    // Null when the host has no memory.
    static GeClipMap* Alloc() { return OrbakHost().ClipMapAlloc(); }
    static void Free(GeClipMap*& map)
    {
        OrbakHost().ClipMapFree(map);
        map = nullptr;
    }
    // A w × h image at bits per pixel, cleared; false when it cannot be made.
    Bool Init(Int32 w, Int32 h, Int32 bits = 32) { return OrbakHost().ClipMapInit(this, w, h, bits); }
    void Destroy() { OrbakHost().ClipMapDestroy(this); }
    void BeginDraw() { OrbakHost().ClipMapBeginDraw(this); }
    void EndDraw() { OrbakHost().ClipMapEndDraw(this); }
    Int32 GetTextWidth(const String& text) { return OrbakHost().ClipMapGetTextWidth(this, &text); }
    Int32 GetTextHeight() { return OrbakHost().ClipMapGetTextHeight(this); }
    // Components 0..255.
    void SetColor(Int32 r, Int32 g, Int32 b, Int32 a = 255) { OrbakHost().ClipMapSetColor(this, r, g, b, a); }
    // The pixels from (x1, y1) to (x2, y2), both included, are set to the colour.
    void FillRect(Int32 x1, Int32 y1, Int32 x2, Int32 y2) { OrbakHost().ClipMapFillRect(this, x1, y1, x2, y2); }
    // The text's top left at (x, y).
    void TextAt(Int32 x, Int32 y, const String& text) { OrbakHost().ClipMapTextAt(this, x, y, &text); }
    // The image as a bitmap the clip map keeps; null before Init.
    BaseBitmap* GetBitmap() { return OrbakHost().ClipMapGetBitmap(this); }
};
