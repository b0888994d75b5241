// An icon canvas for tests: it records the frame and every line and text,
// each with the frame that was current when it was drawn.
#pragma once

#include <string>
#include <vector>

#include "Scene/Modules/Lib/Shapes/IconCanvas.h"

namespace orbak_testing {

class RecordingIconCanvas : public IconCanvas {
public:
    struct Frame {
        double sx = 1, sy = 1, ox = 0, oy = 0;
    };
    struct Line {
        Vec2<double> a, b;
        int value;
        Frame frame;
    };
    struct Text {
        std::string text;
        Vec2<double> p;
        int value;
        Frame frame;
    };

    void SetFrame(double sx, double sy, double ox, double oy) override
    {
        frame = {sx, sy, ox, oy};
        frames.push_back(frame);
    }
    void DrawLine(const Vec2<double>& a, const Vec2<double>& b, int value) override
    {
        lines.push_back({a, b, value, frame});
    }
    void DrawText(const char* text, const Vec2<double>& p, int value) override
    {
        texts.push_back({text, p, value, frame});
    }
    int PixSize() const override { return pix_size; }

    // A line's end as the frame places it in the unit square.
    static Vec2<double> Mapped(const Vec2<double>& p, const Frame& f)
    {
        return Vec2<double>(p.x * f.sx + f.ox, p.y * f.sy + f.oy);
    }

    Frame frame;
    std::vector<Frame> frames;
    std::vector<Line> lines;
    std::vector<Text> texts;
    int pix_size = 64;
};

} // namespace orbak_testing
