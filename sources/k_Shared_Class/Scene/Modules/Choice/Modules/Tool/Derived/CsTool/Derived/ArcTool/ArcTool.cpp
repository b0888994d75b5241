#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"

#include <cfloat>
#include <iterator>

#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolParts.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"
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

using CsToolParts::LegacyRow;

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
    return CsToolParts::FindLegacyRow(kLegacyRows, int(std::size(kLegacyRows)), name, value_key, version, bound);
}

// A path from the tool to its tag name, or through "Size" to the size's.
TagPath ArcPath(const char* name, std::uint64_t value_key, bool in_size)
{
    const int index = ArcTool::TagIndexByName(in_size ? "Size" : name);
    ASRT("Invalid first tag name!" && index != -1);
    TagPath path;
    path.AddItem(CellKey::ArcTool, index, in_size ? CellKey::ArcToolSize : value_key, in_size ? "Size" : name, 2);
    if (in_size) {
        path.AddItem(CellKey::ArcToolSize, ArcToolSize::TagIndexByNameInBlock(name), value_key, name, 2);
        path.SetText("ArcTool", CellKey::ArcTool, "Size", CellKey::ArcToolSize, name, value_key);
    } else {
        path.SetText("ArcTool", CellKey::ArcTool, name, value_key);
    }
    path.SetLastName(name);
    return path;
}

void FillDepthType(TagPath& path)
{
    path = TagPath();
    path.AddItem(CellKey::CsTool, CsTool::TAGS_BLOCK_INDEX_1015, CellKey::ec_2D3D, "DepthType", 2);
    path.SetText("CsTool", CellKey::CsTool, "DepthType", CellKey::ec_2D3D);
    path.SetLastName("DepthType");
}

// "Depth": while the depth type is "3D".
class EnableIfDepth : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfDepth(); }
    bool IsTrue(NumPanel& panel) const override
    {
        return static_cast<const EnumICell&>(panel.TagPathToCell(FillDepthType)).Get() == 1;
    }
};

} // namespace

void ArcTool::AddArcPanel(NumPanel& panel, s_PanGenHelper& helper, bool with_depth)
{
    panel.AddGroupControl(helper, TagPath(), 0, "Tool", 1);
    const PanStrItems modes(3, "3 point", "Tangent", "Angle");
    panel.AddEnumControl(helper, ArcPath("Mode", CellKey::ec_TArcMode, false), 0, modes, "", nullptr);
    const ParamCell<double> radius(0.0, 0.0, DBL_MAX);
    panel.AddDblControl(helper, ArcPath("Radius", CellKey::DistCell, true), 1, radius, "Radius", nullptr);
    const ParamCell<double> angle(0.0, -DBL_MAX, DBL_MAX);
    panel.AddDblControl(helper, ArcPath("Angle", CellKey::DblCell, true), 2, angle, "Angle", nullptr);
    if (!with_depth)
        return;
    const PanStrItems types(2, "2D", "3D");
    TagPath depth_type;
    FillDepthType(depth_type);
    panel.AddEnumControl(helper, depth_type, 0, types, "", nullptr);
    const EnableIfDepth depth_on;
    panel.AddDblControl(helper, ArcPath("Depth", CellKey::DistCell, false), 1, radius, "Depth", &depth_on);
}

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
