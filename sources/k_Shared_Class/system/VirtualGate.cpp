#include "system/VirtualGate.h"

#include <memory>

#include "_KTL_/Lang/MemBlock.h"

// A failed read copies the bytes that were there; they must not reach m_mode.
bool VirtualGate_Get_GateMode_Msg::Import(MemBlockReader& reader, double)
{
    std::int32_t mode = 0;
    if (!reader.ReadNext(mode))
        return false;
    m_mode = mode;
    return true;
}

bool VirtualGate_Get_GateMode_Msg::Export(MemBlockWriter& writer) const
{
    return writer.WriteNextRaw(&m_mode, sizeof(m_mode));
}

bool WriteMemBlockToStream(VirtualGate& gate, const MemBlock& block)
{
    if (block.FirstP() == nullptr || block.Size() == 0)
        return true;
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[block.BlockSize()]);
    MemBlockReader reader(block);
    std::uint64_t remaining = block.Size();
    while (remaining > 0) {
        std::uint64_t piece = remaining < block.BlockSize() ? remaining : block.BlockSize();
        reader.ReadNextRaw(buffer.get(), piece);
        if (!gate.Write(buffer.get(), piece)) {
            gate.Close();
            return false;
        }
        remaining -= piece;
    }
    return true;
}
