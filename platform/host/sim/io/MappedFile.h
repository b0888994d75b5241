// A whole regular file mapped read-only into memory, as one byte span.
//
// A mapping costs a fraction of a read into a buffer of one's own (no copy,
// no zero-fill). The file must not shrink while it is mapped: the bytes past
// its new end would fault. The stand-in host maps only files that it or a
// test wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace orbak_host {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps the regular file path, replacing any earlier mapping; false (and
    // nothing mapped) when it is missing, not a regular file, larger than
    // limit bytes or cannot be mapped.
    bool Open(const std::string& path, std::size_t limit);
    void Close();

    bool IsOpen() const { return m_open; }
    std::span<const std::uint8_t> Bytes() const { return {m_data, m_size}; }

private:
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_open = false;
};

} // namespace orbak_host
