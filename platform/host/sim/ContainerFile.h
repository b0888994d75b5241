// One host container in the file encoding of the stand-in's documents, on its
// own: the form fuzz targets and seed writers use. The reader refuses what a
// document's reader refuses (truncated, oversized or negative counts,
// unknown entry types, nesting too deep, bytes left over) and then leaves out
// as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/host/sdk/HostTypes.h"

namespace orbak_host {

std::vector<std::uint8_t> EncodeContainer(const BaseContainer& bc);
bool DecodeContainer(const std::uint8_t* data, std::size_t size, BaseContainer& out);

} // namespace orbak_host
