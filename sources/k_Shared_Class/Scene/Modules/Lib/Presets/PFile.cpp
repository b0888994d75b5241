#include "Scene/Modules/Lib/Presets/PFile.h"

#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ContCellList.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/MemBlock.h"

PFile::PFile(const char* dir_name, const char* file_name, int lib_type) : m_lib_type(lib_type)
{
    m_dir_name.SetString(dir_name != nullptr ? dir_name : "");
    m_file_name.SetString(file_name != nullptr ? file_name : "");
}

void PFile::CopyRef(const PFile& src)
{
    m_dir_name.SetString(src.m_dir_name);
    m_file_name.SetString(src.m_file_name);
    m_lib_type = src.m_lib_type;
}

bool PFile::IsSameRef(const PFile& other) const
{
    return m_lib_type == other.m_lib_type && m_dir_name == other.m_dir_name && m_file_name == other.m_file_name;
}

void PFileContCell::Copy(const Cell& old)
{
    Cell::Copy(old);
    Replace(static_cast<const PFileContCell&>(old).m_files);
}

SSlave<Cell> PFileContCell::Processing(const Cell& msg)
{
    if (Cell::IsInherited(msg.CellSKey(), CellSKeyStat()))
        Replace(static_cast<const PFileContCell&>(msg).m_files);
    return SSlave<Cell>();
}

bool PFileContCell::operator==(const Cell& other) const
{
    if (other.CellSKey() != CellSKey())
        return false;
    const Container<PFile>& theirs = static_cast<const PFileContCell&>(other).m_files;
    if (theirs.Count() != m_files.Count())
        return false;
    for (int i = 0; i < m_files.Count(); i++)
        if (!m_files.Get(i).IsSameRef(theirs.Get(i)))
            return false;
    return true;
}

bool PFileContCell::Import(MemBlockReader& reader, double version)
{
    return ContCellList::ImportList(m_files, reader, [&](PFile& file) { return file.Import(reader, version); });
}

bool PFileContCell::Export(MemBlockWriter& writer) const
{
    return ContCellList::ExportList(m_files, writer, [&](const PFile& file) { return file.Export(writer); });
}

void PFileContCell::Replace(const Container<PFile>& files)
{
    Container<PFile> copies;
    ContCellList::Restart(copies, files.Count());
    for (int i = 0; i < files.Count(); i++) {
        const PFile* src = files.GetP(i);
        PFile* copy = nullptr;
        if (src != nullptr) {
            copy = new PFile();
            copy->CopyRef(*src);
        }
        ContCellList::Append(copies, copy);
    }
    ContCellList::TakeOver(m_files, copies);
}
