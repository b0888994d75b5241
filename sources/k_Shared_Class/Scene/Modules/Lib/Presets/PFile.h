// PFile: a parameter preset's reference to a library shape, by the folder
// inside the library type's folder, the file name with its extension and the
// library type (-1 when none was given). An HCell without tags that answers
// the class key and name of HCell; its cell record is that of a tagless
// HCell, without the names or the type.
//
// PFileContCell: a list of references that the cell stream carries; an
// entry may be null. Its record: an int32 count, then per entry a presence
// byte and, when present, the entry's own record. A refused import leaves
// the list as it was.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

class PFile : public HCell {
public:
    // Null names give the empty text.
    explicit PFile(const char* dir_name = nullptr, const char* file_name = nullptr, int lib_type = -1);
    ~PFile() override = default;

    // The two names and the type of src.
    void CopyRef(const PFile& src);
    bool IsSameRef(const PFile& other) const;

    DynamicString<char> m_dir_name;
    DynamicString<char> m_file_name;
    std::int32_t m_lib_type;
};

class PFileContCell : public Cell {
    CELL_HEAD_CLASS(PFileContCell, Cell)

    PFileContCell() = default;
    PFileContCell(const PFileContCell&) = delete;
    PFileContCell& operator=(const PFileContCell&) = delete;

    void Copy(const Cell& old) override;
    // A message of this class (or a derived one) replaces the entries by
    // copies of its own; others are ignored.
    SSlave<Cell> Processing(const Cell& msg) override;
    // The same class key and entries with the same type and names, pairwise;
    // neither side may hold a null entry.
    bool operator==(const Cell& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    // The entries become copies of files' (a null entry stays null).
    virtual void Replace(const Container<PFile>& files);

    Container<PFile> m_files;
};
