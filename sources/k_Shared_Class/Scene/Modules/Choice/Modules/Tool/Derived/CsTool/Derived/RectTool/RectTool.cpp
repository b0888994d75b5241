#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"

RectTool::RectTool()
{
    AllocTags();
}

RectTool::~RectTool()
{
    m_hnd_centre.ResetObj();
    SObject<CsHnd>* const slots[] = {&m_hnd_left, &m_hnd_top,  &m_hnd_right, &m_hnd_bottom,
                                     &m_hnd_d,    &m_hnd_c,    &m_hnd_b,     &m_hnd_a};
    for (SObject<CsHnd>* slot : slots)
        slot->ResetObj();
    m_but_orient.Release();
}

namespace {

struct LegacyRow {
    const char* name;
    std::uint64_t value_key;
    double last_version;
};

// The rows of the legacy tags by index; the first is the base's.
const LegacyRow kLegacyRows[] = {
    {"But2d", CellKey::IntCell, CsTool::kBut2dLastVersion},
    {"Size", CellKey::PopupRectToolSize, RectTool::kPopupSizeLastVersion},
    {"Size", CellKey::RectToolSize, RectTool::kSizeLastVersion},
    {"SizeZ", CellKey::DistCell, RectTool::kSizeZLastVersion},
};

// The row written for the oldest version range that still covers the data:
// the least distance from the data's version up to a row's last version.
int FindLegacyRow(const char* name, const std::uint64_t* value_key, double version, double bound)
{
    int found = -1;
    double best = bound;
    for (int i = 0; i < 4; i++) {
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

void RectTool::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    switch (index) {
    case 0:
        CsTool::AllocLegacyTag(index, holder);
        return;
    case 1:
        // No current place: the old size stays in the legacy tag.
        holder.MoveObj(new LegacyTag("Size", this, HCell::CreateTagValue<PopupRectToolSize>(), kPopupSizeLastVersion, 0));
        return;
    case 2:
        holder.MoveObj(new LegacyTag("Size", this, HCell::CreateTagValue<RectToolSize>(), kSizeLastVersion, 0));
        return;
    case 3: {
        LegacyTag* tag = new LegacyTag("SizeZ", this, HCell::CreateTagValue<DistCell>(), kSizeZLastVersion,
                                       kSizeZTargetVersion);
        TagPath& path = tag->TagPathM();
        path.AddItem(CsTool::CellSKeyStat(), TAGS_BLOCK_INDEX_1016, 0, "Depth", 1);
        path.SetLastName("Depth");
        path.SetText("CsTool", CsTool::CellSKeyStat(), "Depth", 0);
        path.SetByName(true);
        holder.MoveObj(tag);
        return;
    }
    default:
        return;
    }
}

int RectTool::FindLegacyTag(const char* name, double version, double bound) const
{
    return FindLegacyRow(name, nullptr, version, bound);
}

int RectTool::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return FindLegacyRow(name, &value_key, version, bound);
}

int RectTool::TagIndexByName(const char* name)
{
    return TagIndexByNameInBlock(name);
}

void RectTool::SetSize(Tag& tag)
{
    ASRT("EX_TAG is initalized with incompatible type!" && tag.IsData() && tag.Get().IsInherited<RectToolSize>());
    if (SizeTag().IsData())
        ReleaseSize();
    SizeTagM().SetTag(tag);
}

void RectTool::ReleaseSize()
{
    SizeTagM().ReleaseTag();
}

void RectTool::ConnectMode(Tag& tag, bool add_buttons)
{
    ModeTagM().ConnectOptRecur(tag);
    if (!add_buttons)
        return;
    const char* const texts[] = {"Cent", "Corn", "Rot"};
    for (int choice = 0; choice < 3; choice++)
        (void)AddTagBut(1, choice + 1, 0, 3, choice, texts[choice], &ModeTagM());
}

void RectTool::EnableCorn()
{
    CornM().EnabledDirt().m_value = 1;
}

const Hnd& RectTool::BaseHnd() const
{
    ASRT(m_hnd_centre.IsObj());
    return m_hnd_centre.Obj();
}

void RectTool::Reset()
{
    FreeHnds();
    CsTool::Reset();
}

void RectTool::FreeHnds()
{
    m_fixed_corner = -1;
    SObject<CsHnd>* const slots[] = {&m_hnd_a,      &m_hnd_b,     &m_hnd_c,    &m_hnd_d,     &m_hnd_bottom,
                                     &m_hnd_right,  &m_hnd_top,   &m_hnd_left, &m_hnd_centre};
    for (SObject<CsHnd>* slot : slots)
        slot->ResetObj();
    DropDeadHnds();
}

CsHnd& RectTool::MakeHnd(SObject<CsHnd>& slot, std::int32_t id, std::int32_t flags)
{
    CSys<double> cs;
    (void)ToolCs(cs);
    CsHnd& hnd = slot.MoveObjM(new CsHnd(cs.m_o, *this, flags, id));
    hnd.SetPosAndStart(cs.m_o);
    m_hnd.AddNew(16) = &hnd;
    return hnd;
}

const CsHnd* RectTool::CornerHnd(int index) const
{
    const SObject<CsHnd>* const corners[] = {&m_hnd_a, &m_hnd_b, &m_hnd_c, &m_hnd_d};
    if (index < 0 || index > 3 || corners[index]->IsEmpty())
        return nullptr;
    return &corners[index]->Obj();
}

bool RectTool::StepSnapDist(double& d) const
{
    if (!StepTag().IsData() || Step().m_value == 0 || !StepDistTag().IsData())
        return false;
    d = StepDist().m_value;
    // A distance of 0, below or not finite has no steps to snap to.
    return std::isfinite(d) && d > 0;
}

bool RectTool::SnapToStep(double& v, double d)
{
    const double q = v / d;
    if (!std::isfinite(q) || q + 0.5 >= 2147483648.0 || q - 0.5 <= -2147483649.0)
        return false;
    const std::int32_t n = static_cast<std::int32_t>(v > 0 ? std::floor(q + 0.5) : std::ceil(q - 0.5));
    double snapped = n * d;
    if (std::fabs(v - snapped) > d / 2)
        snapped += v > snapped ? d : -d;
    v = snapped;
    return true;
}
