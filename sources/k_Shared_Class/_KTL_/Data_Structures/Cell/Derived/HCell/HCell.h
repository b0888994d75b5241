// HCell: the hierarchical cell, a Cell with a block of tags, an ordered list
// of owned children and a reference to its parent.
//
// Invariants:
// - The cell is published by its own master thisSM from construction on; every
//   slave reference to it shares that record and becomes empty when the cell
//   is destroyed (which empties them first of all).
// - The tag block of a class is its base class's block followed by its own
//   tags, each at a fixed index (TagsBlock.h builds blocks and accessors).
// - A child's parent is the cell holding it (ConnectAdd sets both sides); a
//   cell that is a tag's value has the tag as its parent and no children.
// - Marks climb: SetDirt marks the cell and its ancestors up to the first one
//   already marked, so a marked cell has marked ancestors. Refresh walks down
//   marked cells only, clearing the marks as it goes.
// - Only the owner deletes: the parent its children, the cell its tags, a tag
//   its value.
//
// Copy and comparison go tag by tag by position; children are neither copied
// nor compared (CloneHierarchy copies a whole tree). Import and Export are
// the cell stream of the tags (CellStream.cpp).
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/BTag.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Lang/Asrt.h"

class Index;
class Tag;
class ExTag;
class LegacyTag;
class TagPath;
class VirtualGate;
class GateKey;

class HCell : public Cell {
    CELL_HEAD_CLASS(HCell, Cell)

    // The number of tags of the class's block and the index of the block's tag
    // named name (-1: none); a class with tags redefines them.
    static constexpr int TAGS_BLOCK_COUNT = 0;
    static int TagIndexByNameInBlock(const char*) { return -1; }

    HCell();
    HCell(const HCell&) = delete;
    HCell& operator=(const HCell&) = delete;
    ~HCell() override;

    // Tags by position from a source of this class or a derived one.
    void Copy(const Cell& src) override;
    // Tag values by position, from a source of exactly this class.
    void CopyValue(const Cell& src) override;
    void SetDirt() override;
    // The cell and its tags with their values; children stay as they are.
    void SetDirtRecur() override;
    void Refresh() override;
    bool IsDirt() const override { return m_dirt; }
    // Final, as the master accessors below: every cell under HCell follows
    // the one master embedded here, and a slave set from an HCell then
    // reaches it without a virtual call.
    bool IsThisSM() const final { return true; }
    bool operator==(const Cell& other) const override;
    // The cell stream of the tags (CellStream.h); children are not part of it.
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;
    // Import whose tags stay only when keep(context), asked once the record
    // is read, answers true; else every tag is put back as it was before.
    bool ImportIf(MemBlockReader& reader, double version, bool (*keep)(void* context), void* context);
    // The size of the class's block before its latest tags came (the block
    // index of the first of them), or -1 for a block that never grew: a
    // stream of this version written before holds the records of the tags
    // below it, and the later tags keep their values.
    virtual int OlderTagsBlockCount() const { return -1; }
    // Whether the tag at index is kept by the cell's record alone: no panel
    // mirrors it into the host's container as hidden data.
    virtual bool IsRecordOnlyTag(int) const { return false; }
    // The values of those tags from src, of exactly this class: a copy made
    // from the host's container alone gets them here.
    void CopyRecordOnlyValues(const HCell& src);

    const SMaster<HCell>& ThisSM() const final { return thisSM; }
    SMaster<HCell>& ThisSMM() final { return thisSM; }
    const SMaster<HCell>* ThisSMP() const final { return &thisSM; }
    SMaster<HCell>* ThisSMMP() final { return &thisSM; }

