// The cell table as the started module holds it, compared with the class
// lists entry by entry: which classes are in it, what their Create makes,
// which parent each names, and that each class made by key reads back what
// it writes.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/CellTesting.h"
#include "testing/ClipboardWnd.h"
#include "testing/HostModule.h"

namespace CoreStartUp_test {

namespace {

using orbak_testing::Bytes;

struct NamedKey {
    const char* name;
    std::uint64_t key;
};

#define CORE_START_UP_ENTRY_(name, key) {#name, key},
const NamedKey kListed[] = {CELL_CLASS_LIST(CORE_START_UP_ENTRY_)};
const NamedKey kAncestryOnly[] = {CELL_UNREGISTERED_CLASS_LIST(CORE_START_UP_ENTRY_)};
#undef CORE_START_UP_ENTRY_

// The classes that keep a base's Create, by the base whose cell it builds.
const std::map<std::string, std::uint64_t> kInheritedCreate = {
    {"BTool", CellKey::HCell},       {"C4dPlatfChoiceToolHCell", CellKey::HCell}, {"ChainHPick", CellKey::HCell},
    {"Choice", CellKey::HCell},      {"CsTool", CellKey::HCell},                  {"DragTool", CellKey::HCell},
    {"EdgZone", CellKey::HCell},     {"EditTool", CellKey::HCell},                {"HPick", CellKey::HCell},
    {"LibDir", CellKey::HCell},      {"LibFile", CellKey::HCell},                 {"LibItem", CellKey::HCell},
    {"PosHPick", CellKey::HCell},    {"ProfileHPick", CellKey::HCell},            {"ProfileZone", CellKey::HCell},
    {"RoundZone", CellKey::HCell},   {"SegValZone", CellKey::HCell},              {"SegZone", CellKey::HCell},
    {"Zone", CellKey::HCell},        {"ChainUcsConstr", CellKey::Cell},           {"Constr", CellKey::Cell},
    {"CornUcsConstr", CellKey::Cell}, {"PivConstr", CellKey::Cell},               {"Opt", CellKey::GCell},
    {"Scene", CellKey::GCell},
};

// The abstract classes: their Create answers nothing.
const std::set<std::string> kAbstract = {
    "Arg",           "ArrayCloneObj",        "BMaterial",         "BTag",
    "BoolObj",       "C4dControl",           "ClassContCell",     "CloneObj",
    "Cmd",           "CutUtil",              "DocObj",            "EnumICell",
    "ExTag",         "FlagsCell",            "GObj",              "GateKey",
    "LegacyTag",     "LibView",              "LineCloneObj",      "NumPanelControl",
    "PanBoolControl", "PanBtnControl",       "PanComboControl",   "PanDblControl",
    "PanEnumControl", "PanGroupControl",     "PanGxControl",      "PanHGroupControl",
    "PanHiddenDataControl", "PanIntControl", "PanIntVec2Control", "PanLibViewControl",
    "PanSeparatorControl", "PanStaticTextControl", "PanStringControl", "PointCloneObj",
    "RadialCloneObj", "ScnCmd",              "Stair",             "SurfaceCloneObj",
    "Tag",           "UVUtil",               "Util",              "VirtualGate",
};

// Parents stated with the classes: the framework's, the gates', the
// toolkit's boxes and the panel controls that pass over the host layer.
const std::map<std::string, std::uint64_t> kStatedParent = {
    {"Cell", 0},
    {"HCell", CellKey::Cell},
    {"BTag", CellKey::Cell},
    {"Tag", CellKey::BTag},
    {"ExTag", CellKey::BTag},
    {"LegacyTag", CellKey::Tag},
    {"GCell", CellKey::HCell},
    {"EnumICell", CellKey::Cell},
    {"FlagsCell", CellKey::Cell},
    {"ClassContCell", CellKey::Cell},
    {"BoolCell", CellKey::Cell},
    {"IntCell", CellKey::Cell},
    {"U64Cell", CellKey::Cell},
    {"FloatCell", CellKey::Cell},
    {"DblCell", CellKey::Cell},
    {"StringCell", CellKey::Cell},
    {"AngleCell", CellKey::DblCell},
    {"DistCell", CellKey::DblCell},
    {"IntParamCell", CellKey::IntCell},
    {"FltParamCell", CellKey::FloatCell},
    {"DblParamCell", CellKey::DblCell},
    {"FltBox2", CellKey::Cell},
    {"PathCell", CellKey::Cell},
    {"IdxCell", CellKey::Cell},
    {"TagPathCell", CellKey::Cell},
    {"StringContCell", CellKey::ClassContCell},
    {"Vec2ICell", CellKey::Cell},
    {"Vec2FCell", CellKey::Cell},
    {"Vec2DCell", CellKey::Cell},
    {"Vec3DCell", CellKey::Cell},
    {"Vec4DCell", CellKey::Cell},
    {"Vec3DIoCell", CellKey::HCell},
    {"RayDCell", CellKey::Cell},
    {"CSysDCell", CellKey::Cell},
    {"ContVec2FCell", CellKey::Cell},
    {"ContVec2DCell", CellKey::Cell},
    {"ContVec3DCell", CellKey::Cell},
    {"ContVec4DCell", CellKey::Cell},
    {"DAV3DCell", CellKey::Cell},
    {"XXF", CellKey::Cell},
    {"XXD", CellKey::Cell},
    {"HCell_AddChild_Act", CellKey::HCell},
    {"HCell_Replace_Act", CellKey::HCell},
    {"VirtualGate", CellKey::Cell},
    {"GateKey", CellKey::Cell},
    {"HddGate", CellKey::VirtualGate},
    {"HddGateKey", CellKey::GateKey},
    {"ClipboardGate", CellKey::VirtualGate},
    {"ClipboardGateKey", CellKey::GateKey},
    {"DragDropGate", CellKey::VirtualGate},
    {"DragDropGateKey", CellKey::GateKey},
    {"VirtualGate_Get_GateMode_Msg", CellKey::Cell},
    {"Arg", CellKey::Cell},
    {"UiBox", CellKey::HCell},
    {"UiScrollView", CellKey::UiBox},
    {"DocObjData", CellKey::HCell},
    {"GObj", CellKey::Choice},
    {"PanBoolControl", CellKey::NumPanelControl},
    {"PanBtnControl", CellKey::NumPanelControl},
    {"PanComboControl", CellKey::NumPanelControl},
    {"PanDblControl", CellKey::NumPanelControl},
    {"PanEnumControl", CellKey::NumPanelControl},
    {"PanGroupControl", CellKey::NumPanelControl},
    {"PanGxControl", CellKey::NumPanelControl},
    {"PanHGroupControl", CellKey::NumPanelControl},
    {"PanHiddenDataControl", CellKey::NumPanelControl},
    {"PanIntControl", CellKey::NumPanelControl},
    {"PanIntVec2Control", CellKey::NumPanelControl},
    {"PanLibViewControl", CellKey::NumPanelControl},
    {"PanSeparatorControl", CellKey::NumPanelControl},
    {"PanStaticTextControl", CellKey::NumPanelControl},
    {"PanStringControl", CellKey::NumPanelControl},
};

const s_CellDesc* Desc(std::uint64_t key)
{
    const CellClassRecord* rec = s_cell_table.FindP(CellTableKey{key});
    return rec != nullptr ? &rec->m_second : nullptr;
}

// A record its class entered: one with a Create (even one that answers
// nothing). Ancestry-only records have none.
bool IsRegistered(const s_CellDesc* desc)
{
    return desc != nullptr && desc->m_create != nullptr;
}

// WndGx's Create hands a new key to the toolkit's window factory, which
// only the toolkit's own start builds windows through.
bool IsBuiltOnlyInPlace(std::uint64_t key)
{
    return key == CellKey::WndGx;
}

// The started module, and the window that the clipboard gate finds its
// clipboard through (the host's, which the stand-in does not enter).
class StartedTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(orbak_testing::Module().start, 1);
        m_wnd = new orbak_testing::ClipboardWnd();
        ASSERT_TRUE(orbak_testing::EnterClipboardWnd(m_wnd));
    }
    void TearDown() override
    {
        orbak_testing::LeaveClipboardWnd(*m_wnd);
        delete m_wnd;
    }

