// Grad<T, V>: a key-framed gradient over positions of type T with values of
// type V. The keys stay sorted by position; a key of equal position goes after
// those already there. A key of kind 0 holds its value up to the next key, a
// key of kind 1 blends linearly to the next key's value; at or beyond the last
// key the last value holds, and below the first key a linear first key
// extends its line backwards.
//
// ColorVec<T>: a colour of four components r, g, b, a (x, y, z, w of Vec4),
// each 0 to 1, and its conversions from and to a word 0xAARRGGBB (each
// component times 255, truncated).
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
struct ColorVec : public Vec4<T> {
    ColorVec() = default;
    ColorVec(T r, T g, T b, T a) : Vec4<T>(r, g, b, a) {}
    ColorVec(const Vec4<T>& v) : Vec4<T>(v) {}

    static ColorVec FromARGB(uint32_t word)
    {
        return ColorVec(T((word >> 16) & 0xff) / 255, T((word >> 8) & 0xff) / 255, T(word & 0xff) / 255,
                        T(word >> 24) / 255);
    }
    uint32_t ToARGB() const
    {
        const auto field = [](T c) { return uint32_t(int(c * 255)) & 0xff; };
        return field(this->w) << 24 | field(this->x) << 16 | field(this->y) << 8 | field(this->z);
    }
};

template <class T, class V>
class Grad {
public:
    struct InternalValue {
        T position;
        V value;
        int kind;  // 0 hold, 1 linear
    };

    Grad() = default;
    Grad(const Grad& src) : m_keys(src.m_keys) {}
    Grad& operator=(const Grad&) = delete;
    virtual ~Grad() {}

    int Count() const { return m_keys.Count(); }
    const InternalValue& Key(int index) const { return m_keys.Get(index); }
    void RemoveKeys() { m_keys.SetCount(0); }

    // count_plus is the growth step of a full key array.
    void AddKey(const T& position, const V& value, int kind, int count_plus)
    {
        const InternalValue key{position, value, kind};
        const int n = m_keys.Count();
        int where;
        if (n == 0 || position >= m_keys.Get(n - 1).position)
            where = n;
        else if (position < m_keys.Get(0).position)
            where = 0;
        else
            where = Interval(position) + 1;
        m_keys.m_array = InsertItemToArray(m_keys.m_array, m_keys.m_count, m_keys.m_count_mem, where, key, count_plus);
    }

    V Calculate(const T& position) const
    {
        const int last = m_keys.Count() - 1;
        const InternalValue& end = m_keys.Get(last);
        if (position >= end.position)
            return end.value;
        const int i = position < m_keys.Get(0).position ? 0 : Interval(position);
        const InternalValue& key = m_keys.Get(i);
        if (key.kind == 0)
            return key.value;
        if (key.kind == 1) {
            const InternalValue& next = m_keys.Get(i + 1);
            const T t = (position - key.position) / (next.position - key.position);
            return V(key.value + (next.value - key.value) * t);
        }
        ASRT(false && "Value type not implemented!");
        return key.value;
    }

private:
    // The i with key[i].position <= position < key[i + 1].position, for a
    // position from the first key's up to below the last key's.
    int Interval(const T& position) const
    {
        int low = 0;
        int high = m_keys.Count() - 1;
        while (high - low > 1) {
            const int mid = (low + high) / 2;
            if (m_keys.Get(mid).position <= position)
                low = mid;
            else
                high = mid;
        }
        return low;
    }

    DynamicArray<InternalValue> m_keys;
};
