// Colour helpers of the toolkit: channel-by-channel sums for highlight and
// pressed states.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/DataTypes/Pair.h"

// Per channel (alpha, red, green, blue) the sum of the two, capped at 255.
uint32_t AddColorSat(uint32_t a, uint32_t b);

// AddColorSat on the first colours and on the second colours.
Pair<uint32_t, uint32_t>& AddColorPairSat(Pair<uint32_t, uint32_t>& out, const Pair<uint32_t, uint32_t>& a,
                                          const Pair<uint32_t, uint32_t>& b);
