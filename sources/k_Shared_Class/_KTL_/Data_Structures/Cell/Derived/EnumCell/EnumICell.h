// Enum cells: one choice out of a small numbered set, as the value cell of a
// tag. Each enumeration is a class of its own ("ec_" plus its name), so a tag
// holding one is typed by the enumeration's key.
//
// Every enum cell holds one int32 m_value: 0 to count - 1 is a value, -1
// (err) is unset and is what a cell built by key holds. Two kinds exist:
//   ENUM_I_CELL_CLASS(Cls, n)   derives from EnumICell: Get, the storage
//                               accessors and ValueCount (n)
//   ENUM_CELL_CLASS(Cls, n)     derives from Cell directly; code that knows
//                               the class reads m_value
//   ENUM_CELL_CLASS_ANY(Cls, n) the same, for enumerations whose readers take
//                               every value (so stored data may hold any)
// Stream bytes are the value as 4 little-endian bytes. Import refuses a value
// outside -1 to count - 1 and then leaves the cell as it was, since the
// value's readers assert that it lies in range. Copy takes the source's value
// after Cell's copy contract. The cell has no change mark: the tag holding it
// carries it.
//
// Next to each class stand its constants count and err, and the typed value
// Cls::Value: built from an int v >= -count it holds (v + count) mod count,
// so -1 names the last value; assigning an int to the cell goes through it.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Lang/Asrt.h"

// The 4 stream bytes of an enum value. Import answers false, with value
// unchanged, when fewer than 4 bytes remain or, for count > 0, when the
// value lies outside -1 to count - 1.
bool ExportEnumValue(MemBlockWriter& writer, std::int32_t value);
bool ImportEnumValue(MemBlockReader& reader, std::int32_t& value, std::int32_t count);

class EnumICell : public Cell {
    CELL_HEAD_CLASS_ABSTRACT(EnumICell, Cell)

    static constexpr std::int32_t err = -1;

    EnumICell() = default;
    explicit EnumICell(std::int32_t value) : m_value(value) {}

    // The source is an enum cell of this class.
    void Copy(const Cell& old) override;

    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;
    // An IntCell message, as older data stored some enumerations, or one of
    // the same class (a legacy tag's value carried to its new place), sets
    // the value when it lies in -1 to count - 1; any other leaves it.
    SSlave<Cell> Processing(const Cell& msg) override;

    virtual std::int32_t Get() const { return m_value; }
    virtual const std::int32_t& GetC() const { return m_value; }
    virtual std::int32_t& GetM() { return m_value; }
    virtual std::int32_t* GetP() { return &m_value; }
    virtual std::int32_t ValueCount() const = 0;

    std::int32_t m_value = err;
};

// The typed value and the constants of enumeration Cls with n values.
#define ENUM_CELL_VALUE_(Cls, n)                                              \
    static constexpr std::int32_t count = n;                                  \
    static constexpr std::int32_t err = -1;                                   \
    struct Value {                                                            \
        Value(int v)                                                          \
        {                                                                     \
            ASRT(v>=(-Cls::count));                                           \
            e = static_cast<std::int32_t>((std::int64_t{v} + count) % count); \
        }                                                                     \
        operator std::int32_t() const { return e; }                           \
        std::int32_t e;                                                       \
    };                                                                        \
    Cls& operator=(Value v)                                                   \
    {                                                                         \
        m_value = v;                                                          \
        return *this;                                                         \
    }

// Further arguments are members of the class (named values).
#define ENUM_I_CELL_CLASS(Cls, n, ...)                             \
    class Cls : public EnumICell {                                 \
        CELL_HEAD_CLASS(Cls, EnumICell)                            \
        ENUM_CELL_VALUE_(Cls, n)                                   \
        Cls() = default;                                           \
        explicit Cls(std::int32_t value) : EnumICell(value) {}     \
        std::int32_t ValueCount() const override { return count; } \
        __VA_ARGS__                                                \
    }

// range_count is the count Import checks against; 0 takes every value.
#define ENUM_CELL_CLASS_(Cls, n, range_count)                     \
    class Cls : public Cell {                                     \
        CELL_HEAD_CLASS(Cls, Cell)                                \
        ENUM_CELL_VALUE_(Cls, n)                                  \
        Cls() = default;                                          \
        explicit Cls(std::int32_t value) : m_value(value) {}      \
        void Copy(const Cell& old) override                       \
        {                                                         \
            Cell::Copy(old);                                      \
            m_value = static_cast<const Cls&>(old).m_value;       \
        }                                                         \
        bool Import(MemBlockReader& reader, double) override      \
        {                                                         \
            return ImportEnumValue(reader, m_value, range_count); \
        }                                                         \
        bool Export(MemBlockWriter& writer) const override        \
        {                                                         \
            return ExportEnumValue(writer, m_value);              \
        }                                                         \
        std::int32_t m_value = err;                               \
    }

#define ENUM_CELL_CLASS(Cls, n) ENUM_CELL_CLASS_(Cls, n, n)
#define ENUM_CELL_CLASS_ANY(Cls, n) ENUM_CELL_CLASS_(Cls, n, 0)
