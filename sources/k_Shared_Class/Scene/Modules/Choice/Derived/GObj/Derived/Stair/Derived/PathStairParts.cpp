#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/PathStairParts.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/Stair.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"

namespace path_stair {

void TakeStairMesh(GObj& obj, Stair& stair, double tol)
{
    Polys& mesh = stair.m_polys;
    mesh.NSurfToFSurf(tol);
    mesh.FSurfsToPols();
    mesh.FreeCache();
    mesh.RefreshSurfTop();
    mesh.FreezeSurfs(Stair::FreezeDivOf(stair.Steps()));
    mesh.m_surfs.DeleteItems();
    mesh.surftop.Free();
    if (stair.Steps().Reduce().m_value != 0)
        mesh.MergeCoplanar(true, true, 0.001);

    obj.m_curs.AddCursFrom(stair.m_curs);
    obj.m_polys.AddPolysNurbsUV(mesh, true, false, false);
    obj.RefuseNonFiniteMesh();
}

void AllocLegacyRow(HCell& owner, const CsToolParts::LegacyRow* rows, int count, int index, int height_index,
                    const char* class_name, std::uint64_t class_key, const char* tool_tag,
                    SObject<LegacyTag>& holder)
{
    if (index < 1 || index >= count)
        return;
    const CsToolParts::LegacyRow& row = rows[index];
    Cell* value = Cell::Create(row.value_key);
    ASRT("Cell not created! Missing Create() function?" && value != nullptr);
    if (index != height_index) {
        // Target version 0: read and dropped.
        holder.MoveObj(new LegacyTag(row.name, &owner, value, row.last_version, 0));
        return;
    }
    LegacyTag* tag = new LegacyTag(row.name, &owner, value, row.last_version, kLegacyPathVersion);
    TagPath& path = tag->TagPathM();
    path.AddItem(class_key, -1, 0, tool_tag, 1);
    path.AddItem(0, -1, 0, "Depth", 1);
    path.SetLastName("Depth");
    path.SetText(class_name, class_key, tool_tag, 0, "Depth", 0);
    path.SetByName(true);
    holder.MoveObj(tag);
}

} // namespace path_stair
