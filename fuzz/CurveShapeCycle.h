// The check the curve-shape file targets share: arbitrary bytes as a shape
// file held in memory. The reader answers true or false and never reads past
// the input; a refused file leaves the shape without curves or points. An
// accepted one is written and read again: from the second write on the bytes
// stay the same (six decimals can print a small weight as 0, which the next
// read takes as 1). A write of what was read that fails is a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "system/TextFile.h"

template <class S>
std::string CurveShapeText(const S& shape, bool (S::*write)(TextFile&) const)
{
    TextFile out;
    if (!(shape.*write)(out))
        std::abort();
    return out.Written();
}

template <class S>
void CheckCurveShapeFile(const uint8_t* data, size_t size, int lib_type, bool (S::*read)(TextFile&),
                         bool (S::*write)(TextFile&) const)
{
    S shape(nullptr, lib_type);
    TextFile in(reinterpret_cast<const char*>(data), size);
    if (!(shape.*read)(in)) {
        if (shape.shape_curs.Count() != 0 || shape.shape_curs.Pnts().Count() != 0 || shape.m_is_loaded)
            std::abort();
        return;
    }
    std::string text = CurveShapeText(shape, write);
    for (int cycle = 0; cycle < 2; cycle++) {
        S again(nullptr, lib_type);
        TextFile back(text.data(), text.size());
        if (!(again.*read)(back))
            std::abort();
        const std::string next = CurveShapeText(again, write);
        if (cycle == 1 && next != text)
            std::abort();
        text = next;
    }
}
