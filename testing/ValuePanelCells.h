// The value controls' fixture cells: a cell with a tag of every kind of value
// the panel's controls carry, its paths and the hidden control of a tag. ValuePanelFixture.h adds the
// panels bound to it; fuzz targets take these cells alone.
//
// BlobCell streams its bytes raw and reads every byte left (refusing a
// stream that starts with 0xEE, so that tests can show a refused read);
// NoBytesCell streams nothing. Both are of classes the hidden data control
// knows by no key, so they travel as cell stream chunks. BlobCell's buffer
// leaves new bytes uninitialised: a read overwrites every one of them, and
// zeroing 10 MiB first would weigh on the stream's benchmark.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>
#include <string>
#include <vector>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dHiddenDataControl.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ContVecCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/ContCell/DAV3DCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/AngleCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/PathCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"

namespace orbak_testing {

// Default-initialises instead of value-initialising, so resizing a byte
// vector does not zero what the caller fills next.
template <class T>
struct NoZeroAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = NoZeroAllocator<U>;
    };
    NoZeroAllocator() = default;
    template <class U>
    NoZeroAllocator(const NoZeroAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* at) noexcept
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

class BlobCell : public Cell {
public:
    using Bytes = std::vector<unsigned char, NoZeroAllocator<unsigned char>>;

    CELL_HEAD_IDENTITY(0x7e57c00000065001, CellKey::Cell, "PanelFixtureBlob")
    static Cell* Create() { return new BlobCell(); }

    void Copy(const Cell& old) override
    {
        Cell::Copy(old);
        m_bytes = static_cast<const BlobCell&>(old).m_bytes;
    }
    bool operator==(const Cell& other) const override
    {
        return other.CellSKey() == CellSKey() && static_cast<const BlobCell&>(other).m_bytes == m_bytes;
    }
    bool Export(MemBlockWriter& writer) const override
    {
        return m_bytes.empty() || writer.WriteNextRaw(m_bytes.data(), m_bytes.size());
    }
    bool Import(MemBlockReader& reader, double) override
    {
        Bytes bytes(reader.RemainingSize());
        if (!bytes.empty() && (!reader.ReadNextRaw(bytes.data(), bytes.size()) || bytes[0] == 0xEE))
            return false;
        m_bytes = std::move(bytes);
        return true;
    }

    Bytes m_bytes;
};

class NoBytesCell : public Cell {
    CELL_HEAD_IDENTITY(0x7e57c00000065002, CellKey::Cell, "PanelFixtureNoBytes")
    static Cell* Create() { return new NoBytesCell(); }

    bool Export(MemBlockWriter&) const override { return true; }
    bool Import(MemBlockReader&, double) override { return true; }
};

// A pair of another class than Vec2ICell's own.
class DerivedPairCell : public Vec2ICell {
    CELL_HEAD_IDENTITY(0x7e57c00000065003, CellKey::Vec2ICell, "PanelFixturePair")
    static Cell* Create() { return new DerivedPairCell(); }
};

// A tag whose value starts as its class makes it.
#define PANEL_FIXTURE_TAG_(n, prev, Name, T) TAG_ITEM_(n, prev, Name, T, (void)value, TAG_ITEM_PLAIN_) TAG_NO_DEFAULT_(Name)

class PanelFixtureObj : public HCell {
    CELL_HEAD_IDENTITY(0x7e57c00000065010, CellKey::HCell, "PanelFixtureObj")
    static Cell* Create() { return new PanelFixtureObj(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(96501, Base, On, BoolCell, false, false)
    TAG_VALUE(96502, 96501, Count, IntCell, 0, 0)
    TAG_VALUE(96503, 96502, Mode, ec_RailProfile, 1, 1)
    TAG_VALUE(96504, 96503, Ratio, DblCell, 0.0, 0.0)
    TAG_VALUE(96505, 96504, Width, DistCell, 0.0, 0.0)
    TAG_VALUE(96506, 96505, Turn, AngleCell, 0.0, 0.0)
    TAG_VALUE(96507, 96506, Label, StringCell, "", "")
    PANEL_FIXTURE_TAG_(96508, 96507, File, PathCell)
    PANEL_FIXTURE_TAG_(96509, 96508, Axis, RayDCell)
    PANEL_FIXTURE_TAG_(96510, 96509, Points, DAV3DCell)
    PANEL_FIXTURE_TAG_(96511, 96510, Weights, ContVec4DCell)
    PANEL_FIXTURE_TAG_(96512, 96511, Pair, Vec2ICell)
    PANEL_FIXTURE_TAG_(96513, 96512, Derived, DerivedPairCell)
    PANEL_FIXTURE_TAG_(96514, 96513, Blob, BlobCell)
    PANEL_FIXTURE_TAG_(96515, 96514, Nothing, NoBytesCell)
    TAG_EX(96516, 96515, Link)
    TAG_GROUP(96517, 96516, Pan, NumPanel)
    TAGS_BLOCK_END(96517)

    PanelFixtureObj() { AllocTags(); }

    // The tag of index as the hidden controls bind it.
    Tag& TagAt(int index) { return static_cast<Tag&>(TagsM().GetM(index)); }
};

// Enters the fixture's classes into the cell table, once; the table must be
// set up (the module started).
inline void RegisterValuePanelCells()
{
    static const bool once = [] {
        Register<BlobCell>();
        Register<NoBytesCell>();
        Register<DerivedPairCell>();
        Register<PanelFixtureObj>();
        return true;
    }();
    (void)once;
}

// The path from the fixture object to its tag of index, value class key and
// name, with its text as the hidden pass writes it.
inline TagPath FixturePath(int index, std::uint64_t value_key, const char* name)
{
    char text[160];
    std::snprintf(text, sizeof text, "PanelFixtureObj(%016llx)->%s(%016llx)",
                  static_cast<unsigned long long>(PanelFixtureObj::CellSKeyStat()), name,
                  static_cast<unsigned long long>(value_key));
    TagPath path(text);
    path.AddItem(PanelFixtureObj::CellSKeyStat(), index, value_key, name, 1);
    path.SetLastName(name);
    return path;
}

// The hidden data control among panel's children that is bound to the
// fixture object's tag of index; null when there is none.
inline C4dHiddenDataControl* HiddenControlOf(HCell& panel, PanelFixtureObj& obj, int index)
{
    const BTag* tag = &obj.TagsM().GetM(index);
    for (int i = 0; i < panel.ChildCount(); i++) {
        auto& control = static_cast<C4dHiddenDataControl&>(panel.ChildM(i));
        if (control.CellSKey() == CellKey::C4dHiddenDataControl && control.m_tag.ObjP() == tag)
            return &control;
    }
    return nullptr;
}

} // namespace orbak_testing
