// Chunk lists: the container in which cells travel through a gate (preset
// files, the drag-and-drop exchange file, the debug cell-version files). Each
// chunk carries one cell's stream with its class key, its number of children
// and the version text of the writer.
//
// Byte form, little-endian and unpadded:
//   list    uint32 chunk count N, then the N chunks
//   chunk   uint64 class key, int32 marker -2, uint64 reserved, int32 child
//           count, uint64 data size S, uint64 CRC-64/WE of the data, uint64
//           version block size V, V bytes of version text (string form),
//           S bytes of data
// Readers also take two older layouts: marker -1 (version block present but
// not used) and any other marker (no version fields at all); both read as
// version "5.2036". A CRC of 0 is never checked; the CRC of no data is 0.
//
// WriteChunks and ReadChunks open a closed gate themselves and always leave
// it closed. Input is outside data: whatever its damage (truncated, too long,
// a wrong CRC, an unregistered class key), ReadChunks answers false and the
// list is as it was; it allocates in proportion to the bytes that are there,
// never to a size the input claims.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Lang/MemBlock.h"

class HCell;
class VirtualGate;

// The layout this program writes; the older ones readers still take.
inline constexpr std::int32_t kChunkMarker = -2;
inline constexpr std::int32_t kChunkMarkerVersionUnused = -1;
// Reads bring data in pieces of at most this many bytes, starting with
// kChunkFirstPiece, each as large as the bytes read before it.
inline constexpr std::uint64_t kChunkReadPiece = 1048576;
inline constexpr std::uint64_t kChunkFirstPiece = 4096;

struct Chunk {
    Chunk() : m_data(1024) {}
    // A chunk of this program's writers: version text "2018.3100", nothing
    // reserved.
    Chunk(std::uint64_t skey, std::int32_t child_count);

    std::uint64_t m_skey = 0;
    DynamicString<char> m_version;
    std::uint64_t m_reserved = 0;
    std::int32_t m_child_count = 0;
    MemBlock m_data;
};

// True when the whole list was written and the gate closed.
bool WriteChunks(VirtualGate& gate, const Container<Chunk>& list);
// Appends the chunks read to list; true when every chunk was read and
// checked, the input ended with the last one and the gate closed.
bool ReadChunks(VirtualGate& gate, Container<Chunk>& list);
// One chunk per cell of the hierarchy below and including cell, depth first
// in pre-order, each with its number of children; true when every cell
// exported. A failing cell adds no chunk; the chunks before it stay.
bool ExportHierarchyChunks(const HCell& cell, Container<Chunk>& list);
// Reads size bytes into the empty block, whose block size becomes
// min(size, kChunkReadPiece); an expected CRC other than 0 must match.
// Memory follows the bytes that came, never the size asked for.
bool ReadStreamToMemBlock(VirtualGate& gate, MemBlock& block, std::uint64_t size, std::uint64_t crc);
