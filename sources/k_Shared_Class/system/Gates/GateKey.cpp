#include "system/Gates/GateKey.h"

#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/MemBlock.h"

const ClipboardGateKey s_clipboardgatekey;
const DragDropGateKey s_dragdropgatekey;

namespace {

// Never reset: every default key of the run names a file of its own.
int s_document_counter = 0;

} // namespace

HddGateKey::HddGateKey()
{
    s_document_counter = s_document_counter + 1;
    // Room for any int, so the name is never cut.
    m_path.Printf(32, "document%02i.orbak", s_document_counter);
}

// Copying only a path with characters makes both empty forms stop here.
HddGateKey::HddGateKey(const Path<char>& path)
{
    if (!path.IsEmpty())
        m_path.SetString(path);
    ASRT(m_path.Count() != 0);
}

void HddGateKey::Copy(const Cell& src)
{
    ASRT(src.CellSKey() == 0xfe90b757aed0b450);
    m_path.SetString(static_cast<const HddGateKey&>(src).m_path);
}

// Cmp takes the two forms of the empty text as equal, as Hash does.
bool HddGateKey::operator==(const Cell& other) const
{
    if (other.CellSKey() != CellSKey())
        return false;
    return m_path.Cmp(static_cast<const HddGateKey&>(other).m_path) == 0;
}

bool HddGateKey::Import(MemBlockReader& reader, double)
{
    return m_path.Import(reader);
}

bool HddGateKey::Export(MemBlockWriter& writer) const
{
    return m_path.Export(writer);
}

// FNV-1a over the path's bytes, each taken as a signed char widened to 64
// bits: bytes of 0x80 and above set the upper 56 bits before the XOR.
std::uint64_t HddGateKey::Hash() const
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char* c = m_path.String(); *c != 0; c++) {
        h = h ^ static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(*c)));
        h = h * 0x100000001b3ULL;
    }
    return GateCellSKey() ^ CellSKey() ^ h;
}