    // Builds what is missing of the tag block; calling it again does nothing.
    virtual void AllocTags();
    // Every tag of the class and its bases to its default.
    virtual void SetDefault();
    // Creates legacy tag number index into holder; the base has none.
    virtual void AllocLegacyTag(int index, SObject<LegacyTag>& holder);
    // Append (or insert at position) and own child, growing a full array by
    // countplus; marks this cell. The child's parent is not set.
    virtual void ConnectChild(HCell* child, int countplus);
    virtual void ConnectChild(HCell* child, int position, int countplus);
    virtual bool IsChildValid(std::uint64_t key) const;
    virtual VirtualGate* Gate();
    virtual const ::GateKey& GateKey() const;
    // The number of the legacy tag standing for a stored record of that name
    // (and value key) in data of version, or -1.
    virtual int FindLegacyTag(const char* name, double version, double bound) const;
    virtual int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const;

    const Container<BTag>& Tags() const
    {
        ASRT(thisSM.IsObj());
        return m_tags;
    }
    Container<BTag>& TagsM()
    {
        ASRT(thisSM.IsObj());
        return m_tags;
    }
    // The first tag named str, or -1.
    int FindTagI(const char* str) const;
    // Resolves path from start: the cell holding the target tag and the
    // tag's index, -1 when the path ends at a cell. version is -1 for the
    // current layout, else the version of the data whose legacy tags take
    // part. False leaves cell and index as they were.
    static bool TagPathToTag(HCell& start, SSlave<HCell>& cell, Index& index, const TagPath& path, double version);

    bool IsRoot() const { return !m_parent.IsObj(); }
    bool IsParent() const { return m_parent.IsObj(); }
    const Cell& Parent() const
    {
        ASRT(m_parent.IsObj());
        return m_parent.Obj();
    }
    template <class T>
    T& ParentCastM()
    {
        ASRT(m_parent.IsObj());
        return m_parent.ObjCastM<T>();
    }

    int ChildCount() const { return m_child.Count(); }
    const HCell& Child(int index) const { return m_child.Get(index); }
    HCell& ChildM(int index) { return m_child.GetM(index); }
    template <class T>
    const T& ChildCast(int index) const
    {
        // The check names the child as the reports show it.
        const ChildIndexer m_child{this->m_child};
        ASRT(dynamic_cast<const T*>(&m_child[index]) != nullptr);
        return *dynamic_cast<const T*>(&m_child[index]);
    }

    // Adds child as the last child and becomes its parent; refuses a child
    // already held, this cell itself, a cell holding this one as its child and
    // a class IsChildValid refuses.
    void ConnectAdd(HCell* child);
    // Sets the parent of a cell that has none.
    void ConnectParent(const SSlave<Cell>& parent);
    // Gives up the parent reference; the parent's list is not touched.
    void DisconnectParent() { m_parent = nullptr; }
    // Takes child index out of the list, the following children moving up by
    // one; the caller owns it, and its parent reference stays.
    HCell* ExcludeChild(int index);
    // Sets the parent of a tag's value to that tag.
    void ConnectTagParent(Tag& tag);

    // Connects the tags of cell to the same-named option tags of options that
    // hold values of the same class.
    static void ConnectOpt(HCell& cell, HCell& options);

    // A deep copy of src and its descendants, owned by the caller. Synapser
    // connections of the copied tags that refer to cells of the source tree
    // refer to their copies instead.
    static HCell* CloneHierarchy(const HCell& src);

protected:
    // For tag blocks (TagsBlock.h): the value cell of a new tag, made by the
    // class's own Create.
    template <class T>
    static T* CreateTagValue()
    {
        Cell* cell = T::Create();
        ASRT("Cell not created! Missing Create() function?" && cell != nullptr);
        ASRT("Wrong cell created. Missing Create() function?" && cell->CellSKey() == T::CellSKeyStat());
        return static_cast<T*>(cell);
    }
    // Appends a new tag holding value (an HCell value gets the tag as parent).
    Tag* AddTag(const char* name, Cell* value);
    // Appends a new ExTag, linked to nothing yet.
    ExTag* AddExTag(const char* name);

private:
    struct ChildIndexer {
        const Container<HCell>& m_cont;
        const HCell& operator[](int index) const { return m_cont.Get(index); }
    };

    SMaster<HCell> thisSM;
    bool m_dirt;
    Container<BTag> m_tags;
    SSlave<Cell> m_parent;
    Container<HCell> m_child;
};
