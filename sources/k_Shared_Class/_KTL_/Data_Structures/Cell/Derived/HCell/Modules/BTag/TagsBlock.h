// Tag blocks: how an HCell class declares its tags and gets their accessors.
//
// Every tag has an item number n, unique in the system, and a fixed index in
// its class's block, TAGS_BLOCK_INDEX_<n>: the base class's tags come first,
// then the class's own in declaration order. A class writes, in its body:
//
//   class CircOpt : public HCell {
//       CELL_HEAD_CLASS(CircOpt, HCell)
//       TAGS_BLOCK(HCell)
//       TAG_VALUE(1201, Base, Radius, DblCell, 1.0, 0.5)
//       TAG_VALUE_NO_DEFAULT(1202, 1201, Sides, IntCell, 8)
//       TAG_GROUP_OPT(1203, 1202, Snap, SnapOpt)
//       TAGS_BLOCK_END(1203)
//       CircOpt() { AllocTags(); }
//   };
//
// TAGS_BLOCK(Base) opens the block after the tags of Base. Each item names
// its number, the item it follows (Base for the first), the tag's name, the
// class of its value cell and, for a value, the value the block creates the
// tag with and the default. The forms:
//   TAG_VALUE             a value with a default
//   TAG_VALUE_NO_DEFAULT  a value whose default step checks the cell's class
//                         and writes and marks nothing
//   TAG_VALUE_MADE_NO_DEFAULT  the same, its cell made by an expression
//                         instead of the class's Create
//   TAG_GROUP             an HCell (an option group), built by its class's
//                         Create; its default step is the group's own
//                         SetDefault and marks the tag only as far as the
//                         group's steps mark the group's tags (a group's mark
//                         climbs to the tag holding it)
//   TAG_GROUP_OVERRIDE    a group whose XM() overrides the base class's
//                         virtual of that name (a Choice's PanM)
//   TAG_VALUE_OPT, TAG_GROUP_OPT, TAG_VALUE_NO_DEFAULT_OPT,
//   TAG_VALUE_MADE_NO_DEFAULT_OPT  the same, flagged as option tag (with every
//                         tag of a group, Tag::SetOptRecur) as soon as made
//   TAG_EX                an ExTag, a link to a tag elsewhere; no value, no
//                         default
//   TAG_EX_AS             the same under accessors of another name
// TAGS_BLOCK_END(last) closes the block and defines AllocTags, which runs
// the chain unless the last tag exists (so a block declared after the wrong
// base stops at its first initialiser), and SetDefault, which runs the
// default steps from the last tag to the first, then the base's SetDefault.
// Values with commas go in parentheses.
//
// The class gets TAGS_BLOCK_COUNT, its block's size with the base's tags,
// TagIndexByNameInBlock(name), the index of the block's tag of that name
// (exact byte comparison, last tag first) or -1, and per item n with name X
// and value class T:
//   TAGS_BLOCK_INDEX_<n>   the tag's index in the block
//   m_tag<n>               the tag, once created
//   MoveToDataItems<n>()   creates the tag, after the items before it when
//                          they are missing; asserts that the block holds
//                          exactly the tags before it
//   XTag(), XTagM()        the tag, read-only and for modification
//   X(), XM()              the value cell as T; XM does not mark the tag
//   XDirt()                marks the tag changed, answers the value for writing
//   XDirtSynap()           tells the cells following the tag (its Synapser,
//                          made on first use) of a change without marking
//                          the tag; answers the value for writing
//   XRefr()                the tag's Refresh, which clears its mark
//   XDefault()             the default step
// Every accessor asserts that the block was built. Values are set through
// TagItemSet: T::Set where the class has it, else assignment (enum cells).
#pragma once

#include <cstring>

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Lang/Asrt.h"

template <class T, class V>
void TagItemSet(T& cell, const V& value)
{
    if constexpr (requires { cell.Set(value); })
        cell.Set(value);
    else
        cell = value;
}

#define TAGS_BLOCK(Base)                                                     \
    static constexpr int TAGS_BLOCK_INDEX_Base = Base::TAGS_BLOCK_COUNT - 1; \
    void MoveToDataItemsBase() { Base::AllocTags(); }                        \
    void DefaultStepsFromBase() { Base::SetDefault(); }                      \
    static int TagIndexByNameFromBase(const char* name) { return Base::TagIndexByNameInBlock(name); }

