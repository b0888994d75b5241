#include "platform/host/sim/io/Records.h"

#include <algorithm>
#include <new>

namespace orbak_host {

void RecordWriter::Reserve(std::size_t size)
{
    if (size <= m_capacity)
        return;
    void* bytes = std::realloc(m_bytes.get(), size);
    if (bytes == nullptr)
        throw std::bad_alloc();
    m_bytes.release();
    m_bytes.reset(static_cast<std::uint8_t*>(bytes));
    m_capacity = size;
}

void RecordWriter::GrowStorage(std::size_t size)
{
    Reserve(std::max({m_size + size, 2 * m_capacity, std::size_t(256)}));
}

bool RecordReader::ReadBool(bool& v)
{
    if (Remaining() < 1 || m_data[m_at] > 1)
        return false;
    v = m_data[m_at++] == 1;
    return true;
}

bool RecordReader::ReadCount(std::int32_t& count, std::size_t element_size, std::int32_t limit)
{
    const std::size_t start = m_at;
    std::int32_t n = 0;
    if (!ReadInt32(n))
        return false;
    if (n < 0 || n > limit || static_cast<std::size_t>(n) > Remaining() / std::max<std::size_t>(element_size, 1)) {
        m_at = start;
        return false;
    }
    count = n;
    return true;
}

bool RecordReader::ReadCountEqual(std::int32_t expected, std::size_t element_size)
{
    const std::size_t start = m_at;
    std::int32_t n = 0;
    if (!ReadCount(n, element_size, expected))
        return false;
    if (n != expected) {
        m_at = start;
        return false;
    }
    return true;
}

bool RecordReader::ReadBytesView(std::span<const std::uint8_t>& out, std::int32_t limit)
{
    std::int32_t count = 0;
    if (!ReadCount(count, 1, limit))
        return false;
    out = {m_data + m_at, static_cast<std::size_t>(count)};
    m_at += static_cast<std::size_t>(count);
    return true;
}

} // namespace orbak_host
