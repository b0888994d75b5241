#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolParts.h"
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

// The rows of the legacy tags by index; the first is the base's.
const CsToolParts::LegacyRow kLegacyRows[] = {
    {"But2d", CellKey::IntCell, CsTool::kBut2dLastVersion},
    {"Size", CellKey::PopupRectToolSize, RectTool::kPopupSizeLastVersion},
    {"Size", CellKey::RectToolSize, RectTool::kSizeLastVersion},
    {"SizeZ", CellKey::DistCell, RectTool::kSizeZLastVersion},
};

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
    case 3:
        holder.MoveObj(CsToolParts::NewSizeZTag(this, kSizeZLastVersion, kSizeZTargetVersion));
        return;
    default:
        return;
    }
}

int RectTool::FindLegacyTag(const char* name, double version, double bound) const
{
    return CsToolParts::FindLegacyRow(kLegacyRows, 4, name, nullptr, version, bound);
}

int RectTool::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return CsToolParts::FindLegacyRow(kLegacyRows, 4, name, &value_key, version, bound);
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

void RectTool::ConnectMode(Tag& tag, bool add_buttons, bool own_row)
{
    if (own_row)
        ModeTagM().ConnectBothWays(tag);
    else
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
    return CsToolParts::MakeHnd(*this, slot, id, flags);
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