#define TAGS_BLOCK_END(last)                                                                  \
    [[maybe_unused]] static constexpr int TAGS_BLOCK_COUNT = TAGS_BLOCK_INDEX_##last + 1;     \
    void AllocTags() override                                                                 \
    {                                                                                         \
        if (m_tag##last == nullptr)                                                           \
            MoveToDataItems##last();                                                          \
    }                                                                                         \
    void SetDefault() override { DefaultStepsFrom##last(); }                                  \
    static int TagIndexByNameInBlock(const char* name) { return TagIndexByNameFrom##last(name); }

// What every item has: its index, its place in the chains of making, of
// the default steps and of the name lookup, and the block check.
#define TAG_ITEM_CHAINS_(n, prev, Name)                                                          \
    static constexpr int TAGS_BLOCK_INDEX_##n = TAGS_BLOCK_INDEX_##prev + 1;                     \
    void DefaultStepsFrom##n()                                                                   \
    {                                                                                            \
        Name##Default();                                                                         \
        DefaultStepsFrom##prev();                                                                \
    }                                                                                            \
    static int TagIndexByNameFrom##n(const char* name)                                           \
    {                                                                                            \
        return std::strcmp(name, #Name) == 0 ? TAGS_BLOCK_INDEX_##n : TagIndexByNameFrom##prev(name); \
    }

#define TAG_ITEM_MAKE_PREV_(n, prev)                   \
    if (HCell::Tags().Count() < TAGS_BLOCK_INDEX_##n)  \
        MoveToDataItems##prev();                       \
    ASRT("Invalid data index, is parent class correct?" && HCell::Tags().Count()==TAGS_BLOCK_INDEX_##n);

// A tag with a value cell; init runs on the new cell `value`, made on the
// new tag `tag`; mq qualifies the XM() accessor; make gives the new cell.
#define TAG_ITEM_(n, prev, Name, T, init, made) TAG_ITEM_Q_(n, prev, Name, T, init, made, )
#define TAG_ITEM_Q_(n, prev, Name, T, init, made, mq) \
    TAG_ITEM_MADE_Q_(n, prev, Name, T, HCell::CreateTagValue<T>(), init, made, mq)
#define TAG_ITEM_MADE_Q_(n, prev, Name, T, make, init, made, mq)                               \
    TAG_ITEM_CHAINS_(n, prev, Name)                                                            \
    Tag* m_tag##n = nullptr;                                                                   \
    void MoveToDataItems##n()                                                                  \
    {                                                                                          \
        TAG_ITEM_MAKE_PREV_(n, prev)                                                           \
        T* value = make;                                                                       \
        init;                                                                                  \
        Tag* tag = HCell::AddTag(#Name, value);                                                \
        m_tag##n = tag;                                                                        \
        made;                                                                                  \
    }                                                                                          \
    const Tag& Name##Tag() const                                                               \
    {                                                                                          \
        ASRT("AllocTags() was not called!" && TAGS_BLOCK_INDEX_##n < Tags().Count());          \
        return *m_tag##n;                                                                      \
    }                                                                                          \
    Tag& Name##TagM()                                                                          \
    {                                                                                          \
        ASRT("AllocTags() was not called!" && TAGS_BLOCK_INDEX_##n < Tags().Count());          \
        return *m_tag##n;                                                                      \
    }                                                                                          \
    const T& Name() const { return Name##Tag().CellT<T>(); }                                   \
    T& Name##M() mq { return Name##TagM().CellTM<T>(); }                                       \
    T& Name##Dirt() { return Name##TagM().CellTDirt<T>(); }                                    \
    T& Name##DirtSynap()                                                                       \
    {                                                                                          \
        Tag& tag = Name##TagM();                                                               \
        tag.SynapserM().SetDirtConnectedCells();                                               \
        return tag.CellTM<T>();                                                                \
    }                                                                                          \
    void Name##Refr() { Name##TagM().Refresh(); }

#define TAG_ITEM_PLAIN_ (void)tag
#define TAG_ITEM_OPTION_ tag->SetOptRecur()

// Writes the default, then marks the tag (which tells its followers).
#define TAG_VALUE_DEFAULT_(Name, deflt) \
    void Name##Default()                \
    {                                   \
        TagItemSet(Name##M(), deflt);   \
        Name##TagM().SetDirt();         \
    }

// The step still checks the block and the cell's class.
#define TAG_NO_DEFAULT_(Name) \
    void Name##Default() { (void)Name##M(); }

#define TAG_GROUP_DEFAULT_(Name) \
    void Name##Default() { Name##M().SetDefault(); }

#define TAG_VALUE(n, prev, Name, T, initial, deflt)                                 \
    TAG_ITEM_(n, prev, Name, T, TagItemSet(*value, initial), TAG_ITEM_PLAIN_)       \
    TAG_VALUE_DEFAULT_(Name, deflt)

#define TAG_VALUE_OPT(n, prev, Name, T, initial, deflt)                             \
    TAG_ITEM_(n, prev, Name, T, TagItemSet(*value, initial), TAG_ITEM_OPTION_)      \
    TAG_VALUE_DEFAULT_(Name, deflt)

#define TAG_VALUE_NO_DEFAULT(n, prev, Name, T, initial)                             \
    TAG_ITEM_(n, prev, Name, T, TagItemSet(*value, initial), TAG_ITEM_PLAIN_)       \
    TAG_NO_DEFAULT_(Name)

// A value without default whose cell comes from make, an expression giving
// a new T (a class the cell table cannot create, such as the host's form of
// an abstract cell).
#define TAG_VALUE_MADE_NO_DEFAULT(n, prev, Name, T, make)                           \
    TAG_ITEM_MADE_Q_(n, prev, Name, T, make, (void)value, TAG_ITEM_PLAIN_, )        \
    TAG_NO_DEFAULT_(Name)

#define TAG_VALUE_NO_DEFAULT_OPT(n, prev, Name, T, initial)                         \
    TAG_ITEM_(n, prev, Name, T, TagItemSet(*value, initial), TAG_ITEM_OPTION_)      \
    TAG_NO_DEFAULT_(Name)

#define TAG_VALUE_MADE_NO_DEFAULT_OPT(n, prev, Name, T, make)                       \
    TAG_ITEM_MADE_Q_(n, prev, Name, T, make, (void)value, TAG_ITEM_OPTION_, )       \
    TAG_NO_DEFAULT_(Name)

#define TAG_GROUP(n, prev, Name, T)                                 \
    TAG_ITEM_(n, prev, Name, T, (void)value, TAG_ITEM_PLAIN_)       \
    TAG_GROUP_DEFAULT_(Name)

// A group whose XM() is the override of a base class's virtual XM().
#define TAG_GROUP_OVERRIDE(n, prev, Name, T)                                 \
    TAG_ITEM_Q_(n, prev, Name, T, (void)value, TAG_ITEM_PLAIN_, override)    \
    TAG_GROUP_DEFAULT_(Name)

#define TAG_GROUP_OPT(n, prev, Name, T)                             \
    TAG_ITEM_(n, prev, Name, T, (void)value, TAG_ITEM_OPTION_)      \
    TAG_GROUP_DEFAULT_(Name)

#define TAG_EX(n, prev, Name) TAG_EX_AS(n, prev, Name, Name##Tag)

// An ExTag whose accessors are Acc() and Acc##M(), where the class's
// Name##Tag names something else.
#define TAG_EX_AS(n, prev, Name, Acc)                                                          \
    TAG_ITEM_CHAINS_(n, prev, Name)                                                            \
    ExTag* m_tag##n = nullptr;                                                                 \
    void MoveToDataItems##n()                                                                  \
    {                                                                                          \
        TAG_ITEM_MAKE_PREV_(n, prev)                                                           \
        m_tag##n = HCell::AddExTag(#Name);                                                     \
    }                                                                                          \
    const ExTag& Acc() const                                                                   \
    {                                                                                          \
        ASRT("AllocTags() was not called!" && TAGS_BLOCK_INDEX_##n < Tags().Count());          \
        return *m_tag##n;                                                                      \
    }                                                                                          \
    ExTag& Acc##M()                                                                            \
    {                                                                                          \
        ASRT("AllocTags() was not called!" && TAGS_BLOCK_INDEX_##n < Tags().Count());          \
        return *m_tag##n;                                                                      \
    }                                                                                          \
    void Name##Default() {}
