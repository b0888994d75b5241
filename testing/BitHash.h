// FNV-1a over the bytes of values, for tests that pin results bit for bit.
#pragma once

#include <cstdint>
#include <cstring>

namespace orbak_testing {

struct BitHash {
    std::uint64_t h = 0xcbf29ce484222325ull;
    template <class V>
    void Add(const V& x)
    {
        unsigned char b[sizeof(V)];
        std::memcpy(b, &x, sizeof(V));
        for (unsigned char c : b)
            h = (h ^ c) * 0x100000001b3ull;
    }
};

} // namespace orbak_testing
