#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"

#include <cstring>

#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"

ArcTool::ArcTool()
{
    AllocTags();
    // Every arc tool starts from the size last drawn; a tool made without
    // an option tree (a reader, a test) follows none.
    if (g_opt.IsObj())
        SizeTagM().ConnectOptRecur(g_opt.ObjM().ArcSizeTagM());
}

ArcTool::~ArcTool()
{
    SObject<CsHnd>* const slots[] = {&m_hnd_end_back,   &m_hnd_end_front, &m_hnd_start_front, &m_hnd_start_back,
                                     &m_hnd_mid,        &m_hnd_end,       &m_hnd_start,       &m_hnd_centre};
    for (SObject<CsHnd>* slot : slots)
        slot->ResetObj();
}

namespace {

struct LegacyRow {
    const char* name;
    std::uint64_t value_key;
    double last_version;
};

// By legacy index; the first is the base's.
const LegacyRow kLegacyRows[] = {
    {"But2d", CellKey::IntCell, CsTool::kBut2dLastVersion},
    {"Radius", CellKey::DistCell, ArcTool::kSizeLastVersion},
    {"Angle", CellKey::DblCell, ArcTool::kSizeLastVersion},
    {"Spiral", CellKey::IntCell, ArcTool::kSizeLastVersion},
    {"RadiusEnd", CellKey::DblCell, ArcTool::kSizeLastVersion},
};

int FindLegacyRow(const char* name, const std::uint64_t* value_key, double version, double bound)
{
    int found = -1;
    double best = bound;
    for (int i = 4; i >= 0; i--) {
        const LegacyRow& row = kLegacyRows[i];
        if (std::strcmp(name, row.name) != 0 || (value_key != nullptr && *value_key != row.value_key))
            continue;
        const double d = row.last_version - version;
        if (d >= 0 && d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

} // namespace

void ArcTool::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index == 0) {
        CsTool::AllocLegacyTag(index, holder);
        return;
    }
    if (index < 1 || index > 4)
        return;
    ASRT(holder.IsEmpty());
    const LegacyRow& row = kLegacyRows[index];
    Cell* value = nullptr;
    switch (index) {
    case 1:
        value = HCell::CreateTagValue<DistCell>();
        break;
    case 3:
        value = HCell::CreateTagValue<IntCell>();
        break;
    default:
        value = HCell::CreateTagValue<DblCell>();
        break;
    }
    LegacyTag* tag = new LegacyTag(row.name, this, value, kSizeLastVersion, kSizeTargetVersion);
    TagPath& path = tag->TagPathM();
    path.AddItem(ArcTool::CellSKeyStat(), TAGS_BLOCK_INDEX_1151, 0, "Size", 1);
    path.AddItem(0, ArcToolSize::TagIndexByNameInBlock(row.name), 0, row.name, 1);
    path.SetLastName(row.name);
    path.SetText("ArcTool", ArcTool::CellSKeyStat(), "Size", 0, row.name, 0);
    path.SetByName(true);
    holder.MoveObj(tag);
}

int ArcTool::FindLegacyTag(const char* name, double version, double bound) const
{
    return FindLegacyRow(name, nullptr, version, bound);
}

int ArcTool::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return FindLegacyRow(name, &value_key, version, bound);
}

int ArcTool::TagIndexByName(const char* name)
{
    return TagIndexByNameInBlock(name);
}

void ArcTool::ConnectMode(Tag& tag, bool with_buttons)
{
    ModeTagM().ConnectOptRecur(tag);
    if (!with_buttons)
        return;
    const char* const texts[] = {"3pnt", "tan", "angle"};
    for (int choice = 0; choice < 3; choice++)
        (void)AddTagBut(1, choice + 1, 0, 3, choice, texts[choice], &ModeTagM());
}

const Hnd& ArcTool::BaseHnd() const
{
    ASRT(m_hnd_centre.IsObj());
    return m_hnd_centre.Obj();
}

void ArcTool::Reset()
{
    FreeHnds();
    CsTool::Reset();
}

void ArcTool::FreeHnds()
{
    SObject<CsHnd>* const slots[] = {&m_hnd_centre,     &m_hnd_start,       &m_hnd_end,       &m_hnd_mid,
                                     &m_hnd_start_back, &m_hnd_start_front, &m_hnd_end_front, &m_hnd_end_back};
    for (SObject<CsHnd>* slot : slots)
        slot->ResetObj();
    DropDeadHnds();
}

CsHnd& ArcTool::MakeHnd(SObject<CsHnd>& slot, std::int32_t id, std::int32_t flags)
{
    CSys<double> cs;
    (void)ToolCs(cs);
    CsHnd& hnd = slot.MoveObjM(new CsHnd(cs.m_o, *this, flags, id));
    hnd.SetPosAndStart(cs.m_o);
    m_hnd.AddNew(16) = &hnd;
    return hnd;
}
