// Arbitrary bytes read as the stand-in host's records, the item kinds chosen
// by the bytes themselves: every read either succeeds within the bytes or
// fails leaving its target and the reader's position as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/sim/io/Records.h"

namespace {

void Check(bool ok, bool unchanged, std::size_t before, const orbak_host::RecordReader& r)
{
    if (r.Position() > r.Size() || (!ok && (!unchanged || r.Position() != before)))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orbak_host::RecordReader r(data, size);
    std::uint8_t kind = 0;
    while (r.ReadUInt8(kind)) {
        const std::size_t before = r.Position();
        const std::int32_t limit = kind >> 3 << 4;
        switch (kind & 7) {
        case 0: {
            std::int64_t v = 7;
            const bool ok = r.ReadInt64(v);
            Check(ok, v == 7, before, r);
            break;
        }
        case 1: {
            bool v = true;
            const bool ok = r.ReadBool(v);
            Check(ok, v, before, r);
            break;
        }
        case 2: {
            std::string v = "keep";
            const bool ok = r.ReadBytes(v, limit);
            Check(ok, v == "keep", before, r);
            break;
        }
        case 3: {
            std::u16string v = u"keep";
            const bool ok = r.ReadString16(v, limit);
            Check(ok, v == u"keep", before, r);
            break;
        }
        case 4: {
            std::vector<double> v = {1};
            const bool ok = r.ReadArray(v, limit);
            Check(ok, v == std::vector<double>{1}, before, r);
            break;
        }
        case 5: {
            std::vector<std::int32_t> v = {1};
            const bool ok = r.ReadArrayExact(v, limit);
            Check(ok, v == std::vector<std::int32_t>{1}, before, r);
            break;
        }
        case 6: {
            std::span<const std::uint8_t> v;
            const bool ok = r.ReadBytesView(v, limit);
            Check(ok, v.empty(), before, r);
            if (ok && (v.data() < data || v.data() + v.size() > data + size))
                std::abort();
            break;
        }
        default: {
            std::int32_t count = -5;
            const bool ok = r.ReadCount(count, 3, limit);
            Check(ok, count == -5, before, r);
            break;
        }
        }
    }
    return 0;
}
