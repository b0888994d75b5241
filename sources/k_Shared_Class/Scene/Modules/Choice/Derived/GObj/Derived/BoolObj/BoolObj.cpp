#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Focus.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Lang/Asrt.h"

#include <cstring>

void BoolObj::Refresh()
{
    if (!IsDirt())
        return;
    if (m_wrap.IsEmpty()) {
        GObj::Refresh();
        return;
    }
    RefreshSuggest(BoolOpt().BoolMode().Get() != 0);
    if (BoolOpt().BoolModeTag().IsDirt()) {
        SSlave<Wrap> parent = m_wrap.Obj().ParentSL();
        if (parent.IsObj() && parent.Obj().Type().IsGObj()) {
            parent.ObjM().DirtyPlatfObj();
            parent.ObjM().GObjM().SetDirtRecur();
        }
        // The mode decides whether this object has a mesh of its own for
        // the modifiers under it to cut, which their notes tell: they build
        // again with it, as they would be built with it from the start.
        Container<SSlave<Wrap>> children = m_wrap.ObjM().ChildrenSL();
        for (int i = 0; i < children.Count(); i++) {
            SSlave<Wrap>& child = children.GetM(i);
            if (child.IsEmpty() || !child.Obj().IsValid() || !child.Obj().Type().IsGObj() ||
                !child.Obj().GObjC().IsModifier())
                continue;
            child.ObjM().DirtyPlatfObj();
            child.ObjM().GObjM().SetDirt();
        }
    }
    GObj::Refresh();
}

std::int32_t BoolObj::AutoParentMode() const
{
    return g_opt.Obj().BoolAutoParent().Mode().Get();
}

bool BoolObj::IsValidParent(const SSlave<Wrap>& parent) const
{
    return IsOwnGeomParent(parent);
}

int BoolObj::Mouse(Scene& scene)
{
    const int r = GObj::Mouse(scene);
    if (r == 7 && BoolOpt().BoolMode().Get() != 0 &&
        (!scene.IsFocus() || scene.FocusC().m_suggest_parent.IsEmpty()))
        BoolOptM().BoolModeDirt() = 0;
    return r;
}

void BoolObj::ConnectOpt()
{
    if (IsConnected())
        return;
    GObj::ConnectOpt();
    BoolOptTagM().ConnectOptRecur(g_opt.ObjM().BoolOptTagM());
    PanM().AddRootHCell(g_opt.ObjM().BoolAutoParentM(), 0);
}

void BoolObj::OutMeshElements()
{
    Elements& sink = ElemM();
    sink.WritePolys(m_polys.m_pols, m_polys.m_uvmaps, nullptr);
    sink.WriteSurfs(m_polys.m_surfs, m_polys.m_pnts);
    m_polys.m_pnts.MarkAllNew();
    GObj::OutElements();
}

bool BoolObj::IsAreaCut() const
{
    return static_cast<const CsTool&>(Tool()).Area().IsActive();
}

double BoolObj::WriteModifier(Wrap& parent, double tol)
{
    ASRT("Error! Tool is not derived from CsTool!" && Cell::IsInherited(Tool().CellSKey(), CsTool::CellSKeyStat()));
    if (!parent.Type().IsGObj() || IsToolDepthOff())
        return GObj::WriteModifier(parent, tol);
    GObj& p = parent.GObjM();
    ASRT(m_wrap.IsObj());
    {
        GObj target(p.ElemP());
        target.AllocVolumes(true, false);
        // Made after the target, so it goes first.
        GObj cutter(p.ElemP());
        cutter.m_polys.AddPolysNurbsUV(m_polys, true, true, false);
        // Both as their nodes stand, the matrices the document keeps: a
        // utility moving either cuts at the new place in the same step, and
        // neither a held snapshot nor a focus tool's frame (which drops a
        // mirror and rounds apart from the node) makes a redo or a read cut
        // otherwise than the step that placed them.
        // A node mirrored apart from its parent keeps the cutter facing out.
        const CSys<double> own = m_wrap.Obj().GetPlatfObjCSys(), at = parent.GetPlatfObjCSys();
        cutter.m_polys.CsToCs(&own, &at);

        const std::int32_t v = BoolOpt().BoolMode().Get();
        ASRT(v>=(-e_RTBOOL::count));
        const int mode = (v + e_RTBOOL::count) % e_RTBOOL::count;
        const double freeze = g_opt.Obj().FreezeErr().m_value;
        const int reduce = BoolOpt().Reduce().m_value;
        const CsTool& tool = static_cast<const CsTool&>(Tool());
        // Below the gaps the two keep across faces at an angle, as a drill's
        // cut takes it: the parent's own tolerance welds a corner that a
        // mitre or an opening holds a millimetre off the cutter's face.
        const double cut_tol = mode != 0 ? CutTol(cutter.m_polys, target.m_volumes, tol) : tol;
        if (!GObj::ApplyBoolean(cutter, mode, false, reduce, target, tool.WorkUcs().CSysC(), freeze, cut_tol,
                                IsAreaCut(), nullptr))
            NoteHolesLost();
    }
    return GObj::WriteModifier(parent, tol);
}

int BoolObj::FindLegacyIn(const s_LegacyRecord* table, int count, double last_version, const char* name,
                          const std::uint64_t* key, double version, double bound) const
{
    const double d = last_version - version;
    for (int i = 0; i < count; i++) {
        const s_LegacyRecord& rec = table[i];
        if (std::strcmp(name, rec.name) != 0)
            continue;
        // Names are unique in a table: a record of another class or version
        // is no legacy record of any kind.
        if ((key == nullptr || *key == rec.key) && d >= 0 && d < bound)
            return rec.index;
        return -1;
    }
    return key != nullptr ? GObj::FindLegacyTagKey(name, *key, version, bound) : GObj::FindLegacyTag(name, version, bound);
}

void BoolObj::AllocLegacyIn(const s_LegacyRecord* table, int count, double last_version, double path_version,
                            int index, SObject<LegacyTag>& holder)
{
    for (int i = 0; i < count; i++) {
        const s_LegacyRecord& rec = table[i];
        if (rec.index != index)
            continue;
        Cell* value = Cell::Create(rec.key);
        ASRT("Cell not created! Missing Create() function?" && value != nullptr);
        if (rec.group == nullptr) {
            holder.MoveObj(new LegacyTag(rec.name, this, value, last_version, 0));
            return;
        }
        LegacyTag* tag = new LegacyTag(rec.name, this, value, last_version, path_version);
        TagPath& path = tag->TagPathM();
        path.AddItem(CellSKey(), rec.group_tag, rec.group_key, rec.group, 1);
        const char* target = rec.target != nullptr ? rec.target : rec.name;
        path.AddItem(rec.group_key, rec.item, rec.key, target, 1);
        path.SetLastName(target);
        path.SetText(CellName(), CellSKey(), rec.group, rec.group_key, target, rec.key);
        path.SetByName(true);
        holder.MoveObj(tag);
        return;
    }
    GObj::AllocLegacyTag(index, holder);
}
