// TagPath: the address of a tag, or of a cell, inside a structure of cells,
// independent of any instance. It starts at a class and steps through named
// tags whose values are HCells (option groups) down to the target tag;
// HCell::TagPathToTag resolves it from a given cell.
//
// Each item (s_TagPathItem) is one step: the class in which the step's tag
// lives (for the first item the class the path starts at), the tag's index in
// that class's block when it is known in advance (-1 for a step resolved by
// name), the class of the tag's value (0 when not given) and the tag's name, a
// constant text of the program that the item does not own: "" stands for the
// cell itself, "PARENT" for one level up. The by-name flag makes resolution
// go by the names instead of the indices. A slot may be empty (a null item),
// which only a stream can bring in; resolution stops there with false.
//
// The text names the path for display and for the parameter map; SetText
// builds it and nothing parses it:
//   GObj(e5c5a9c57e4526ba)->UV(9024a2d9309f72af)->Active(df95f7aa8d070204)
// the start class's name and key, then each tag's name with its value's key.
//
// Equality compares the item counts, the last names and, item by item, the
// tag indices, the value keys and the cell keys, two cell keys matching when
// one class is or derives from the other; texts, flags and item names are not
// compared. An empty slot matches only an empty slot.
//
// Stream form, little-endian: the text (DynamicString::Export), the item
// count (int32), then per slot a presence byte (1, or 0 for an empty slot)
// and, for an item, its cell key (8 bytes), tag index (int32) and value key
// (8 bytes). Names, the last name and the flag are not streamed: an imported
// path keeps its last name and flag, and its items have empty names. Import
// refuses a short stream, a bad count and an index below -2, leaving the
// path as it was.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Lang/MemBlock.h"

struct s_TagPathItem {
    // Its three streamed fields; for Container's stream of the slots.
    bool Export(MemBlockWriter& writer) const;
    bool Import(MemBlockReader& reader);

    std::uint64_t m_cell_key = 0;
    Index m_tag_index;
    std::uint64_t m_value_key = 0;
    const char* m_tag_name = "";
};

class TagPath : public Container<s_TagPathItem> {
public:
    TagPath() = default;
    // No items; the text is copied.
    explicit TagPath(const char* text) : m_text(text) {}
    TagPath(const TagPath& src) = default;
    TagPath& operator=(const TagPath& src)
    {
        Copy(src);
        return *this;
    }
    ~TagPath() override = default;

    // Appends one step; a full item array grows by countplus slots.
    s_TagPathItem& AddItem(std::uint64_t cell_key, int tag_index, std::uint64_t value_key, const char* tag_name,
                           int countplus);

    bool IsByName() const { return m_by_name; }
    void SetByName(bool by_name) { m_by_name = by_name; }
    // Never null: a path without a target tag answers "".
    const char* LastName() const { return m_last_name; }
    void SetLastName(const char* name) { m_last_name = name != nullptr ? name : ""; }
    const DynamicString<char>& Text() const { return m_text; }

    // The text of up to five levels, each a name with its key: the first
    // name and key, then "->" and each further level that has a name. A
    // missing first name leaves the text starting with the first key.
    void SetText(const char* name0, std::uint64_t key0, const char* name1 = nullptr, std::uint64_t key1 = 0,
                 const char* name2 = nullptr, std::uint64_t key2 = 0, const char* name3 = nullptr,
                 std::uint64_t key3 = 0, const char* name4 = nullptr, std::uint64_t key4 = 0);

    // Items (each a new copy sharing the name), flag, last name and text.
    void Copy(const TagPath& src);

    bool operator==(const TagPath& other) const;

    bool Export(MemBlockWriter& writer) const;
    // Items and text; false, with the path unchanged, on a short stream, a
    // negative count, one the stream cannot hold, or an index below -2.
    bool Import(MemBlockReader& reader);

private:
    bool m_by_name = false;
    const char* m_last_name = "";
    DynamicString<char> m_text;
};
