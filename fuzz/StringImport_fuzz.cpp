// Arbitrary bytes as the stream form of a string: the import answers false or
// true, never stops, never reads past the input, and a string it accepts
// exports the same bytes it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Lang/MemBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemBlock in(1024);
    MemBlockWriter writer(in);
    writer.WriteNextRaw(data, size);

    DynamicString<char> text;
    text.SetString("kept");
    MemBlockReader reader(in);
    if (!text.Import(reader))
        return 0;

    MemBlock out(1024);
    MemBlockWriter back(out);
    text.Export(back);
    MemBlockReader again(out);
    DynamicString<char> copy;
    if (!copy.Import(again) || copy.Cmp(text) != 0)
        std::abort();
    return 0;
}
