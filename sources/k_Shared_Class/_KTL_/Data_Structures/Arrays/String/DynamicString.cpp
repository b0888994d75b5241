#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"

#include <climits>
#include <strings.h>

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/Base64.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"

namespace {

// The number texts format into a buffer of this size first.
constexpr int kNumberBuffer = 64;

// The most bytes whose Base64 text and terminator fit the array's int count.
constexpr std::size_t kMaxBase64Bytes = (INT_MAX - 1) / 4 * 3;

bool IsBase64Char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

template <class T>
double DynamicString<T>::GetDouble() const
{
    ASRT(IsValid());
    if (IsEmpty())
        return 0;
    double v = 0;
    if (StrScanf(String(), "%lf", &v) != 1)
        return 0;
    return v;
}

template <class T>
int DynamicString<T>::Cmp(const DynamicString& str) const
{
    ASRT(IsValid() && str.IsValid());
    bool this_empty = IsEmpty();
    bool str_empty = str.IsEmpty();
    if (this_empty && str_empty)
        return 0;
    if (this_empty)
        return -1;
    if (str_empty)
        return 1;
    return std::strcmp(String(), str.String());
}

template <class T>
int DynamicString<T>::ICmp(const DynamicString& str) const
{
    ASRT(IsValid() && str.IsValid());
    bool this_empty = IsEmpty();
    bool str_empty = str.IsEmpty();
    if (this_empty && str_empty)
        return 0;
    if (this_empty)
        return -1;
    if (str_empty)
        return 1;
    return strcasecmp(String(), str.String());
}

template <class T>
bool DynamicString<T>::operator==(const DynamicString& str) const
{
    if (m_array.Count() == 0)
        return str.Count() == 0;
    if (str.Count() == 0)
        return false;
    return std::strcmp(String(), str.String()) == 0;
}

template <class T>
void DynamicString<T>::SetString(const T* str)
{
    if (str == nullptr) {
        Reset();
        return;
    }
    if (IsOwnText(str)) {
        DynamicString copy(str);
        SetString(copy);
        return;
    }
    m_array.ReAllocArray(WStrLen(str) + 1);
    std::strncpy(m_array.m_array, str, static_cast<std::size_t>(m_array.m_count_mem));
    ASRT(IsValid());
}

template <class T>
void DynamicString<T>::SetString(const DynamicString& str)
{
    if (str.m_array.Count() == 0) {
        Reset();
        return;
    }
    if (&str != this) {
        m_array.ReAllocArray(str.Count());
        std::strncpy(m_array.m_array, str.m_array.m_array, static_cast<std::size_t>(m_array.m_count_mem));
    }
    ASRT(IsValid());
}

template <class T>
void DynamicString<T>::SetStringN(const T* str, int n)
{
    m_array.ReAllocArrayMem(n + 1);
    m_array.SetCount(0);
    m_array.AddArrayToArray(str, n, n);
    m_array.AddItemToArray(T(0), 1);
}

// "%f" of a large value needs more than the buffer; the text is then made in
// full, since cutting it would give a different number.
template <class T>
DynamicString<T>& DynamicString<T>::SetDouble(double v)
{
    char buf[kNumberBuffer];
    int n = StrPrintf(buf, kNumberBuffer, "%f", v);
    if (n >= kNumberBuffer) {
        DynamicString full;
        full.Printf(n, "%f", v);
        SetString(full);
        return *this;
    }
    SetString(buf);
    return *this;
}

template <class T>
DynamicString<T>& DynamicString<T>::SetInt(int v)
{
    char buf[kNumberBuffer];
    StrPrintf(buf, kNumberBuffer, "%d", v);
    SetString(buf);
    return *this;
}

template <class T>
DynamicString<T>& DynamicString<T>::SetU64(std::uint64_t v)
{
    char buf[kNumberBuffer];
    StrPrintf(buf, kNumberBuffer, "%llu", static_cast<unsigned long long>(v));
    SetString(buf);
    return *this;
}

template <class T>
void DynamicString<T>::AllocFill(T c, int len)
{
    m_array.AllocArray(len + 1);
    std::memset(m_array.m_array, c, static_cast<std::size_t>(len));
    m_array.m_array[len] = 0;
}

template <class T>
void DynamicString<T>::AddString(const T* str)
{
    ASRT(IsValid());
    if (str == nullptr || str[0] == 0)
        return;
    if (IsOwnText(str)) {
        DynamicString copy(str);
        AddString(copy.String());
        return;
    }
    if (m_array.Count() == 0) {
        SetString(str);
        return;
    }
    int len = WStrLen(str);
    int count = m_array.Count();
    m_array.ReAllocArrayMem(count + len + 1);
    std::strncpy(m_array.m_array + m_array.LastI(), str, static_cast<std::size_t>(m_array.m_count_mem - count));
    m_array.SetCount(count + len);
}

template <class T>
void DynamicString<T>::AddString(const DynamicString& new_string)
{
    ASRT(IsValid() && new_string.IsValid());
    if (new_string.m_array.Count() == 0)
        return;
    if (&new_string == this) {
        DynamicString copy(new_string);
        AddString(copy);
        return;
    }
    if (m_array.Count() == 0) {
        SetString(new_string.String());
        return;
    }
    int len = WStrLen(new_string.String());
    m_array.ReAllocArrayMem(m_array.Count() + len + 1);
    WStrCat(m_array.m_array, new_string.String(), m_array.m_count_mem);
    m_array.SetCount(WStrLen(m_array.m_array) + 1);
}

template <class T>
void DynamicString<T>::Add(T c, int countplus)
{
    ASRT(IsValid() && countplus>0);
    if (m_array.Count() == 0) {
        m_array.ReAllocArrayMem(countplus + 1);
        m_array.AddFastToArray(c);
        m_array.AddFastToArray(T(0));
        return;
    }
    m_array.ReAllocArrayMem(m_array.Count() + countplus);
    m_array.GetM(m_array.LastI()) = c;
    m_array.AddFastToArray(T(0));
}

template <class T>
int DynamicString<T>::Printf(int length, const T* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    int n = Printf(length, fmt, args);
    va_end(args);
    return n;
}

template <class T>
int DynamicString<T>::AddPrintf(int length, const T* fmt, ...)
{
    DynamicString text;
    va_list args;
    va_start(args, fmt);
    int n = text.Printf(length, fmt, args);
    va_end(args);
    AddString(text);
    return n;
}

template <class T>
void DynamicString<T>::Delete(int index)
{
    ASRT(IsValid());
    m_array.Delete(index);
}

template <class T>
void DynamicString<T>::DelInterval(int startI, int endI)
{
    ASRT(IsValid());
    ASRT(endI < (m_array.Count()-1));
    DeleteArrayInterval(m_array.m_array, m_array.m_count, startI, endI);
    // A wrapped interval took the terminator with it.
    if (startI > endI && m_array.Count() > 0)
        m_array.AddItemToArray(T(0), 1);
}

template <class T>
bool DynamicString<T>::Export(MemBlockWriter& writer) const
{
    ASRT(IsValid());
    const std::int32_t count = StrCount();
    // In runs, so that a long text costs few writes; the count goes with the
    // first run, so that a short text (most names) is one write.
    std::int16_t head[2 + 128];
    std::memcpy(head, &count, sizeof(count));
    std::int16_t* run = head + 2;
    const T* text = String();
    int n = count < 128 ? count : 128;
    for (int k = 0; k < n; k++)
        run[k] = static_cast<std::int16_t>(static_cast<signed char>(text[k]));
    writer.WriteNextRaw(head, sizeof(count) + sizeof(std::int16_t) * static_cast<std::uint64_t>(n));
    for (int i = n; i < count; i += n) {
        n = count - i < 128 ? count - i : 128;
        for (int k = 0; k < n; k++)
            run[k] = static_cast<std::int16_t>(static_cast<signed char>(text[i + k]));
        writer.WriteNextRaw(run, sizeof(std::int16_t) * static_cast<std::uint64_t>(n));
    }
    return true;
}

template <class T>
bool DynamicString<T>::Import(MemBlockReader& reader)
{
    std::int32_t count = 0;
    if (!reader.ReadNext(count) || count < 0)
        return false;
    if (reader.RemainingSize() < 2 * static_cast<std::uint64_t>(count))
        return false;
    if (count == 0) {
        Reset();
        return true;
    }
    // The terminator would not fit the array's count.
    if (count == INT32_MAX)
        return false;
    m_array.ReAllocArray(count + 1);
    for (int i = 0; i < count; i++) {
        std::uint16_t value = 0;
        if (!reader.ReadNext(value)) {
            Reset();
            return false;
        }
        m_array.GetM(i) = static_cast<T>(value & 0xFF);
    }
    m_array.GetM(count) = 0;
    ASRT(IsValid());
    return true;
}

template <class T>
void DynamicString<T>::ImportBase64(const unsigned char* data, std::size_t count)
{
    ASRT("Base64 text too long!" && count<=kMaxBase64Bytes);
    Reset();
    std::size_t groups = (count + 2) / 3;
    m_array.ReAllocArrayMem(static_cast<int>(4 * groups + 1));
    for (std::size_t i = 0; i < count; i += 3) {
        char chunk[4];
        Base64_EncodeChunk(data + i, count - i < 3 ? count - i : 3, chunk);
        m_array.AddArrayToArray(chunk, 4, 4);
    }
    m_array.AddItemToArray(T(0), 1);
    ASRT(IsValid());
}

template <class T>
std::size_t DynamicString<T>::Base64BytesCount() const
{
    ASRT(IsValid());
    std::size_t len = static_cast<std::size_t>(StrCount());
    if (len == 0 || len % 4 != 0)
        return 0;
    const T* text = String();
    for (std::size_t i = 0; i < len; i++) {
        if (IsBase64Char(text[i]))
            continue;
        if (text[i] == '=' && i == len - 1)
            return 3 * len / 4 - 1;
        if (text[i] == '=' && i == len - 2 && text[len - 1] == '=')
            return 3 * len / 4 - 2;
        return 0;
    }
    return 3 * len / 4;
}

template <class T>
bool DynamicString<T>::ExportBase64(unsigned char* data_out, std::size_t size) const
{
    if (size == 0 || size != Base64BytesCount())
        return false;
    const T* in = String();
    const T* end = in + StrCount();
    unsigned char* out = data_out;
    std::size_t room = size;
    while (room > 0 && in < end) {
        std::size_t n = Base64_DecodeChunk(out, room, in);
        out += n;
        room -= n;
        in += 4;
    }
    ASRT("Invalid base64 data or output buffer is too small." && room==0 && in==end);
    return true;
}

template class DynamicString<char>;
template void SortNetworkP<DynamicString<char> >(DynamicString<char>**, int, int);
template void SmoothSortP<DynamicString<char> >(DynamicString<char>**, int, int);
