#include "_KTL_/Lang/MemBlock.h"

#include <memory>

#include "system/VirtualGate.h"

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
