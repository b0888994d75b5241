// The reference side of the record benchmarks: the same records written with
// fwrite and read back with fread through stdio, one call a record.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace orbak_bench {

// Writes count copies of record, the first byte of each its number, to path,
// reads them back and adds each first byte to sum; false when a call failed.
inline bool StdioWriteReadRecords(const std::string& path, std::vector<std::uint8_t>& record, std::size_t count,
                                  std::uint64_t& sum)
{
    bool ok = true;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    for (std::size_t i = 0; i < count; i++) {
        record[0] = static_cast<std::uint8_t>(i);
        ok = std::fwrite(record.data(), 1, record.size(), out) == record.size() && ok;
    }
    ok = std::fclose(out) == 0 && ok;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr)
        return false;
    std::vector<std::uint8_t> transfer(record.size());
    while (std::fread(transfer.data(), 1, transfer.size(), in) == transfer.size())
        sum += transfer[0];
    std::fclose(in);
    return ok;
}

} // namespace orbak_bench
