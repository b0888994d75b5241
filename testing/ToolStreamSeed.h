// Seeds of the fuzz targets that read a stored record of a given data
// version; the construction-tool stream's target takes the row of the
// tool's class in its table first.
#pragma once

#include <cstdint>
#include <cstring>

#include "testing/CellTesting.h"

namespace orbak_testing {

// The data version as 8 raw bytes, then the stream (a stored record).
inline Bytes VersionedStreamSeed(double version, const Bytes& stream)
{
    Bytes seed(sizeof version);
    std::memcpy(seed.data(), &version, sizeof version);
    seed.insert(seed.end(), stream.begin(), stream.end());
    return seed;
}

inline Bytes ToolStreamSeed(std::uint8_t row, double version, const Bytes& stream)
{
    Bytes seed = VersionedStreamSeed(version, stream);
    seed.insert(seed.begin(), row);
    return seed;
}

} // namespace orbak_testing
