#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircleTool/CircleTool.h"

#include <cfloat>

#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolParts.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"

CircTool::CircTool()
{
    AllocTags();
    // A tool made without an option tree (a reader, a test) follows none.
    if (g_opt.IsObj())
        SizeTagM().ConnectOptRecur(g_opt.ObjM().CircSizeTagM());
}

CircTool::~CircTool()
{
    SObject<CsHnd>* const slots[] = {&m_hnd_p3, &m_hnd_p2, &m_hnd_p1, &m_hnd_radius_b, &m_hnd_radius, &m_hnd_centre};
    for (SObject<CsHnd>* slot : slots)
        slot->ResetObj();
}

namespace {

// The rows of the legacy tags by index; the first is the base's.
const CsToolParts::LegacyRow kCircLegacyRows[] = {
    {"But2d", CellKey::IntCell, CsTool::kBut2dLastVersion},
    {"RadiusA", CellKey::DistCell, CircTool::kRadiiLastVersion},
    {"RadiusB", CellKey::DistCell, CircTool::kRadiiLastVersion},
    {"RadiusC", CellKey::DistCell, CircTool::kRadiiLastVersion},
    {"SizeZ", CellKey::DistCell, CircTool::kSizeZLastVersion},
};

// An old radius that now lives under "Size" or, for the third one, in the
// old depth, which a path of its own leads on from.
LegacyTag* NewRadiusTag(CircTool* tool, const char* name, const char* target)
{
    LegacyTag* tag = new LegacyTag(name, tool, new DistCell(), CircTool::kRadiiLastVersion,
                                   CircTool::kRadiiTargetVersion);
    TagPath& path = tag->TagPathM();
    if (target == nullptr) {
        path.AddItem(CellKey::CircTool, -1, 0, "SizeZ", 1);
        path.SetLastName("SizeZ");
        path.SetText("CircTool", CellKey::CircTool, "SizeZ", 0);
    } else {
        path.AddItem(CellKey::CircTool, CircTool::TAGS_BLOCK_INDEX_1101, 0, "Size", 2);
        path.AddItem(CellKey::CircToolSize, -1, 0, target, 2);
        path.SetLastName(target);
        path.SetText("CircTool", CellKey::CircTool, "Size", 0, target, 0);
    }
    path.SetByName(true);
    return tag;
}

TagPath ToolPath(const char* name, int index, std::uint64_t value_key)
{
    TagPath path;
    path.SetText("CircTool", CellKey::CircTool, name, value_key);
    path.AddItem(CellKey::CircTool, index, value_key, name, 1);
    path.SetLastName(name);
    return path;
}

TagPath SizePath(const char* name, int index)
{
    TagPath path;
    path.SetText("CircTool", CellKey::CircTool, "Size", CellKey::CircToolSize, name, CellKey::DistCell);
    path.AddItem(CellKey::CircTool, CircTool::TAGS_BLOCK_INDEX_1101, CellKey::CircToolSize, "Size", 2);
    path.AddItem(CellKey::CircToolSize, index, CellKey::DistCell, name, 2);
    path.SetLastName(name);
    return path;
}

void FillMode(TagPath& path)
{
    path = ToolPath("Mode", CircTool::TAGS_BLOCK_INDEX_1100, CellKey::ec_TCirMode);
}

// The second radius: in the elliptic mode only.
class EnableIfElliptic : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfElliptic(); }
    bool IsTrue(NumPanel& panel) const override
    {
        return static_cast<const ec_TCirMode&>(panel.TagPathToCell(FillMode)).Get() == CircTool::kModeElliptic;
    }
};

} // namespace

void CircTool::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    switch (index) {
    case 0:
        CsTool::AllocLegacyTag(index, holder);
        return;
    case 1:
        holder.MoveObj(NewRadiusTag(this, "RadiusA", "RadiusA"));
        return;
    case 2:
        holder.MoveObj(NewRadiusTag(this, "RadiusB", "RadiusB"));
        return;
    case 3:
        holder.MoveObj(NewRadiusTag(this, "RadiusC", nullptr));
        return;
    case 4:
        holder.MoveObj(CsToolParts::NewSizeZTag(this, kSizeZLastVersion, kSizeZTargetVersion));
        return;
    default:
        return;
    }
}

int CircTool::FindLegacyTag(const char* name, double version, double bound) const
{
    return CsToolParts::FindLegacyRow(kCircLegacyRows, 5, name, nullptr, version, bound);
}

int CircTool::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return CsToolParts::FindLegacyRow(kCircLegacyRows, 5, name, &value_key, version, bound);
}

int CircTool::TagIndexByName(const char* name)
{
    return TagIndexByNameInBlock(name);
}

int CircTool::ModeValue() const
{
    const int mode = Mode().m_value;
    return mode >= kModeRadius && mode <= kModeElliptic ? mode : kModeRadius;
}

void CircTool::ConnectMode(Tag& tag, bool add_buttons, bool own_row)
{
    if (own_row)
        ModeTagM().ConnectBothWays(tag);
    else
        ModeTagM().ConnectOptRecur(tag);
    if (!add_buttons)
        return;
    const char* const texts[] = {"Rad", "Diam", "3pnt", "Elps"};
    for (int choice = 0; choice < 4; choice++)
        (void)AddTagBut(1, choice, 0, 3, choice, texts[choice], &ModeTagM());
}

void CircTool::AddCircPanel(NumPanel& panel, s_PanGenHelper& gen, bool with_depth)
{
    panel.AddGroupControl(gen, TagPath(), 0, "Tool", 1);
    const PanStrItems modes(4, "Radius", "Diameter", "3 points", "Elliptic");
    TagPath mode;
    FillMode(mode);
    panel.AddEnumControl(gen, mode, 0, modes, "", nullptr);
    const ParamCell<double> range(0.0, 0.0, DBL_MAX);
    panel.AddDblControl(gen, SizePath("RadiusA", CircToolSize::TAGS_BLOCK_INDEX_168), 1, range, "Radius A", nullptr);
    const EnableIfElliptic elliptic;
    panel.AddDblControl(gen, SizePath("RadiusB", CircToolSize::TAGS_BLOCK_INDEX_169), 1, range, "Radius B", &elliptic);
    if (with_depth)
        CsToolParts::AddDepthRows(panel, gen);
}

const Hnd& CircTool::BaseHnd() const
{
    ASRT(m_hnd_centre.IsObj());
    return m_hnd_centre.Obj();
}

void CircTool::Reset()
{
    ReleaseHnds();
    CsTool::Reset();
}

void CircTool::ReleaseHnds()
{
    SObject<CsHnd>* const slots[] = {&m_hnd_centre, &m_hnd_radius, &m_hnd_radius_b, &m_hnd_p1, &m_hnd_p2, &m_hnd_p3};
    for (SObject<CsHnd>* slot : slots)
        slot->ResetObj();
    DropDeadHnds();
}
