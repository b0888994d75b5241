// Cell: the root of every data class. A cell is known by its class key, not
// by its C++ type: each class answers its key, its parent class's key and its
// registered name, and the cell table (CellTable.h) creates cells from keys
// and answers ancestry by walking parent keys.
//
// Cell holds no data; it fixes the virtual operations every cell has, in
// their order, with defaults that do nothing, answer false or true, or stop
// where the operation needs a feature the cell lacks (its own master, a
// preset pop-up). Copying requires the source's class to be the target's or
// to derive from it.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

class MemBlockReader;
class MemBlockWriter;
class PopupCellManager;
template <class T>
class DynamicString;

// Class heads. Every cell class opens its body with one of them; each leaves
// the access at public and declares:
//   CellSKeyStat(), ParentSKeyStat(), CellNameStat()  static, constexpr
//   CellSKey(), ParentSKey(), CellName()              the same, virtual
// and, depending on the form, the static Create() that the cell table
// registers for the class:
//   CELL_HEAD_CLASS(Cls, Base)            Create builds a default Cls
//   CELL_HEAD_CLASS_ABSTRACT(Cls, Base)   Create answers nothing
//   CELL_HEAD_CLASS_NO_CREATE(Cls, Base)  declares none: the class keeps its
//                                         base's Create or writes its own
// Cls must be a name of CellClassList.h, whose constant is the key; Base is
// the class whose key is the parent key, the direct base as a rule.
// CELL_HEAD_IDENTITY(key, parent key, name) is the general form behind them,
// for classes registered under another name (one per template instance).
#define CELL_HEAD_IDENTITY(key_value, parent_key_value, name_text)               \
public:                                                                          \
    static constexpr std::uint64_t CellSKeyStat() { return key_value; }          \
    static constexpr std::uint64_t ParentSKeyStat() { return parent_key_value; } \
    static constexpr const char* CellNameStat() { return name_text; }            \
    std::uint64_t ParentSKey() const override { return ParentSKeyStat(); }       \
    std::uint64_t CellSKey() const override { return CellSKeyStat(); }           \
    const char* CellName() const override { return CellNameStat(); }

#define CELL_HEAD_CLASS_NO_CREATE(Cls, Base) CELL_HEAD_IDENTITY(CellKey::Cls, Base::CellSKeyStat(), #Cls)

#define CELL_HEAD_CLASS(Cls, Base)        \
    CELL_HEAD_CLASS_NO_CREATE(Cls, Base) \
    static Cell* Create() { return new Cls(); }

#define CELL_HEAD_CLASS_ABSTRACT(Cls, Base) \
    CELL_HEAD_CLASS_NO_CREATE(Cls, Base)   \
    static Cell* Create() { return nullptr; }

class Cell {
public:
    Cell() = default;
    Cell(const Cell&) = default;
    Cell& operator=(const Cell&) = default;

    virtual ~Cell();

    // Checks the copy contract; Cell has nothing to copy.
    virtual void Copy(const Cell& old);
    // The value only; without a value of its own beside its content, Copy.
    virtual void CopyValue(const Cell& old);

    virtual void SetDirt();
    virtual void SetDirtRecur();
    virtual void Refresh();

    // Answers a result cell for a message whose key the cell handles, an
    // empty reference otherwise.
    virtual SSlave<Cell> Processing(const Cell& msg);

    virtual std::uint64_t ParentSKey() const;
    // Inline, as in every class head, so that a check of a new cell's key
    // folds away where the class is known.
    virtual std::uint64_t CellSKey() const { return CellSKeyStat(); }
    virtual const char* CellName() const;

    virtual bool IsDirt() const;
    virtual bool IsThisSM() const;
    virtual bool IsPopup() const;

    // Same class key; classes with content compare it in addition.
    virtual bool operator==(const Cell& other) const;

    // The cell's own bytes inside a cell stream; false when they cannot be
    // read or written.
    virtual bool Import(MemBlockReader& reader, double version);
    virtual bool Export(MemBlockWriter& writer) const;

    // The embedded master of a self-mastered cell; a plain cell has none.
    virtual const SSlaveBase& ThisSM() const;
    virtual SSlaveBase& ThisSMM();
    virtual const SSlaveBase* ThisSMP() const;
    virtual SSlaveBase* ThisSMMP();

    // Appends the name a new preset of the current value would take.
    virtual bool PresetName(DynamicString<char>& name) const;
    virtual const PopupCellManager& PopupManager() const;
    virtual PopupCellManager& PopupManagerM();

    static constexpr std::uint64_t CellSKeyStat() { return CellKey::Cell; }
    static constexpr std::uint64_t ParentSKeyStat() { return 0; }
    static constexpr const char* CellNameStat() { return "Cell"; }
    static Cell* Create() { return new Cell(); }

    // Through the cell table (CellTable.cpp). Create(key) serves keys the
    // code names and stops on a key that cannot give its own class; keys read
    // from stored data go through CreateFromStream, which never stops.
    static Cell* Create(std::uint64_t key);
    static Cell* CreateFromStream(std::uint64_t key);
    // A key equal to the base answers here, before any call; key 0 names no
    // class.
    static bool IsInherited(std::uint64_t key, std::uint64_t base)
    {
        if (key == base)
            return key != 0;
        return IsInherited(key, base, ByTable{});
    }

    bool IsInherited(std::uint64_t base) const { return IsInherited(CellSKey(), base); }
    template <class T>
    bool IsInherited() const
    {
        return IsInherited(CellSKey(), T::CellSKeyStat());
    }

private:
    // Two different keys: the walk up key's ancestry in the cell table. Of
    // the same name, as the assertion on a missing class reports it.
    struct ByTable {};
    static bool IsInherited(std::uint64_t key, std::uint64_t base, ByTable);
};
