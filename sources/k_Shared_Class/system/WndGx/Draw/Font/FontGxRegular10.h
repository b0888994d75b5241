// The built-in regular font image (10-point metrics: line height 18), made by
// the build from a free sans-serif face and compiled into the module.
#pragma once

#include <cstdint>

extern const uint8_t FontGxRegular10[];
constexpr int FontGxRegular10Size = 658004;
