// Cell streams built by hand, little-endian, record by record, as the stream
// of CellStream.h lays them out: for data of older versions, damaged data and
// stored files that tests replay.
#pragma once

#include <cstdint>
#include <cstring>

#include "testing/CellTesting.h"

namespace orbak_testing {

// The version text this program writes into every record.
inline constexpr const char* kCurrentText = "2018.310000";

// Builds streams by hand, little-endian.
class StreamBuilder {
public:
    template <class T>
    StreamBuilder& Raw(T value)
    {
        const std::uint8_t* p = reinterpret_cast<const std::uint8_t*>(&value);
        m_bytes.insert(m_bytes.end(), p, p + sizeof(T));
        return *this;
    }
    StreamBuilder& Text(const char* text)
    {
        Raw(static_cast<std::int32_t>(std::strlen(text)));
        for (const char* c = text; *c != 0; c++)
            Raw(static_cast<std::int16_t>(static_cast<signed char>(*c)));
        return *this;
    }
    StreamBuilder& Count(std::int32_t n) { return Raw(n); }
    StreamBuilder& Record(const char* name, std::uint64_t key, const Bytes& value, const char* version = kCurrentText)
    {
        return SizedRecord(name, key, value, version, RecordRest(value, version).size());
    }
    // A record that claims size bytes, whatever follows.
    StreamBuilder& SizedRecord(const char* name, std::uint64_t key, const Bytes& value, const char* version,
                               std::uint64_t size)
    {
        Text(name).Raw(key).Raw(size);
        const Bytes rest = RecordRest(value, version);
        m_bytes.insert(m_bytes.end(), rest.begin(), rest.end());
        return *this;
    }
    const Bytes& Get() const { return m_bytes; }

private:
    static Bytes RecordRest(const Bytes& value, const char* version)
    {
        StreamBuilder rest;
        rest.Text(version);
        rest.m_bytes.insert(rest.m_bytes.end(), value.begin(), value.end());
        rest.Raw(std::uint8_t{0});
        return rest.m_bytes;
    }

    Bytes m_bytes;
};

template <class T>
Bytes ValueBytes(T value)
{
    return StreamBuilder().Raw(value).Get();
}

} // namespace orbak_testing
