#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/Modules/RectCorn.h"

#include <cstring>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"

// The references go last member first.
RectCorn::~RectCorn()
{
    m_but_right_corn.Release();
    m_but_left_corn.Release();
    m_but_left_edg.Release();
    m_but_up_edg.Release();
    m_but_right_edg.Release();
    m_but_down_edg.Release();
}

RectTool& RectCorn::ToolM()
{
    const CsTool& tool = CsTool::OfModule(*this);
    ASRT(Cell::IsInherited(tool.CellSKey(), RectTool::CellSKeyStat()));
    return const_cast<RectTool&>(static_cast<const RectTool&>(tool));
}

namespace {

void BindEdge(ExTag& link, Tag& tag)
{
    ASRT("EX_TAG is initalized with incompatible type!" && tag.IsData() && tag.Get().IsInherited<IntCell>());
    if (link.IsData())
        link.ReleaseTag();
    link.SetTag(tag);
}

// A strip button of the tool, made when its reference is empty or its
// button is gone; the tool's strip owns it.
void MakeMissing(SSlave<UcsBut>& ref, RectTool& tool, int row, int col, const char* text, Tag& tag)
{
    if (ref.IsObj())
        return;
    UcsBut* but = new UcsBut(row, col, 0, 0, 0, text, &tag, &tool);
    Container<UcsBut>& strip = tool.m_ucs_buts;
    strip.m_array = MoveItemToCont(strip.m_array, strip.m_count, strip.m_count_mem, but, 4);
    ref = but;
}

Hnd* HndOf(SObject<CsHnd>& slot)
{
    return slot.IsObj() ? &slot.ObjM() : nullptr;
}

} // namespace

void RectCorn::SetEdg(Tag& tag)
{
    BindEdge(EdgExTagM(), tag);
}

void RectCorn::SetLeftEdg(Tag& tag)
{
    BindEdge(LeftEdgExTagM(), tag);
}

void RectCorn::SetRightEdg(Tag& tag)
{
    BindEdge(RightEdgExTagM(), tag);
}

void RectCorn::SetDownEdg(Tag& tag)
{
    BindEdge(DownEdgExTagM(), tag);
}

void RectCorn::SetUpEdg(Tag& tag)
{
    BindEdge(UpEdgExTagM(), tag);
}

void RectCorn::ReleaseEdg()
{
    EdgExTagM().ReleaseTag();
}

void RectCorn::ReleaseLeftEdg()
{
    LeftEdgExTagM().ReleaseTag();
}

void RectCorn::ReleaseRightEdg()
{
    RightEdgExTagM().ReleaseTag();
}

void RectCorn::ReleaseDownEdg()
{
    DownEdgExTagM().ReleaseTag();
}

void RectCorn::ReleaseUpEdg()
{
    UpEdgExTagM().ReleaseTag();
}

void RectCorn::Refresh()
{
    if (Enabled().m_value != 0) {
        RectTool& tool = ToolM();
        const bool edges = IsEdg();
        MakeMissing(m_but_left_corn, tool, 0, -2, "corn", LeftCornTagM());
        MakeMissing(m_but_right_corn, tool, 0, 2, "corn", RightCornTagM());
        if (edges) {
            MakeMissing(m_but_left_edg, tool, 0, -3, "edge", LeftEdgTagM());
            MakeMissing(m_but_right_edg, tool, 0, 3, "edge", RightEdgTagM());
            MakeMissing(m_but_up_edg, tool, 2, 0, "edge", UpEdgTagM());
            MakeMissing(m_but_down_edg, tool, -2, 0, "edge", DownEdgTagM());
        }
        // The sides at the smaller and larger X and Y, by the size's signs.
        const bool x_pos = tool.Size().SignX().m_value > 0;
        const bool y_pos = tool.Size().SignY().m_value > 0;
        Hnd* const left = HndOf(x_pos ? tool.m_hnd_left : tool.m_hnd_right);
        Hnd* const right = HndOf(x_pos ? tool.m_hnd_right : tool.m_hnd_left);
        Hnd* const up = HndOf(y_pos ? tool.m_hnd_top : tool.m_hnd_bottom);
        Hnd* const down = HndOf(y_pos ? tool.m_hnd_bottom : tool.m_hnd_top);
        m_but_left_corn->m_hnd = left;
        m_but_right_corn->m_hnd = right;
        m_but_left_corn->m_visible = m_leftCornPossible;
        m_but_right_corn->m_visible = m_rightCornPossible;
        if (edges) {
            m_but_left_edg->m_hnd = left;
            m_but_right_edg->m_hnd = right;
            m_but_up_edg->m_hnd = up;
            m_but_down_edg->m_hnd = down;
            // The edge buttons make room for a corner button beside them.
            m_but_left_edg->m_col = m_leftCornPossible ? -3 : -2;
            m_but_right_edg->m_col = m_rightCornPossible ? 3 : 2;
            const Cell& edg = Edg();
            const bool shown = static_cast<const IntCell&>(edg).m_value != 0;
            for (SSlave<UcsBut>* but : {&m_but_left_edg, &m_but_right_edg, &m_but_up_edg, &m_but_down_edg})
                (*but)->m_visible = shown;
        }
    }
    HCell::Refresh();
}

void RectCorn::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index != 0 && index != 1)
        return;
    const char* stored = index == 0 ? "Left" : "Right";
    const char* target = index == 0 ? "LeftCorn" : "RightCorn";
    LegacyTag* tag = new LegacyTag(stored, this, new IntCell(), kLeftRightLastVersion, kLeftRightTargetVersion);
    TagPath& path = tag->TagPathM();
    path.AddItem(CellSKeyStat(), index == 0 ? TAGS_BLOCK_INDEX_1126 : TAGS_BLOCK_INDEX_1127, 0, target, 1);
    path.SetLastName(target);
    path.SetText("RectCorn", CellSKeyStat(), target, 0);
    path.SetByName(true);
    holder.MoveObj(tag);
}

int RectCorn::FindLegacyTag(const char* name, double version, double bound) const
{
    const double d = kLeftRightLastVersion - version;
    if (d < 0 || d >= bound)
        return -1;
    if (std::strcmp(name, "Right") == 0)
        return 1;
    return std::strcmp(name, "Left") == 0 ? 0 : -1;
}

int RectCorn::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return value_key == IntCell::CellSKeyStat() ? FindLegacyTag(name, version, bound) : -1;
}
