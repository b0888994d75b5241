// Tag: a named parameter of an HCell that owns one value cell.
//
// The value cell has no change mark of its own: the tag's flag bit 0 is the
// mark. SetDirt sets it, marks the owner (which climbs its ancestors) when it
// was clear, and on every call tells the cells connected to the tag's
// Synapser, unless the tag is an option tag (bit 1, f_DataItemFlag::options:
// the tag belongs to the option defaults, which tell no one). Refresh clears
// the mark; an option tag then takes the value of the object tag it focuses.
//
// The option connection: an object's tag and the same-named option tag of its
// class's defaults connect both ways through their Synapsers. A change of the
// object tag marks the option tag; refreshing the options copies the value of
// the focused object tag into its option tag; option changes reach no object.
//
// A link both ways (bit 2 on both tags): an object's own option tag and the
// tag of its tool that follows it (the tool's mode and the object's mode
// row). Each own change is dated, a change passed on by a connection is not;
// the option's own change marks the tool's tag too, and a refresh of either
// takes the other's value when that one changed last: the panel's write and
// the tool's change reach each other, the newer winning.
//
// Copy copies name, flags except bits 0 and 2, value and (when the source has
// any) the Synapser connections; CopyValue only the value. A value that is an
// HCell has the tag as its parent, so changes inside it reach the tag.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/BTag.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Lang/Asrt.h"

struct f_DataItemFlag {
    static constexpr std::uint32_t dirt = 1;
    static constexpr std::uint32_t options = 2;
    static constexpr std::uint32_t both_ways = 4;
};

// A tag's flag word, bits of f_DataItemFlag.
struct DataItemFlags {
    bool Is(std::uint32_t bits) const { return (m_bits & bits) != 0; }
    void Set(std::uint32_t bits) { m_bits |= bits; }
    void Clear(std::uint32_t bits) { m_bits &= ~bits; }

    std::uint32_t m_bits;
};

static_assert(sizeof(DataItemFlags) == 4);

class Tag : public BTag {
    CELL_HEAD_CLASS_ABSTRACT(Tag, BTag)

    // Takes value, which the tag then owns; flags 1 (changed, no option).
    Tag(const char* name, HCell* owner, Cell* value);
    ~Tag() override;

    void Copy(const Cell& src) override;
    void CopyValue(const Cell& src) override;
    void SetDirt() override;
    void SetDirtRecur() override;
    void Refresh() override;
    bool IsDirt() const override { return m_flags.Is(f_DataItemFlag::dirt); }
    bool operator==(const Cell& other) const override;
    bool IsTag() const override { return true; }

    bool IsData() const { return m_cell.IsObj(); }
    bool IsOpt() const { return m_flags.Is(f_DataItemFlag::options); }
    bool IsBothWays() const { return m_flags.Is(f_DataItemFlag::both_ways); }

    const Cell& Get() const
    {
        ASRT(IsData());
        return *m_cell;
    }
    // Every value is a Cell, so no class is checked. Does not mark the tag.
    Cell& GetM()
    {
        ASRT(IsData());
        return *m_cell;
    }

    template <class T>
    const T& CellT() const
    {
        ASRT(IsData());
        ASRT(Cell::IsInherited(m_cell->CellSKey(),T::CellSKeyStat()));
        return static_cast<const T&>(*m_cell);
    }
    // Does not mark the tag.
    template <class T>
    T& CellTM()
    {
        ASRT(IsData());
        ASRT(Cell::IsInherited(m_cell->CellSKey(),T::CellSKeyStat()));
        return static_cast<T&>(*m_cell);
    }
    template <class T>
    T& CellTDirt()
    {
        ASRT(IsData());
        ASRT(Cell::IsInherited(m_cell->CellSKey(),T::CellSKeyStat()));
        SetDirt();
        return static_cast<T&>(*m_cell);
    }
    // Only a self-mastered value (an HCell) can be followed.
    template <class T>
    SSlave<T> CellSLT()
    {
        ASRT(IsData());
        ASRT(Cell::IsInherited(m_cell->CellSKey(),T::CellSKeyStat()));
        return SSlave<T>(static_cast<T*>(&*m_cell));
    }

    // Exact classes: a class derived from IntCell is no IsInt, an AngleCell
    // no IsDbl. IsEnumI takes every EnumICell class.
    bool IsInt() const;
    bool IsIdx() const;
    bool IsDbl() const;
    bool IsEnumI() const;

    // The value of a DblCell or DistCell tag.
    double Dbl() const;
    double& DblM();
    double& DblDirt();

    // The index of an IdxCell tag.
    const Index& Idx() const;
    Index& IdxM();

    // The 32-bit value of an IntCell or EnumICell tag, after marking the tag.
    std::int32_t* IntValueM();

    // Marks this tag, and every tag inside an HCell value, as an option tag.
    void SetOptRecur();
    // Connects this tag with the option tag opt_tag both ways and takes the
    // option's value; an HCell value connects tag by tag.
    void ConnectOptRecur(Tag& opt_tag);
    // ConnectOptRecur to an option tag of the object that holds this tag's
    // cell, made a link both ways (above): a change of either reaches the
    // other, the later one winning.
    void ConnectBothWays(Tag& opt_tag);
    // On an option tag: follow tag's value from now on, when tag is connected.
    void FocusTag(Tag& tag);
    // On an option tag: stop following tag, when it does.
    void UnfocusTag(const Tag& tag);
    // Releases the focus links of this option tag and of the tags of its
    // group without taking over the focused tags' values.
    void DropFocusRecur();

    // One value record of the cell stream (CellStream.h): written from the
    // record size to the closing byte, read from the version text on.
    static bool ExportValue(const Tag& tag, MemBlockWriter& writer);
    static bool ImportValue(Tag& tag, MemBlockReader& reader);

protected:
    DataItemFlags m_flags;
    SObject<Cell> m_cell;
    SSlave<Cell> m_focus;
    // The date of the last own change, 0 before any.
    std::uint64_t m_changed_at = 0;

    template <class Fn>
    void ForEachInGroup(Fn fn);
    // The tag this option tag follows, when it is one of its value class.
    Tag* FocusedTagP();
    // On a tag linked both ways: the linked tag that changed later than
    // this one, or null.
    const Tag* NewerPartnerP() const;
    // The value of the tag this one follows, unmarked: a partner's that
    // changed later, or the focused tag's.
    void TakeFollowedValue();
    // The source's value copied in; a changed one taken from a tag of the
    // same object marks the hidden panel controls bound to this tag.
    void TakeValue(const Tag& source);
};
