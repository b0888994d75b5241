#include "Scene/Modules/Lib/Modules/Derived/DirFile/LibDir.h"

#include <cstring>

#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Lib/Modules/OldLibFile.h"
#include "system/WDIR.h"

namespace {

LibDir::FileMaker s_file_maker = nullptr;

LibItem* NewFileItem(std::int32_t lib_type, const char* name)
{
    return s_file_maker != nullptr ? s_file_maker(lib_type, name) : new LibItem(lib_type, name);
}

LibDir* NewDirItem(std::int32_t lib_type, const char* name)
{
    return new LibDir(lib_type, name);
}

// Walks the list and the records together, both in byte order: an item
// before the record's name is gone from disk, one after it means the record
// is new.
template <class Item, class Record, class Make>
void SyncList(Container<Item>& list, const Container<Record>& records, std::int32_t lib_type, Make make)
{
    int i = 0;
    for (;;) {
        if (i >= records.Count()) {
            while (list.Count() > i)
                DeleteItemInCont(list.m_array, list.m_count, list.Count() - 1);
            return;
        }
        const char* name = records.Get(i).name;
        if (i >= list.Count()) {
            list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, make(lib_type, name),
                                          records.Count() - i);
            i++;
            continue;
        }
        const int order = std::strcmp(list.Get(i).Name().String(), name);
        if (order == 0) {
            i++;
        } else if (order < 0) {
            DeleteItemInCont(list.m_array, list.m_count, i);
        } else {
            list.m_array = InsertItemToCont(list.m_array, list.m_count, list.m_count_mem, make(lib_type, name), i,
                                            records.Count() - i);
            i++;
        }
    }
}

bool IsNamed(const LibItem& item, const Path<char>& name)
{
    return std::strcmp(item.Name().String(), name.String()) == 0;
}

void ChooseFile(LibOpt& opt, const Container<LibItem>& files, int index)
{
    opt.m_file = const_cast<LibItem*>(files.GetP(index));
    opt.m_file_index = index;
}

void ReleaseFile(LibOpt& opt)
{
    opt.m_file_index = -1;
    opt.m_file.Release();
}

bool HasSubType(const LibItem& file, int sub_type, int sub_type2)
{
    const OldLibFile* shape = file.ShapeP();
    if (shape == nullptr)
        return false;
    const int type = shape->ShapeTypeIndex();
    return type != -1 && (type == sub_type || type == sub_type2);
}

} // namespace

LibDir::~LibDir()
{
    m_files.DeleteItems();
    m_dirs.DeleteItems();
}

void LibDir::SetFileMaker(FileMaker maker)
{
    s_file_maker = maker;
}

void LibDir::SyncDirs(const Container<WDIR>& records)
{
    SyncList(m_dirs, records, LType(), NewDirItem);
}

void LibDir::SyncFiles(const Container<WFILE>& records)
{
    SyncList(m_files, records, LType(), NewFileItem);
}

bool LibDir::PointDir(LibOpt& opt) const
{
    for (int k = 0; k < m_dirs.Count(); k++) {
        if (IsNamed(m_dirs.Get(k), opt.Dir().m_value)) {
            opt.m_dir = const_cast<LibDir*>(m_dirs.GetP(k));
            opt.m_dir_index = k;
            return true;
        }
    }
    opt.m_dir_index = -1;
    return false;
}

bool LibDir::PointFile(LibOpt& opt) const
{
    opt.m_file_index = -1;
    for (int k = 0; k < m_files.Count(); k++) {
        if (IsNamed(m_files.Get(k), opt.File().m_value)) {
            ChooseFile(opt, m_files, k);
            return true;
        }
    }
    opt.m_file.Release();
    return false;
}

bool LibDir::PointFileBySubType(LibOpt& opt, int sub_type, int sub_type2) const
{
    const bool any = sub_type == -1 && sub_type2 == -1;
    int first = -1;
    for (int k = 0; k < m_files.Count(); k++) {
        const LibItem& file = m_files.Get(k);
        if (!any && !HasSubType(file, sub_type, sub_type2))
            continue;
        if (IsNamed(file, opt.File().m_value)) {
            ChooseFile(opt, m_files, k);
            return true;
        }
        if (first < 0)
            first = k;
    }
    if (first < 0) {
        ReleaseFile(opt);
        return false;
    }
    ChooseFile(opt, m_files, first);
    opt.FileM().m_value.SetString(m_files.Get(first).Name());
    return true;
}

void LibDir::LoadShapes(const char* root, const LibOpt& opt)
{
    for (int k = 0; k < m_files.Count(); k++) {
        LibItem& file = m_files.GetM(k);
        if (file.ShapeP() == nullptr)
            file.LoadShape(root, opt.Dir().m_value.String(), file.Name().String());
    }
}
