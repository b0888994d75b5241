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
//       TAG_VALUE(1202, 1201, Sides, IntCell, 8, 8)
//       TAG_GROUP(1203, 1202, Snap, SnapOpt)
//       TAGS_BLOCK_END(1203)
//       CircOpt() { AllocTags(); SetDefault(); }
//       void SetDefault() override { HCell::SetDefault(); RadiusDefault(); SidesDefault(); SnapDefault(); }
//   };
//
// TAGS_BLOCK(Base) opens the block after the tags of Base. Each item names
// its number, the item it follows (Base for the first), the tag's name, the
// class of its value cell and, for TAG_VALUE, the value the block creates
// the tag with and the default. TAG_GROUP holds an HCell (an option group):
// it is built by its class's Create, and its default is its own SetDefault.
// TAGS_BLOCK_END(last) closes the block and defines AllocTags, which runs
// the chain unless the last tag exists; so a block declared after the wrong
// base stops at its first initialiser. Values with commas go in parentheses.
//
// The class gets TAGS_BLOCK_COUNT, its block's size with the base's tags, and
// per item n with name X and value class T:
//   TAGS_BLOCK_INDEX_<n>   the tag's index in the block
//   m_tag<n>               the tag, once created
//   MoveToDataItems<n>()   creates the tag, after the items before it when
//                          they are missing; asserts that the block holds
//                          exactly the tags before it
//   XTag(), XTagM()        the tag, read-only and for modification
//   X(), XM()              the value cell as T; XM does not mark the tag
//   XDirt()                marks the tag changed, answers the value for writing
//   XDefault()             sets the default and marks the tag changed
// Every accessor asserts that the block was built. Values are set through
// TagItemSet: T::Set where the class has it, else assignment (enum cells).
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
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

#define TAGS_BLOCK(Base)                                                \
    static constexpr int TAGS_BLOCK_INDEX_Base = Base::TAGS_BLOCK_COUNT - 1; \
    void MoveToDataItemsBase() { Base::AllocTags(); }

#define TAGS_BLOCK_END(last)                                            \
    [[maybe_unused]] static constexpr int TAGS_BLOCK_COUNT = TAGS_BLOCK_INDEX_##last + 1; \
    void AllocTags() override                                           \
    {                                                                   \
        if (m_tag##last == nullptr)                                     \
            MoveToDataItems##last();                                    \
    }

// The part every item shares; init runs on the new value cell `value`.
#define TAG_ITEM_(n, prev, Name, T, init)                                                         \
    static constexpr int TAGS_BLOCK_INDEX_##n = TAGS_BLOCK_INDEX_##prev + 1;                       \
    Tag* m_tag##n = nullptr;                                                                       \
    void MoveToDataItems##n()                                                                      \
    {                                                                                              \
        if (HCell::Tags().Count() < TAGS_BLOCK_INDEX_##n)                                          \
            MoveToDataItems##prev();                                                               \
        ASRT("Invalid data index, is parent class correct?" && HCell::Tags().Count()==TAGS_BLOCK_INDEX_##n); \
        T* value = HCell::CreateTagValue<T>();                                                     \
        init;                                                                                      \
        m_tag##n = HCell::AddTag(#Name, value);                                                    \
    }                                                                                              \
    const Tag& Name##Tag() const                                                                   \
    {                                                                                              \
        ASRT("AllocTags() was not called!" && TAGS_BLOCK_INDEX_##n < Tags().Count());              \
        return *m_tag##n;                                                                          \
    }                                                                                              \
    Tag& Name##TagM()                                                                              \
    {                                                                                              \
        ASRT("AllocTags() was not called!" && TAGS_BLOCK_INDEX_##n < Tags().Count());              \
        return *m_tag##n;                                                                          \
    }                                                                                              \
    const T& Name() const { return Name##Tag().CellT<T>(); }                                       \
    T& Name##M() { return Name##TagM().CellTM<T>(); }                                              \
    T& Name##Dirt() { return Name##TagM().CellTDirt<T>(); }

#define TAG_VALUE(n, prev, Name, T, initial, deflt)     \
    TAG_ITEM_(n, prev, Name, T, TagItemSet(*value, initial)) \
    void Name##Default() { TagItemSet(Name##Dirt(), deflt); }

#define TAG_GROUP(n, prev, Name, T)       \
    TAG_ITEM_(n, prev, Name, T, (void)value) \
    void Name##Default() { Name##Dirt().SetDefault(); }
