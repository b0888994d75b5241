#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/StairObj.h"

#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/Stair.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

StairObj::~StairObj() = default;

void StairObj::DeleteBuilder::operator()(Stair* stair) const
{
    delete stair;
}

StairObj::LentStair::LentStair(StairObj& owner) : m_owner(owner)
{
    std::unique_ptr<Stair, DeleteBuilder>& builder = owner.m_builder;
    if (builder && builder->ElemP() != owner.ElemP())
        builder.reset();
    if (builder)
        builder->SetSteps(owner.StepsTagM());
    else
        builder.reset(new Stair(owner.ElemP(), owner.StepsTagM()));
    m_stair = builder.get();
}

StairObj::LentStair::~LentStair()
{
    Stair& stair = *m_stair;
    stair.ReleaseSteps();
    stair.ResetTool();
    stair.m_csys.ResetObj();
    stair.m_polys.FreeCache();
    ClearPolygonSet(stair.m_polys);
    // A curve set is emptied only against its sink's elements: the builder
    // goes as a temporary one would.
    if (stair.m_curs.m_curs.Count() != 0 || stair.m_curs.Pnts().Count() != 0)
        m_owner.m_builder.reset();
}

void StairObj::Refresh()
{
    if (IsDirt())
        GObj::Refresh();
}

bool StairObj::Import(MemBlockReader& reader, double version)
{
    m_forceHeightAsRead = false;
    if (!C4dGObj::Import(reader, version))
        return false;
    m_forceHeightAsRead = version > kLegacyVersion;
    return true;
}

void StairObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    CSys<double> cs;
    if (!CalcObjCSys(cs))
        return;
    for (int i = 0; i < m_curs.m_curs.Count(); i++)
        SEG::DrawSegs(vp, m_curs.m_curs.Get(i).Segs(), cs, 1);
}

void StairObj::ConnectOpt()
{
    if (IsConnected())
        return;
    GObj::ConnectOpt();
    if (g_opt.IsObj())
        HCell::ConnectOpt(StepsM(), g_opt.ObjM().StepsM());
    // The same tool again keeps its one count.
    StepsM().m_stairTool = static_cast<Cell*>(&ToolM());
}

void StairObj::OutElements()
{
    Elements& sink = ElemM();
    sink.WritePolys(m_polys.m_pols, m_polys.m_uvmaps, nullptr);
    sink.WriteSurfs(m_polys.m_surfs, m_polys.m_pnts);
    GObj::OutElements();
}

const CsToolParts::LegacyRow StairObj::kPathStairRows[] = {
    {"ParentName", CellKey::StringCell, 5.5},
    {"Pan", CellKey::ObjPanel, StairObj::kLegacyVersion},
    {"Height", CellKey::DistCell, StairObj::kLegacyVersion},
};

double StairObj::SweepTol(double radius, double radius2, double angle)
{
    BBox<double> box;
    box.SetEmpty();
    for (const Vec3<double>& p : {Vec3<double>(0, 0, 0), Vec3<double>(radius, 0, 0), Vec3<double>(radius2, 0, 0),
                                  Vec3<double>(radius * std::cos(angle), radius * std::sin(angle), 0)})
        box.AddPnt(p);
    return ToolTolOfBox(box);
}

void StairObj::AddBuiltStair(Stair& stair, double tol)
{
    Polys& mesh = stair.m_polys;
    mesh.NSurfToFSurf(tol);
    mesh.FSurfsToPols();
    mesh.FreeCache();
    mesh.RefreshSurfTop();
    const int div = Stair::FreezeDivOf(Steps());
    // Counted before a sample is taken: a stair of more points than a build
    // takes costs nothing but the count.
    if (RefuseBuildPnts(mesh.FreezePntCount(div)))
        return;
    mesh.FreezeSurfs(div);
    mesh.m_surfs.DeleteItems();
    mesh.surftop.Free();
    if (Steps().Reduce().m_value != 0)
        mesh.MergeCoplanar(true, true, 0.001);

    m_curs.AddCursFrom(stair.m_curs);
    // The builder goes with this rebuild: its polygons move over.
    m_polys.TakePolys(mesh);
    RefuseNonFiniteMesh();
}

void StairObj::AllocStairLegacyTag(const CsToolParts::LegacyRow* rows, int count, int height_row,
                                   const char* class_name, std::uint64_t class_key, const char* tool_tag, int index,
                                   SObject<LegacyTag>& holder)
{
    if (index <= 0) {
        C4dGObj::AllocLegacyTag(index, holder);
        return;
    }
    if (index >= count)
        return;
    const CsToolParts::LegacyRow& row = rows[index];
    Cell* value = Cell::Create(row.value_key);
    ASRT("Cell not created! Missing Create() function?" && value != nullptr);
    if (index != height_row) {
        // Target version 0: read and dropped.
        holder.MoveObj(new LegacyTag(row.name, this, value, row.last_version, 0));
        return;
    }
    // The old height is the tool's depth now; resolved by names.
    LegacyTag* tag = new LegacyTag(row.name, this, value, row.last_version, 2018.1);
    TagPath& path = tag->TagPathM();
    path.AddItem(class_key, -1, 0, tool_tag, 1);
    path.AddItem(0, -1, 0, "Depth", 1);
    path.SetLastName("Depth");
    path.SetText(class_name, class_key, tool_tag, 0, "Depth", 0);
    path.SetByName(true);
    holder.MoveObj(tag);
}