    orbak_testing::ClipboardWnd* m_wnd = nullptr;
};

struct Counts {
    int registered;
    int ancestry_only;
    // Ancestry-only records of listed classes, which start-up adds for the
    // plug-in entries whose classes are not registered.
    int entries_without_class;
    int buckets;
    bool operator==(const Counts&) const = default;
};

void PrintTo(const Counts& c, std::ostream* os)
{
    *os << "{" << c.registered << ", " << c.ancestry_only << ", " << c.entries_without_class << ", " << c.buckets << "}";
}

// A new cell of key when the key's Create builds one of that very class.
std::unique_ptr<Cell> CreateOwn(std::uint64_t key)
{
    const CellClassRecord* rec = s_cell_table.FindP(CellTableKey{key});
    if (rec == nullptr || rec->m_second.m_create == nullptr)
        return nullptr;
    std::unique_ptr<Cell> cell(rec->m_second.m_create());
    if (cell != nullptr && cell->CellSKey() != key)
        cell.reset();
    return cell;
}

// Moves value away from its default: a flipped switch, an integer + 1, a
// real + 0.5, the text "x", an enumeration's last value. Answers whether
// value is one of those kinds.
bool ChangeValue(Cell& value)
{
    const std::uint64_t key = value.CellSKey();
    if (Cell::IsInherited(key, CellKey::BoolCell))
        static_cast<BoolCell&>(value).m_value = !static_cast<BoolCell&>(value).m_value;
    else if (Cell::IsInherited(key, CellKey::IntCell))
        static_cast<IntCell&>(value).m_value += 1;
    else if (Cell::IsInherited(key, CellKey::DblCell))
        static_cast<DblCell&>(value).m_value += 0.5;
    else if (Cell::IsInherited(key, CellKey::FloatCell))
        static_cast<FloatCell&>(value).m_value += 0.5f;
    else if (Cell::IsInherited(key, CellKey::StringCell))
        static_cast<StringCell&>(value).m_value.SetString("x");
    else if (Cell::IsInherited(key, CellKey::EnumICell))
        static_cast<EnumICell&>(value).GetM() = static_cast<EnumICell&>(value).ValueCount() - 1;
    else
        return false;
    return true;
}

