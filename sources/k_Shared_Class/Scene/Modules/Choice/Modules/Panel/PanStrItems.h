// PanStrItems: the item labels a panel builder hands to an enum or combo
// factory, a short-lived list the builder deletes after the call. It keeps
// the pointers only (builders pass literals); the controls copy what they
// need. PanStrValItems adds one value cell per label, for enums whose cell
// holds the chosen item's value rather than its index; entry i belongs to
// label i.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/AngleCell.h"

class PanStrItems {
public:
    // count labels as C strings; count 0 or less: an empty list.
    explicit PanStrItems(std::int32_t count, ...);
    PanStrItems(const PanStrItems&) = delete;
    PanStrItems& operator=(const PanStrItems&) = delete;
    virtual ~PanStrItems() = default;

    // A new cell (the caller's) holding entry index's value; none here.
    virtual Cell* NewValueCell(std::int32_t index) const;
    // The class key of the value cells, 0 when there are none.
    virtual std::uint64_t ValueShortKey() const { return 0; }

    std::int32_t Count() const { return m_items.Count(); }
    const char* Item(std::int32_t index) const { return m_items.Get(index); }

    DynamicArray<const char*> m_items;

protected:
    PanStrItems() = default;
};

template <class T, class C>
class PanStrValItems : public PanStrItems {
public:
    // n/2 pairs of a C string and a T; at least one pair (an odd n drops the
    // last argument).
    explicit PanStrValItems(std::int32_t n, ...);

    Cell* NewValueCell(std::int32_t index) const override;
    std::uint64_t ValueShortKey() const override { return C::CellSKeyStat(); }

    Container<Cell> m_values;
};

extern template class PanStrValItems<double, AngleCell>;
