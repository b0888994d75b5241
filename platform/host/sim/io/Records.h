// The stand-in host's file encoding: little-endian records.
//
// RecordWriter appends to one growing buffer: integers of 8 to 64 bits,
// floats and doubles as their IEEE bytes, and counted items (byte strings,
// 16-bit-character strings, arrays of numbers) as a signed 32-bit count
// followed by the elements. It cannot fail; the buffer grows geometrically.
//
// RecordReader reads the same items from a byte span it does not own. Every
// read answers whether it succeeded; a read that fails leaves its target and
// the reader's position as they were. A counted read refuses a negative
// count, a count above the caller's limit, and a count whose elements the
// remaining bytes cannot hold, before it allocates anything.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orbak_host {

static_assert(std::endian::native == std::endian::little, "records are copied as the machine's bytes");
static_assert(sizeof(float) == 4 && sizeof(double) == 8 && sizeof(char16_t) == 2);

// A number the records carry as its own bytes.
template <class T>
concept RecordNumber = std::integral<T> || std::same_as<T, float> || std::same_as<T, double>;

class RecordWriter {
public:
    void WriteInt8(std::int8_t v) { Put(v); }
    void WriteInt16(std::int16_t v) { Put(v); }
    void WriteInt32(std::int32_t v) { Put(v); }
    void WriteInt64(std::int64_t v) { Put(v); }
    void WriteUInt8(std::uint8_t v) { Put(v); }
    void WriteUInt16(std::uint16_t v) { Put(v); }
    void WriteUInt32(std::uint32_t v) { Put(v); }
    void WriteUInt64(std::uint64_t v) { Put(v); }
    void WriteBool(bool v) { Put(std::uint8_t(v ? 1 : 0)); }
    void WriteFloat(float v) { Put(v); }
    void WriteDouble(double v) { Put(v); }

    // size bytes as they are, without a count.
    void WriteRaw(const void* data, std::size_t size)
    {
        if (size == 0)
            return;
        std::memcpy(Grow(size), data, size);
    }
    // The count, then the bytes.
    void WriteBytes(const void* data, std::int32_t count) { WriteArray(static_cast<const std::uint8_t*>(data), count); }
    void WriteBytes(std::string_view bytes) { WriteBytes(bytes.data(), static_cast<std::int32_t>(bytes.size())); }
    // The count of characters, then each as 16 bits.
    void WriteString16(std::u16string_view text) { WriteArray(text.data(), static_cast<std::int32_t>(text.size())); }
    // The count, then each value. A negative count is a fault of the
    // caller, never of data read: it stops the process rather than write a
    // record no reader takes.
    template <RecordNumber T>
    void WriteArray(const T* values, std::int32_t count)
    {
        if (count < 0)
            std::abort();
        WriteInt32(count);
        WriteRaw(values, static_cast<std::size_t>(count) * sizeof(T));
    }

    const std::uint8_t* Data() const { return m_bytes.get(); }
    std::size_t Size() const { return m_size; }
    std::span<const std::uint8_t> Bytes() const { return {m_bytes.get(), m_size}; }
    // Room for size bytes in all, so that a writer of known size never grows.
    void Reserve(std::size_t size);
    void Clear() { m_size = 0; }

private:
    template <RecordNumber T>
    void Put(T v)
    {
        std::memcpy(Grow(sizeof(T)), &v, sizeof(T));
    }
    // The next size bytes of the buffer, made room for and counted as used.
    std::uint8_t* Grow(std::size_t size)
    {
        if (m_capacity - m_size < size)
            GrowStorage(size);
        std::uint8_t* at = m_bytes.get() + m_size;
        m_size += size;
        return at;
    }
    void GrowStorage(std::size_t size);

    struct Free {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    // Not a vector: its growth would zero-fill what the records overwrite,
    // and copy where realloc can move a large buffer's pages instead.
    std::unique_ptr<std::uint8_t, Free> m_bytes;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
};

class RecordReader {
public:
    RecordReader(const void* data, std::size_t size) : m_data(static_cast<const std::uint8_t*>(data)), m_size(size) {}
    explicit RecordReader(std::span<const std::uint8_t> bytes) : RecordReader(bytes.data(), bytes.size()) {}

    bool ReadInt8(std::int8_t& v) { return Get(v); }
    bool ReadInt16(std::int16_t& v) { return Get(v); }
    bool ReadInt32(std::int32_t& v) { return Get(v); }
    bool ReadInt64(std::int64_t& v) { return Get(v); }
    bool ReadUInt8(std::uint8_t& v) { return Get(v); }
    bool ReadUInt16(std::uint16_t& v) { return Get(v); }
    bool ReadUInt32(std::uint32_t& v) { return Get(v); }
    bool ReadUInt64(std::uint64_t& v) { return Get(v); }
    bool ReadFloat(float& v) { return Get(v); }
    bool ReadDouble(double& v) { return Get(v); }
    // Only the bytes 0 and 1 are booleans; any other is refused.
    bool ReadBool(bool& v);

    // Exactly size bytes into out.
    bool ReadRaw(void* out, std::size_t size)
    {
        if (Remaining() < size)
            return false;
        if (size > 0)
            std::memcpy(out, m_data + m_at, size);
        m_at += size;
        return true;
    }
    // A count of elements of element_size bytes each: refused when negative,
    // above limit or more than the remaining bytes hold. On success the
    // position is after the count, before the elements.
    bool ReadCount(std::int32_t& count, std::size_t element_size, std::int32_t limit);
    // A count that must equal expected (a count that another record fixed).
    bool ReadCountEqual(std::int32_t expected, std::size_t element_size);

    bool ReadBytes(std::vector<std::uint8_t>& out, std::int32_t limit) { return ReadCounted(out, limit); }
    bool ReadBytes(std::string& out, std::int32_t limit) { return ReadCounted(out, limit); }
    bool ReadString16(std::u16string& out, std::int32_t limit) { return ReadCounted(out, limit); }
    template <RecordNumber T>
    bool ReadArray(std::vector<T>& out, std::int32_t limit)
    {
        return ReadCounted(out, limit);
    }
    // An array whose count must be expected.
    template <RecordNumber T>
    bool ReadArrayExact(std::vector<T>& out, std::int32_t expected)
    {
        const std::size_t start = m_at;
        if (!ReadCountEqual(expected, sizeof(T)))
            return false;
        out.resize(static_cast<std::size_t>(expected));
        if (!ReadRaw(out.data(), out.size() * sizeof(T))) {
            m_at = start;
            return false;
        }
        return true;
    }
    // A counted byte record read in place: its bytes stay in the span.
    bool ReadBytesView(std::span<const std::uint8_t>& out, std::int32_t limit);

    std::size_t Position() const { return m_at; }
    std::size_t Size() const { return m_size; }
    std::size_t Remaining() const { return m_size - m_at; }
    bool AtEnd() const { return m_at == m_size; }

private:
    template <RecordNumber T>
    bool Get(T& v)
    {
        return ReadRaw(&v, sizeof(T));
    }
    template <class Container>
    bool ReadCounted(Container& out, std::int32_t limit)
    {
        using Element = typename Container::value_type;
        std::int32_t count = 0;
        if (!ReadCount(count, sizeof(Element), limit))
            return false;
        // The count fits the remaining bytes, so the copy cannot run short.
        out.resize(static_cast<std::size_t>(count));
        ReadRaw(out.data(), out.size() * sizeof(Element));
        return true;
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

} // namespace orbak_host
