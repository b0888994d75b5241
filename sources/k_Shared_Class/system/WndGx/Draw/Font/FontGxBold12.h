// The built-in bold font image (12-point metrics: line height 21), made by
// the build from a free sans-serif face and compiled into the module.
#pragma once

#include <cstdint>

extern const uint8_t FontGxBold12[];
constexpr int FontGxBold12Size = 875890;
