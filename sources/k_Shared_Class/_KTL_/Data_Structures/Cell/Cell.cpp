#include "_KTL_/Data_Structures/Cell/Cell.h"

#include "_KTL_/Lang/Asrt.h"

Cell::~Cell() = default;

// A source may carry more than the target (a derived class), never less.
void Cell::Copy(const Cell& old)
{
    ASRT(IsInherited(old.CellSKey(),CellSKey()));
}

void Cell::CopyValue(const Cell& old)
{
    Copy(old);
}

void Cell::SetDirt() {}

void Cell::SetDirtRecur() {}

void Cell::Refresh() {}

SSlave<Cell> Cell::Processing(const Cell&)
{
    return SSlave<Cell>();
}

std::uint64_t Cell::ParentSKey() const
{
    return ParentSKeyStat();
}

const char* Cell::CellName() const
{
    return CellNameStat();
}

bool Cell::IsDirt() const
{
    return false;
}

bool Cell::IsThisSM() const
{
    return false;
}

bool Cell::IsPopup() const
{
    return false;
}

bool Cell::operator==(const Cell& other) const
{
    return CellSKey() == other.CellSKey();
}

bool Cell::Import(MemBlockReader&, double)
{
    return true;
}

bool Cell::Export(MemBlockWriter&) const
{
    return true;
}

const SSlaveBase& Cell::ThisSM() const
{
    AsrtInvalidRef();
}

SSlaveBase& Cell::ThisSMM()
{
    AsrtInvalidRef();
}

const SSlaveBase* Cell::ThisSMP() const
{
    AsrtInvalidRef();
}

SSlaveBase* Cell::ThisSMMP()
{
    AsrtInvalidRef();
}

bool Cell::PresetName(DynamicString<char>&) const
{
    return false;
}

const PopupCellManager& Cell::PopupManager() const
{
    AsrtInvalidRef();
}

PopupCellManager& Cell::PopupManagerM()
{
    AsrtInvalidRef();
}