// Changes every value tag of cell and of the groups below it; answers how
// many it changed.
int ChangeEveryValueTag(HCell& cell)
{
    int changed = 0;
    for (int i = 0; i < cell.Tags().Count(); i++) {
        BTag& btag = cell.TagsM().GetM(i);
        if (!btag.IsTag())
            continue;
        Tag& tag = static_cast<Tag&>(btag);
        if (!tag.IsData())
            continue;
        Cell& value = tag.GetM();
        if (auto* tagged = dynamic_cast<HCell*>(&value))
            changed += ChangeEveryValueTag(*tagged);
        else
            changed += ChangeValue(value);
    }
    return changed;
}

// Links to other cells' tags (a tool's, a control's) have no equality of
// their own.
bool HasLinks(const Cell& cell)
{
    const auto* tagged = dynamic_cast<const HCell*>(&cell);
    if (tagged == nullptr)
        return false;
    const HCell& h = *tagged;
    for (int i = 0; i < h.Tags().Count(); i++) {
        const BTag& btag = h.Tags().Get(i);
        if (btag.IsExTag())
            return true;
        if (btag.IsTag() && static_cast<const Tag&>(btag).IsData() && HasLinks(static_cast<const Tag&>(btag).Get()))
            return true;
    }
    return false;
}

// sent's stream read by a fresh cell of its key at the current version.
void ExpectRoundTrip(const Cell& sent, const char* name)
{
    const Bytes bytes = orbak_testing::Exported(sent, 1u << 20);
    std::unique_ptr<Cell> back = CreateOwn(sent.CellSKey());
    ASSERT_NE(back, nullptr) << name;
    ASSERT_TRUE(orbak_testing::ImportFromBlocks(*back, bytes, 1u << 20, kCellStreamVersion)) << name;
    EXPECT_EQ(orbak_testing::Exported(*back, 1u << 20), bytes) << name;
    if (!HasLinks(sent)) {
        EXPECT_TRUE(*back == sent) << name;
    }
}

} // namespace

