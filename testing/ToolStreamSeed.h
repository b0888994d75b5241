// A seed of the construction-tool stream's fuzz target: the row of the tool's
// class in the target's table, the data version as 8 raw bytes, then the
// tool's stream.
#pragma once

#include <cstdint>
#include <cstring>

#include "testing/CellTesting.h"

namespace orbak_testing {

inline Bytes ToolStreamSeed(std::uint8_t row, double version, const Bytes& stream)
{
    Bytes seed(1 + sizeof version);
    seed[0] = row;
    std::memcpy(seed.data() + 1, &version, sizeof version);
    seed.insert(seed.end(), stream.begin(), stream.end());
    return seed;
}

} // namespace orbak_testing
