// A primitive's stored record as the primitive record fuzz target reads it:
// first the target's class byte (the row of its class table), then the host
// object's record (its stream's length, the stream, the matrix).
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "platform/host/sdk/HostTypes.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/HyperFileStream.h"
#include "testing/StreamBuilder.h"

namespace orbak_testing {

// A record around a stream of the object's cells, as older data stores it.
inline std::vector<std::uint8_t> PrimitiveHostRecord(std::uint8_t class_byte, const Bytes& stream)
{
    orbak_host::RecordWriter w;
    orbak_host::HyperFileStream hf(w, -1);
    HyperFile* file = reinterpret_cast<HyperFile*>(&hf);
    EXPECT_TRUE(file->WriteInt64(static_cast<Int64>(stream.size())));
    EXPECT_TRUE(file->WriteMemory(stream.data(), static_cast<Int64>(stream.size())));
    EXPECT_TRUE(file->WriteMatrix(Matrix()));
    std::vector<std::uint8_t> out = {class_byte};
    out.insert(out.end(), w.Data(), w.Data() + w.Size());
    return out;
}

// The record the host object of node writes.
inline std::vector<std::uint8_t> WrittenPrimitive(std::uint8_t class_byte, C4dObject& obj, orbak_host::Node* node)
{
    orbak_host::RecordWriter w;
    orbak_host::HyperFileStream hf(w, -1);
    EXPECT_TRUE(obj.Write(orbak_host::Out<GeListNode>(node), reinterpret_cast<HyperFile*>(&hf)));
    std::vector<std::uint8_t> out = {class_byte};
    out.insert(out.end(), w.Data(), w.Data() + w.Size());
    return out;
}

} // namespace orbak_testing