TEST_F(StartedTable, HoldsTheLists)
{
    Counts counts{0, 0, 0, s_cell_table.m_array.Count()};
    for (const NamedKey& c : kListed) {
        const s_CellDesc* desc = Desc(c.key);
        counts.registered += IsRegistered(desc);
        counts.entries_without_class += desc != nullptr && !IsRegistered(desc);
    }
    for (const NamedKey& c : kAncestryOnly) {
        const s_CellDesc* desc = Desc(c.key);
        ASSERT_NE(desc, nullptr) << c.name;
        EXPECT_EQ(desc->m_create, nullptr) << c.name;
        counts.ancestry_only++;
    }
    EXPECT_EQ(counts, (Counts{470, 5, 0, 1024}));
}

TEST_F(StartedTable, EveryClassCreatesWhatItsKindGives)
{
    for (const NamedKey& c : kListed) {
        const s_CellDesc* desc = Desc(c.key);
        if (!IsRegistered(desc))
            continue;
        SCOPED_TRACE(c.name);
        if (IsBuiltOnlyInPlace(c.key))
            continue;
        const auto inherited = kInheritedCreate.find(c.name);
        if (kAbstract.count(c.name) != 0) {
            EXPECT_EQ(std::unique_ptr<Cell>(desc->m_create()), nullptr);
            EXPECT_EQ(std::unique_ptr<Cell>(Cell::Create(c.key)), nullptr);
        } else if (inherited != kInheritedCreate.end()) {
            const std::unique_ptr<Cell> cell(desc->m_create());
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->CellSKey(), inherited->second);
        } else {
            const std::unique_ptr<Cell> cell(Cell::Create(c.key));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->CellSKey(), c.key);
            EXPECT_EQ(std::string(cell->CellName()), c.name);
            EXPECT_EQ(cell->ParentSKey(), desc->m_parent_skey());
        }
    }
}

// Each parent chain ends at Cell within six levels, over registered classes
// only (the ancestry-only ones are leaves); the stated parents hold.
TEST_F(StartedTable, ParentChainsReachCell)
{
    for (const NamedKey& c : kListed) {
        const s_CellDesc* desc = Desc(c.key);
        if (!IsRegistered(desc))
            continue;
        SCOPED_TRACE(c.name);
        const auto stated = kStatedParent.find(c.name);
        if (stated != kStatedParent.end()) {
            EXPECT_EQ(desc->m_parent_skey(), stated->second);
        }
        int levels = 1;
        for (std::uint64_t p = desc->m_parent_skey(); p != 0; p = Desc(p)->m_parent_skey()) {
            ASSERT_TRUE(IsRegistered(Desc(p))) << std::hex << p;
            levels++;
        }
        EXPECT_LE(levels, 6);
        EXPECT_TRUE(Cell::IsInherited(c.key, CellKey::Cell));
    }
    EXPECT_FALSE(Cell::IsInherited(CellKey::PanIntControl, CellKey::C4dControl));
    EXPECT_TRUE(Cell::IsInherited(CellKey::C4dIntControl, CellKey::NumPanelControl));
}

// At its defaults and with every value tag changed, each class that its key
// creates goes through its stream into a fresh cell of its key, read at the
// current version: the same bytes back, and an equal cell.
TEST_F(StartedTable, EveryCreatedClassReadsBackWhatItWrote)
{
    int classes = 0, changed_classes = 0;
    for (const NamedKey& c : kListed) {
        std::unique_ptr<Cell> cell = IsBuiltOnlyInPlace(c.key) ? nullptr : CreateOwn(c.key);
        if (cell == nullptr)
            continue;
        classes++;
        ExpectRoundTrip(*cell, c.name);
        const Bytes defaults = orbak_testing::Exported(*cell, 1u << 20);
        if (auto* tagged = dynamic_cast<HCell*>(cell.get())) {
            if (ChangeEveryValueTag(*tagged) == 0)
                continue;
        } else if (!ChangeValue(*cell)) {
            continue;
        }
        changed_classes++;
        // A changed value that the stream leaves out would pass unseen.
        EXPECT_NE(orbak_testing::Exported(*cell, 1u << 20), defaults) << c.name;
        ExpectRoundTrip(*cell, c.name);
    }
    EXPECT_GT(classes, 300);
    EXPECT_GT(changed_classes, 200);
}

} // namespace CoreStartUp_test
