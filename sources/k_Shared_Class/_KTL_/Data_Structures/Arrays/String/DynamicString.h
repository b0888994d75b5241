// The string of the system: the characters followed by one terminating 0 in
// a value array (m_array), whose count includes the terminator.
//
// Invariant (IsValid): the array count is 0, or it lies between 1 and the
// capacity and the last counted character is 0. Empty is either form: count
// 0 (built or reset) or count 1 holding only the terminator (set from an
// empty text). Memory grows only to what an operation needs, or by the
// caller's step, and never shrinks while the string lives: Reset keeps it.
//
// Stream form: the character count as int32 (terminator not counted), then
// one 16-bit value per character, the 8-bit character sign-extended; a reader
// keeps the low byte of each value.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
#include "_KTL_/Data_Structures/Arrays/String/Modules/Unicode.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/MemBlock.h"

namespace dynamic_string_detail {
// The type a va_list has as a function parameter, where an array type decays.
void VaListParameter(va_list);
template <class A>
A ParameterType(void (*)(A));
using VaListArg = decltype(ParameterType(&VaListParameter));
} // namespace dynamic_string_detail

template <class T>
class DynamicString {
public:
    DynamicString() = default;
    DynamicString(const T* str) { SetString(str); }
    // Memory of exactly the source's array count, copied byte for byte.
    DynamicString(const DynamicString& src) : m_array(src.m_array) {}

    virtual ~DynamicString() { ASRT(IsValid()); }

    // Array count 0; the memory stays for the next fill.
    virtual void Reset() { m_array.Reset(); }

    bool IsValid() const
    {
        int n = m_array.m_count;
        return n == 0 || (n > 0 && n <= m_array.m_count_mem && m_array.m_array[n - 1] == 0);
    }
    bool IsEmpty() const { return m_array.m_count == 0 || (m_array.m_count == 1 && m_array.m_array[0] == 0); }

    int Count() const
    {
        ASRT(IsValid());
        return m_array.Count();
    }
    int StrCount() const
    {
        ASRT(IsValid());
        return m_array.Count() > 0 ? m_array.Count() - 1 : 0;
    }
    // Never null: a string without characters reads as a shared empty text.
    const T* String() const
    {
        ASRT(IsValid());
        static constexpr T empty[1] = {};
        return m_array.Count() > 0 ? m_array.m_array : empty;
    }
    // The string's own memory, null when it has none.
    T* StringM()
    {
        ASRT(IsValid());
        return m_array.m_array;
    }

    const T& operator[](int index) const
    {
        ASRT(index>=0 && index<m_array.Count());
        return m_array.m_array[index];
    }
    T& operator[](int index)
    {
        ASRT(index>=0 && index<m_array.Count());
        return m_array.m_array[index];
    }

    double GetDouble() const;

    // strcmp's value when both hold text; an empty string orders first.
    int Cmp(const DynamicString& str) const;
    int ICmp(const DynamicString& str) const;
    int Cmp(const T* str) const
    {
        ASRT(IsValid() && str!=nullptr);
        return std::strcmp(String(), str);
    }
    // Tells the count-0 string from the one holding only the terminator.
    bool operator==(const DynamicString& str) const;

    void SetString(const T* str);
    void SetString(const DynamicString& str);
    // Exactly n characters of str, then the terminator.
    void SetStringN(const T* str, int n);
    DynamicString& SetDouble(double v);
    DynamicString& SetInt(int v);
    DynamicString& SetU64(std::uint64_t v);
    // A buffer of len characters c for a host call to fill through StringM;
    // only for a string without memory.
    void AllocFill(T c, int len);

    void AddString(const T* str);
    void AddString(const DynamicString& new_string);
    // Two to five parts, each a text or a string, appended left to right.
    template <class A, class... R>
        requires(sizeof...(R) >= 1 && sizeof...(R) <= 4)
    void AddString(const A& first, const R&... rest)
    {
        AddLeadingPart(first);
        AddString(rest...);
    }
    // countplus is the growth step of a full string, not a character count.
    void Add(T c, int countplus);

    // length is the caller's hint for the capacity. The text is cut to the
    // capacity; the answer is the length the whole text needs.
    int Printf(int length, const T* fmt, ...);
    // A template so that a literal 0 passed to the variadic form can never
    // convert to a va_list and pick this one.
    template <class V>
        requires std::is_same_v<V, dynamic_string_detail::VaListArg>
    int Printf(int length, const T* fmt, V args)
    {
        m_array.ReAllocArrayMem(length + 1);
        int n = std::vsnprintf(m_array.m_array, static_cast<std::size_t>(m_array.m_count_mem), fmt, args);
        if (n < 0)
            m_array.m_array[0] = 0;
        m_array.SetCount(WStrLen(m_array.m_array) + 1);
        ASRT(IsValid());
        return n;
    }
    int AddPrintf(int length, const T* fmt, ...);

    void Delete(int index);
    // With startI above endI the interval wraps around the end of the text.
    void DelInterval(int startI, int endI);

    bool Export(MemBlockWriter& writer) const;
    // Bad input answers false: a count the stream cannot hold leaves the
    // string unchanged, a read that fails part-way leaves it empty.
    bool Import(MemBlockReader& reader);

    void ImportBase64(const unsigned char* data, std::size_t count);
    // 0 when the text is not Base64.
    std::size_t Base64BytesCount() const;
    // Refuses, writing nothing, unless size is the decoded count.
    bool ExportBase64(unsigned char* data_out, std::size_t size) const;

protected:
    // The value array of the characters, with the range check of its counts.
    class Chars : public DynamicArray<T> {
    public:
        bool IsValid() const { return this->m_count >= 0 && this->m_count <= this->m_count_mem; }
    };

    Chars m_array;

private:
    // Texts that lie in this string's own memory are copied before the
    // memory can move or be written over.
    bool IsOwnText(const T* str) const
    {
        std::less<const T*> before;
        const T* begin = m_array.m_array;
        return begin != nullptr && !before(str, begin) && before(str, begin + m_array.m_count_mem);
    }

    void AddLeadingPart(const T* str)
    {
        DynamicString scratch;
        AddString(StrToWStrP(str, scratch));
    }
    void AddLeadingPart(const DynamicString& str) { AddString(str); }
};

// Table pointer and the value array.
static_assert(sizeof(DynamicString<char>) == 32);

extern template class DynamicString<char>;

// Name lists sort ascending by Cmp: empty names first, the rest in byte order.
// Greater(x, y) is Cmp(y, x) negative, GreaterEq(x, y) Cmp(y, x) not positive.
template <>
struct SortOrderP<DynamicString<char> > {
    static bool Greater(const DynamicString<char>& x, const DynamicString<char>& y) { return y.Cmp(x) < 0; }
    static bool GreaterEq(const DynamicString<char>& x, const DynamicString<char>& y) { return y.Cmp(x) <= 0; }
};

// The instances live in DynamicString.cpp.
extern template void SortNetworkP<DynamicString<char> >(DynamicString<char>**, int, int);
extern template void SmoothSortP<DynamicString<char> >(DynamicString<char>**, int, int);
