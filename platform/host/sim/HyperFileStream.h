// The stand-in's stored-data stream over the file encoding: each item is a
// type byte and its value, so that a reader that asks for another type than
// was written fails. A stream fails for good at its first failed item, and at
// the fault byte when one is set.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/sim/io/Records.h"

namespace orbak_host {

class HyperFileStream {
public:
    // A stream that writes into writer.
    HyperFileStream(RecordWriter& writer, std::int64_t fault_byte);
    // A stream that reads from reader.
    HyperFileStream(RecordReader& reader, std::int64_t fault_byte);

    bool Put(char type, const void* data, std::size_t size);
    bool Get(char type, void* out, std::size_t size);
    bool PutBytes(char type, const void* data, std::int32_t size);
    // A counted item whose bytes stay in the reader's span.
    bool GetBytes(char type, std::span<const std::uint8_t>& bytes);
    bool Failed() const { return m_failed; }

private:
    bool Room(std::size_t size);

    RecordWriter* m_writer = nullptr;
    RecordReader* m_reader = nullptr;
    std::int64_t m_fault = -1;
    bool m_failed = false;
};

} // namespace orbak_host
