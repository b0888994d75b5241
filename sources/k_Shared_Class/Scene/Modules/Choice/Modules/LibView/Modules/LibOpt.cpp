#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"

#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ContCellList.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/MemBlock.h"

LibOpt::LibOpt(const ec_LibType& type, const char* folder, const char* file)
{
    AllocTags();
    LTypeM().Copy(type);
    DirM().m_value.SetString(folder);
    FileM().m_value.SetString(file);
}

void LibOpt::CopyValues(const LibOpt& src)
{
    LTypeM().Copy(src.LType());
    DirM().Copy(src.Dir());
    FileM().Copy(src.File());
    m_dir_index = src.m_dir_index;
    m_file_index = src.m_file_index;
    m_lib = src.m_lib;
    m_dir = src.m_dir;
    m_file = src.m_file;
}

void LibOpt::ReleaseLinks()
{
    m_dir_index = -1;
    m_file_index = -1;
    m_lib.Release();
    m_dir.Release();
    m_file.Release();
}

void LibOptContCell::Copy(const Cell& old)
{
    Cell::Copy(old);
    SetItems(static_cast<const LibOptContCell&>(old).m_opts);
}

SSlave<Cell> LibOptContCell::Processing(const Cell& msg)
{
    if (Cell::IsInherited(msg.CellSKey(), CellSKeyStat()))
        SetItems(static_cast<const LibOptContCell&>(msg).m_opts);
    return SSlave<Cell>();
}

bool LibOptContCell::operator==(const Cell& other) const
{
    if (other.CellSKey() != CellSKey())
        return false;
    const Container<LibOpt>& theirs = static_cast<const LibOptContCell&>(other).m_opts;
    if (theirs.Count() != m_opts.Count())
        return false;
    for (int i = 0; i < m_opts.Count(); i++)
        // Through Cell, whose comparison the entries answer.
        if (!(static_cast<const Cell&>(m_opts.Get(i)) == theirs.Get(i)))
            return false;
    return true;
}

bool LibOptContCell::Import(MemBlockReader& reader, double version)
{
    return ContCellList::ImportList(m_opts, reader, [&](LibOpt& opt) { return opt.Import(reader, version); });
}

bool LibOptContCell::Export(MemBlockWriter& writer) const
{
    return ContCellList::ExportList(m_opts, writer, [&](const LibOpt& opt) { return opt.Export(writer); });
}

const char* LibOptContCell::ItemName(int index) const
{
    return m_opts.Get(index).File().m_value.String();
}

LibOpt& LibOptContCell::AddNew(int countplus)
{
    ASRT("countplus>0" && countplus > 0);
    return m_opts.AddNew(countplus);
}

void LibOptContCell::DeleteAt(int index)
{
    ASRT(index >= 0 && index < m_opts.Count());
    delete m_opts.m_array[index];
    for (int i = index + 1; i < m_opts.m_count; i++)
        m_opts.m_array[i - 1] = m_opts.m_array[i];
    m_opts.m_count--;
}

void LibOptContCell::SetItems(const Container<LibOpt>& opts)
{
    Container<LibOpt> copies;
    CloneEntries(copies, opts);
    ContCellList::TakeOver(m_opts, copies);
}

void LibOptContCell::CloneEntries(Container<LibOpt>& copies, const Container<LibOpt>& src)
{
    ContCellList::Restart(copies, src.Count());
    for (int i = 0; i < src.Count(); i++) {
        const LibOpt* entry = src.GetP(i);
        LibOpt* copy = nullptr;
        if (entry != nullptr) {
            copy = new LibOpt();
            copy->CopyValues(*entry);
        }
        ContCellList::Append(copies, copy);
    }
}
