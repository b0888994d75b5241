// SfWndGx: the software window, nothing but a pixel size. Its pictures are
// drawn by the software draw layer into the render target its owner gives
// the root's draw list. The cursor, clipboard and close operations do
// nothing (a title drag or a drop reaches the cursor ones); the clipboard
// takes no text and holds none.
#pragma once

#include <cstdint>

#include "system/WndGx/WndGx.h"

class SfWndGx : public WndGx {
public:
    SfWndGx() = default;
    ~SfWndGx() override {}

    bool Init(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool flag,
              const char* name) override;
    void Close() override {}
    void EndDraw() override {}
    // Stores the size, then SizeChanged.
    void SetSize(std::int32_t width, std::int32_t height) override;
    void SetBox(const BBox2D<int>& box) override;
    void SetCursorArrow() override {}
    void SetCursorSizingHorizontal() override {}
    void SetCursorSizingVertical() override {}
    void SetCursorText(const char*, FontGx&) override {}
    void BeginDraw() override {}
    void PollEvents() override {}
    bool WriteClipboard(const DynamicString<char>&) override { return false; }
    void ReadClipboard(DynamicString<char>& text) override { text.Reset(); }
    void SetNeedClose() override {}
    void GetSize(std::int32_t& width, std::int32_t& height) const override;
    void GetPos(std::int32_t& x, std::int32_t& y) const override;
    void GetBox(BBox2D<int>& box) const override;
    DynamicString<char> Name() const override { return DynamicString<char>(); }

    // Stores the size without SizeChanged (before the root exists).
    void SetPixelSize(std::int32_t width, std::int32_t height);

    std::int32_t m_width = 1;
    std::int32_t m_height = 1;
};
