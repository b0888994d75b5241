#include "C4D/PlatfC4d/C4dShapeLibrary.h"

#include <cstring>

#include "_KTL_/Data_Structures/Cell/CellTable.h"

namespace {

// A remembered index modulo the list, never negative: it lands inside the
// list.
int IndexModulo(int index, int count)
{
    const int r = index % count;
    return r < 0 ? r + count : r;
}

template <class R>
void FillNames(Container<DynamicString<char>>& names, const Container<R>& records)
{
    names.DeleteItems();
    for (int i = 0; i < records.Count(); i++)
        names.m_array = MoveItemToCont(names.m_array, names.m_count, names.m_count_mem,
                                       new DynamicString<char>(records.Get(i).name), 8);
}

} // namespace

void C4dShapeLibrary::Refresh()
{
    MutexLock lock(m_mutex);
    // "ExLibType" follows a cell held elsewhere: any value picks a row, as
    // the row selection does; without rows there is only the base refresh.
    if (m_rows.Count() == 0) {
        BShapeLibrary::Refresh();
        return;
    }
    const int value = IsExLibType() ? ExLibType().m_value : 0;
    const int chosen_i = (value > 0 ? value : 0) % m_rows.Count();
    st_LIB_OPTIONS& chosen = *m_rows.Get(chosen_i);
    bool type_changed = false;
    bool changed = false;
    if (m_row == nullptr || m_row->lib_type != chosen.lib_type || m_row->primitive != chosen.primitive) {
        // The rescan resets a folder index outside the list: the remembered
        // one is read first.
        const int remembered_dir = chosen.dir_index;
        SetLibType_LOCK(chosen_i, true);
        if (m_lib_dirs.Count() > 0)
            DirIndexDirt().m_value = IndexModulo(remembered_dir, m_lib_dirs.Count());
        else
            DirIndexTagM().SetDirt();
        if (m_lib_dir_files.Count() > 0) {
            chosen.file_index = IndexModulo(chosen.file_index, m_lib_dir_files.Count());
            FileIndexDirt().m_value = chosen.file_index;
        } else {
            FileIndexTagM().SetDirt();
        }
        type_changed = true;
        changed = true;
    }
    bool rebuild = false;
    if (m_lib_dirs.Count() > 0 && m_lib_dir_files.Count() > 0) {
        st_LIB_OPTIONS& row = *m_row;
        if (type_changed || DirIndex().m_value != IndexModulo(row.dir_index, m_lib_dirs.Count())) {
            SetDirIndex_LOCK(DirIndex().m_value);
            FileIndexTagM().SetDirt();
            changed = true;
        }
        if (FileIndex().m_value < 0 || FileIndex().m_value >= m_lib_dir_files.Count())
            FileIndexDirt().m_value = 0;
        bool same_file = false;
        if (!type_changed && m_lib_dir_files.Count() > 0) {
            row.file_index = IndexModulo(row.file_index, m_lib_dir_files.Count());
            same_file = row.file_index == FileIndex().m_value;
        }
        if (!same_file) {
            // A folder chosen through "DirIndex" that lies outside the list,
            // or one without files, names no record: nothing to look up.
            const int d = DirIndex().m_value;
            const int f = FileIndex().m_value;
            if (d >= 0 && d < m_lib_dirs.Count() && f < m_lib_dir_files.Count()) {
                // The look-up rescans: the names are copied first.
                char folder[sizeof(WDIR::name)];
                char file[sizeof(WFILE::name)];
                std::strcpy(folder, m_lib_dirs.Get(d).name);
                std::strcpy(file, m_lib_dir_files.Get(f).name);
                FindShape_LOCK(chosen.lib_type, folder, file);
            }
            rebuild = true;
        }
    }
    if (rebuild || changed || FileNames().m_value.Count() != m_lib_dir_files.Count() ||
        DirNames().m_value.Count() != m_lib_dirs.Count()) {
        FillNames(DirNamesDirt().m_value, m_lib_dirs);
        FillNames(FileNamesDirt().m_value, m_lib_dir_files);
    }
    BShapeLibrary::Refresh();
}

void RegisterC4dShapeLibraryCells(DynamicArray<CellRegistration>& classes)
{
    classes.AddItemToArray(CellClass<C4dShapeLibrary>(), 8);
}
