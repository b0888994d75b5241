// The host's value types: plain data with inline code, the same bytes on both
// sides of the host table. Vectors and matrices are the host's left-handed
// frame; a matrix maps a local point p to off + p.x·v1 + p.y·v2 + p.z·v3.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Int32 = std::int32_t;
using UInt32 = std::uint32_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using Float = double;
using Float32 = float;
using Bool = bool;
using Char = char;
using UChar = unsigned char;

constexpr Int32 NOTOK = -1;

// The host's text encodings; 4 is UTF-8, the only one the host converts.
constexpr Int32 STRINGENCODING_UTF8 = 4;

struct Vector {
    Float x = 0, y = 0, z = 0;

    constexpr Vector() = default;
    constexpr Vector(Float ax, Float ay, Float az) : x(ax), y(ay), z(az) {}

    friend constexpr Vector operator+(const Vector& a, const Vector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector operator-(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector operator-(const Vector& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector operator*(const Vector& a, Float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector operator*(Float s, const Vector& a) { return a * s; }
    friend constexpr bool operator==(const Vector& a, const Vector& b) = default;
};
static_assert(sizeof(Vector) == 24);

struct Matrix {
    Vector off{0, 0, 0};
    Vector v1{1, 0, 0};
    Vector v2{0, 1, 0};
    Vector v3{0, 0, 1};

    // The point p of this frame in the outer one.
    constexpr Vector operator*(const Vector& p) const { return off + v1 * p.x + v2 * p.y + v3 * p.z; }
    // This frame after m: (this * m) * p == this * (m * p).
    constexpr Matrix operator*(const Matrix& m) const
    {
        Matrix r;
        r.off = *this * m.off;
        r.v1 = TransformDir(m.v1);
        r.v2 = TransformDir(m.v2);
        r.v3 = TransformDir(m.v3);
        return r;
    }
    constexpr Vector TransformDir(const Vector& d) const { return v1 * d.x + v2 * d.y + v3 * d.z; }
    friend constexpr bool operator==(const Matrix& a, const Matrix& b) = default;
};
static_assert(sizeof(Matrix) == 96);

// A polygon's four point indices; a triangle repeats its third as the fourth.
struct CPolygon {
    Int32 a = 0, b = 0, c = 0, d = 0;

    constexpr CPolygon() = default;
    constexpr CPolygon(Int32 ia, Int32 ib, Int32 ic) : a(ia), b(ib), c(ic), d(ic) {}
    constexpr CPolygon(Int32 ia, Int32 ib, Int32 ic, Int32 id) : a(ia), b(ib), c(ic), d(id) {}
    constexpr bool IsTriangle() const { return c == d; }
    constexpr Int32& operator[](Int32 i) { return i == 0 ? a : i == 1 ? b : i == 2 ? c : d; }
    constexpr Int32 operator[](Int32 i) const { return i == 0 ? a : i == 1 ? b : i == 2 ? c : d; }
    friend constexpr bool operator==(const CPolygon& p, const CPolygon& q) = default;
};
static_assert(sizeof(CPolygon) == 16);

// One UVW entry: the texture coordinates of a polygon's four corners.
struct UVWStruct {
    Vector a, b, c, d;
};
static_assert(sizeof(UVWStruct) == 96);

// The host's text, held as UTF-8.
class String {
public:
    String() = default;
    String(const char* text) : m_text(text ? text : "") {}
    explicit String(std::string text) : m_text(std::move(text)) {}

    bool IsEmpty() const { return m_text.empty(); }
    Int32 GetLength() const { return static_cast<Int32>(m_text.size()); }
    const std::string& Text() const { return m_text; }

    String& operator+=(const String& s)
    {
        m_text += s.m_text;
        return *this;
    }
    friend String operator+(String a, const String& b) { return a += b; }
    friend bool operator==(const String& a, const String& b) = default;
    // Negative, zero or positive, as the texts order byte for byte.
    Int32 Compare(const String& s) const { return m_text.compare(s.m_text) < 0 ? -1 : m_text == s.m_text ? 0 : 1; }

    // The bytes of the text in encoding (UTF-8 for every encoding this host
    // knows), without a terminator.
    Int32 GetCStringLen(Int32 /*encoding*/ = STRINGENCODING_UTF8) const { return GetLength(); }
    // At most max - 1 bytes and a terminator into buf.
    void GetCString(char* buf, Int32 max, Int32 /*encoding*/ = STRINGENCODING_UTF8) const
    {
        if (max <= 0)
            return;
        const std::size_t n = std::min(m_text.size(), static_cast<std::size_t>(max - 1));
        std::memcpy(buf, m_text.data(), n);
        buf[n] = 0;
    }
    // count bytes of text, or up to its terminator when count is -1.
    void SetCString(const char* text, Int32 count = -1, Int32 /*encoding*/ = STRINGENCODING_UTF8)
    {
        if (!text)
            m_text.clear();
        else if (count < 0)
            m_text = text;
        else
            m_text.assign(text, strnlen(text, static_cast<std::size_t>(count)));
    }
    // A copy with a terminator from the host's allocator (DeleteMem frees
    // it); null when the host has no memory.
    char* GetCStringCopy(Int32 encoding = STRINGENCODING_UTF8) const;

private:
    std::string m_text;
};

// File names are texts of paths.
class Filename {
public:
    Filename() = default;
    Filename(const String& path) : m_path(path) {}
    Filename(const char* path) : m_path(path) {}

    bool Content() const { return !m_path.IsEmpty(); }
    const String& GetString() const { return m_path; }
    void SetString(const String& path) { m_path = path; }
    // Modes of FileSelect: 0 open, 1 save, 2 folder. Type and suffix are
    // the host's to honour. False when the user cancels.
    Bool FileSelect(Int32 type, Int32 mode, const String& title, const String& force_suffix = String());

private:
    String m_path;
};

class BaseList2D;

// The host's data types (GeData::GetType).
enum : Int32 {
    DA_NIL = 0,
    DA_VOID = 14,
    DA_LONG = 15,
    DA_REAL = 19,
    DA_VECTOR = 23,
    DA_BYTEARRAY = 128,
    DA_STRING = 130,
    DA_ALIASLINK = 133,
    DA_CONTAINER = 1000009,
};

class BaseContainer;
class BaseDocument;
class C4DAtom;
class CustomDataType;

namespace host_entry {

// Freed blocks of one size wait in a list per thread. The list is plain
// data, so that it can still be asked after the thread's destructors ran:
// its owner frees the waiting blocks at thread exit and closes the list, and
// later frees go to the global allocator. Under the address sanitizer every
// block goes to the global allocator, which then sees each one.
struct List {
    void* m_head;
    int m_count;
    bool m_closed;
};

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooled = false;
#else
inline constexpr bool kPooled = true;
#endif
#else
inline constexpr bool kPooled = true;
#endif

template <std::size_t Size>
struct Blocks {
    static_assert(Size >= sizeof(void*));
    static constexpr int kMost = 1 << 15;

    static void* Take()
    {
        List& list = ThreadList();
        if (!kPooled || list.m_head == nullptr)
            return ::operator new(Size);
        void* p = list.m_head;
        list.m_head = *static_cast<void**>(p);
        list.m_count--;
        return p;
    }
    static void Give(void* p) noexcept
    {
        List& list = ThreadList();
        if (!kPooled || list.m_closed || list.m_count == kMost) {
            ::operator delete(p);
            return;
        }
        *static_cast<void**>(p) = list.m_head;
        list.m_head = p;
        list.m_count++;
    }

private:
    struct Owner {
        ~Owner()
        {
            List& list = ThreadList();
            while (list.m_head != nullptr) {
                void* next = *static_cast<void**>(list.m_head);
                ::operator delete(list.m_head);
                list.m_head = next;
            }
            list.m_closed = true;
        }
    };
    static List& ThreadList()
    {
        static thread_local List list{nullptr, 0, false};
        static thread_local Owner owner;
        (void)owner;
        return list;
    }
};

// The shared counts of memory entries. A host keeps the thousands of chunk
// entries of a long stream in pools of its own; from the heap, each count
// would lie between two chunks, and the large allocations after them would
// gather every freed one up again.
template <class T>
struct CountAllocator {
    using value_type = T;
    CountAllocator() = default;
    template <class U>
    CountAllocator(const CountAllocator<U>&)
    {
    }
    T* allocate(std::size_t n)
    {
        return n == 1 ? static_cast<T*>(Blocks<sizeof(T)>::Take()) : std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n == 1)
            Blocks<sizeof(T)>::Give(p);
        else
            std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    friend bool operator==(const CountAllocator&, const CountAllocator<U>&)
    {
        return true;
    }
};

} // namespace host_entry

// One value of a host container or parameter. A sub-container is held
// unchangeable and shared, so that a copy of the value stands for a deep copy.
class GeData {
public:
    GeData() = default;
    GeData(Int32 v) : m_type(DA_LONG), m_int(v) {}
    GeData(Float v) : m_type(DA_REAL), m_float(v) {}
    GeData(const Vector& v) : m_type(DA_VECTOR), m_vector(v) {}
    GeData(const String& s) : m_type(DA_STRING), m_string(s) {}
    GeData(const char* s) : GeData(String(s)) {}
    explicit GeData(void* p) : m_type(DA_VOID), m_void(p) {}
    // A value of the custom data type type: it refers to data, which must
    // outlive it.
    GeData(Int32 type, const CustomDataType& data) : m_type(type), m_void(const_cast<CustomDataType*>(&data)) {}
    explicit GeData(const BaseContainer& bc);
    explicit GeData(BaseContainer&& bc);
    // A copy of size bytes of memory.
    GeData(const void* bytes, std::size_t size) : m_type(DA_BYTEARRAY), m_size(static_cast<Int64>(size))
    {
        UChar* copy = new UChar[size > 0 ? size : 1];
        if (size > 0)
            std::memcpy(copy, bytes, size);
        m_bytes.reset(copy, std::default_delete<UChar[]>());
    }
    // Memory whose block the value takes over, freed by free.
    GeData(void* block, Int64 size, void (*free)(void*))
        : m_type(DA_BYTEARRAY), m_bytes(static_cast<UChar*>(block), free, host_entry::CountAllocator<UChar>()), m_size(size)
    {
    }
    // A link to the node of serial (0: none).
    static GeData Link(UInt64 serial)
    {
        GeData d;
        d.m_type = DA_ALIASLINK;
        d.m_link = serial;
        return d;
    }

    Int32 GetType() const { return m_type; }
    Int32 GetInt32() const { return m_type == DA_LONG ? m_int : m_type == DA_REAL ? static_cast<Int32>(m_float) : 0; }
    Float GetFloat() const { return m_type == DA_REAL ? m_float : m_type == DA_LONG ? m_int : 0.0; }
    Vector GetVector() const { return m_type == DA_VECTOR ? m_vector : Vector(); }
    const String& GetString() const
    {
        static const String s_empty;
        return m_type == DA_STRING ? m_string : s_empty;
    }
    void* GetVoid() const { return m_type == DA_VOID ? m_void : nullptr; }
    // The custom data of a value of type type, null for any other value.
    const CustomDataType* GetCustomDataType(Int32 type) const
    {
        return m_type == type && type >= 1000000 && type != DA_CONTAINER ? static_cast<const CustomDataType*>(m_void) : nullptr;
    }
    // Null unless the value is a sub-container.
    const BaseContainer* GetContainer() const { return m_type == DA_CONTAINER ? m_container.get() : nullptr; }
    // The bytes of a memory entry and their count (null, 0 for any other
    // value); copies of the value share the bytes, which never change.
    const UChar* GetMemoryData() const { return m_type == DA_BYTEARRAY ? m_bytes.get() : nullptr; }
    Int64 GetMemorySize() const { return m_type == DA_BYTEARRAY ? m_size : 0; }
    // The linked node's serial, 0 unless the value is a link.
    UInt64 GetLinkSerial() const { return m_type == DA_ALIASLINK ? m_link : 0; }
    friend bool operator==(const GeData& a, const GeData& b);

private:
    Int32 m_type = DA_NIL;
    Int32 m_int = 0;
    Float m_float = 0;
    Vector m_vector;
    String m_string;
    void* m_void = nullptr;
    std::shared_ptr<const BaseContainer> m_container;
    std::shared_ptr<const UChar> m_bytes;
    Int64 m_size = 0;
    UInt64 m_link = 0;
};

// Values by id, in the order they were first set. While the ids were set in
// ascending order (the usual case of long lists) an id is found by halving.
class BaseContainer {
public:
    BaseContainer() = default;
    explicit BaseContainer(Int32 id) : m_id(id) {}

    Int32 GetId() const { return m_id; }
    void SetId(Int32 id) { m_id = id; }
    Int32 GetCount() const { return static_cast<Int32>(m_items.size()); }
    // The id and value of the i-th entry.
    const std::pair<Int32, GeData>& GetIndex(Int32 i) const { return m_items[static_cast<std::size_t>(i)]; }

    const GeData* GetDataPointer(Int32 id) const
    {
        const std::size_t i = Find(id);
        return i < m_items.size() ? &m_items[i].second : nullptr;
    }
    GeData GetData(Int32 id) const
    {
        const GeData* d = GetDataPointer(id);
        return d ? *d : GeData();
    }
    void SetData(Int32 id, const GeData& value) { SetData(id, GeData(value)); }
    void SetData(Int32 id, GeData&& value)
    {
        // A long list is set id after id: a new last id needs no search.
        if (m_items.empty() || (m_ascending && m_items.back().first < id)) {
            m_items.emplace_back(id, std::move(value));
            return;
        }
        const std::size_t i = Find(id);
        if (i < m_items.size()) {
            m_items[i].second = std::move(value);
            return;
        }
        m_ascending = m_ascending && (m_items.empty() || m_items.back().first < id);
        m_items.emplace_back(id, std::move(value));
    }
    Bool RemoveData(Int32 id)
    {
        const std::size_t i = Find(id);
        if (i >= m_items.size())
            return false;
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }

    Int32 GetInt32(Int32 id, Int32 def = 0) const
    {
        const GeData* d = GetDataPointer(id);
        return d && d->GetType() == DA_LONG ? d->GetInt32() : def;
    }
    Float GetFloat(Int32 id, Float def = 0) const
    {
        const GeData* d = GetDataPointer(id);
        return d && d->GetType() == DA_REAL ? d->GetFloat() : def;
    }
    Vector GetVector(Int32 id, const Vector& def = Vector()) const
    {
        const GeData* d = GetDataPointer(id);
        return d && d->GetType() == DA_VECTOR ? d->GetVector() : def;
    }
    String GetString(Int32 id, const String& def = String()) const
    {
        const GeData* d = GetDataPointer(id);
        return d && d->GetType() == DA_STRING ? d->GetString() : def;
    }
    void* GetVoid(Int32 id, void* def = nullptr) const
    {
        const GeData* d = GetDataPointer(id);
        return d && d->GetType() == DA_VOID ? d->GetVoid() : def;
    }
    // The host keeps a bool as a 32-bit 0 or 1.
    Bool GetBool(Int32 id, Bool def = false) const
    {
        const GeData* d = GetDataPointer(id);
        return d && d->GetType() == DA_LONG ? d->GetInt32() != 0 : def;
    }
    void SetBool(Int32 id, Bool v) { SetData(id, GeData(static_cast<Int32>(v ? 1 : 0))); }
    void SetInt32(Int32 id, Int32 v) { SetData(id, GeData(v)); }
    void SetFloat(Int32 id, Float v) { SetData(id, GeData(v)); }
    void SetVector(Int32 id, const Vector& v) { SetData(id, GeData(v)); }
    void SetString(Int32 id, const String& v) { SetData(id, GeData(v)); }
    void SetVoid(Int32 id, void* v) { SetData(id, GeData(v)); }
    // A copy of v (later changes of v do not reach it).
    void SetContainer(Int32 id, const BaseContainer& v) { SetData(id, GeData(v)); }
    // v itself, taken over.
    void SetContainer(Int32 id, BaseContainer&& v) { SetData(id, GeData(std::move(v))); }
    // A copy of the sub-container, empty when the entry is none.
    BaseContainer GetContainer(Int32 id) const;
    const BaseContainer* GetContainerInstance(Int32 id) const
    {
        const GeData* d = GetDataPointer(id);
        return d ? d->GetContainer() : nullptr;
    }
    // Takes over mem, a block of count bytes from the host's allocator.
    void SetMemory(Int32 id, void* mem, Int64 count);
    // The bytes at id and their count; null (count 0) when the entry is none.
    const void* GetMemory(Int32 id, Int64& count) const
    {
        const GeData* d = GetDataPointer(id);
        if (d == nullptr || d->GetType() != DA_BYTEARRAY) {
            count = 0;
            return nullptr;
        }
        count = d->GetMemorySize();
        return d->GetMemoryData();
    }
    // A link to the node (none for null).
    void SetLink(Int32 id, C4DAtom* link);
    // The linked node when it lives in doc's tree and is an instance of
    // instance_of (0: any); else null.
    BaseList2D* GetLink(Int32 id, const BaseDocument* doc, Int32 instance_of = 0) const;

    friend bool operator==(const BaseContainer& a, const BaseContainer& b) = default;

private:
    // The index of id's entry, the count when there is none.
    std::size_t Find(Int32 id) const
    {
        if (m_ascending) {
            // Ids without gaps from the first on (a list's items) sit where
            // their distance from the first id says.
            if (!m_items.empty() && id >= m_items.front().first) {
                const std::size_t guess = static_cast<std::size_t>(static_cast<Int64>(id) - m_items.front().first);
                if (guess < m_items.size() && m_items[guess].first == id)
                    return guess;
            }
            const auto it = std::lower_bound(m_items.begin(), m_items.end(), id,
                                             [](const std::pair<Int32, GeData>& item, Int32 key) { return item.first < key; });
            return it != m_items.end() && it->first == id ? static_cast<std::size_t>(it - m_items.begin()) : m_items.size();
        }
        for (std::size_t i = 0; i < m_items.size(); i++)
            if (m_items[i].first == id)
                return i;
        return m_items.size();
    }

    Int32 m_id = 0;
    std::vector<std::pair<Int32, GeData>> m_items;
    // The ids of m_items ascend.
    bool m_ascending = true;
};

inline GeData::GeData(const BaseContainer& bc) : m_type(DA_CONTAINER), m_container(std::make_shared<const BaseContainer>(bc)) {}
inline GeData::GeData(BaseContainer&& bc) : m_type(DA_CONTAINER), m_container(std::make_shared<const BaseContainer>(std::move(bc))) {}

inline bool operator==(const GeData& a, const GeData& b)
{
    const bool containers = a.m_container == b.m_container ||
                            (a.m_container && b.m_container && *a.m_container == *b.m_container);
    return a.m_type == b.m_type && a.m_int == b.m_int && a.m_float == b.m_float && a.m_vector == b.m_vector &&
           a.m_string == b.m_string && a.m_void == b.m_void && a.m_size == b.m_size &&
           (a.m_bytes == b.m_bytes || (a.m_bytes && b.m_bytes && std::memcmp(a.m_bytes.get(), b.m_bytes.get(), static_cast<std::size_t>(a.m_size)) == 0)) &&
           a.m_link == b.m_link && containers;
}

inline BaseContainer BaseContainer::GetContainer(Int32 id) const
{
    const BaseContainer* bc = GetContainerInstance(id);
    return bc ? *bc : BaseContainer();
}

// One level of a description id.
struct DescLevel {
    Int32 id = 0;
    Int32 dtype = 0;
    Int32 creator = 0;

    constexpr DescLevel() = default;
    constexpr DescLevel(Int32 i, Int32 t = 0, Int32 c = 0) : id(i), dtype(t), creator(c) {}
};

// A parameter's id: its levels from the outermost.
class DescID {
public:
    DescID() = default;
    DescID(const DescLevel& level) : m_levels{level} {}
    DescID(const DescLevel& a, const DescLevel& b) : m_levels{a, b} {}

    Int32 GetDepth() const { return static_cast<Int32>(m_levels.size()); }
    // This id is other or lies inside it: other's levels start this one's
    // (by id). An empty other holds nothing.
    Bool IsPartOf(const DescID& other, Int32* pos = nullptr) const
    {
        if (other.GetDepth() == 0 || other.GetDepth() > GetDepth())
            return false;
        for (Int32 i = 0; i < other.GetDepth(); i++)
            if (m_levels[static_cast<std::size_t>(i)].id != other.m_levels[static_cast<std::size_t>(i)].id)
                return false;
        if (pos != nullptr)
            *pos = other.GetDepth();
        return true;
    }
    const DescLevel& operator[](Int32 i) const
    {
        static const DescLevel s_none;
        return i >= 0 && i < GetDepth() ? m_levels[static_cast<std::size_t>(i)] : s_none;
    }

private:
    std::vector<DescLevel> m_levels;
};

// The host's allocator, for the module's own blocks: null when refused.
// NewMem leaves the bytes as they come, for a block filled at once.
void* NewMem(Int64 size);
void* NewMemClear(Int64 size);
void DeleteMem(void* block);
