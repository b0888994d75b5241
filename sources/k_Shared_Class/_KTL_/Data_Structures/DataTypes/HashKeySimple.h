// HashKeySimple<K, H>: a key that is its own hash, for the hash tables keyed by
// a plain integer (class keys). The record is the key alone, so it travels as
// raw bytes in a value array.
#pragma once

template <class K, class H>
struct HashKeySimple {
    K m_key;

    H ShortHashKey() const { return static_cast<H>(m_key); }
    bool operator==(const HashKeySimple& other) const { return m_key == other.m_key; }
};

static_assert(sizeof(HashKeySimple<unsigned long long, unsigned long long>) == 8);
