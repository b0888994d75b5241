// Arbitrary bytes as Base64 text (as it comes from the clipboard): decoding
// answers a count or refuses, never stops, and what it decodes encodes back to
// a text that decodes to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    DynamicString<char> text;
    text.SetStringN(reinterpret_cast<const char*>(data), static_cast<int>(size));
    std::size_t count = text.Base64BytesCount();
    if (count == 0)
        return 0;
    std::vector<unsigned char> bytes(count);
    if (!text.ExportBase64(bytes.data(), bytes.size()))
        std::abort();

    DynamicString<char> again;
    again.ImportBase64(bytes.data(), bytes.size());
    std::vector<unsigned char> round(again.Base64BytesCount());
    if (round.size() != count || !again.ExportBase64(round.data(), round.size()) || round != bytes)
        std::abort();
    return 0;
}
