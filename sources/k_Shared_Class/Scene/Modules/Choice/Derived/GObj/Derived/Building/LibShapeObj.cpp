#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/LibShapeObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Material/BMaterial.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

namespace LibShapeObj {

void AddPanelRoots(NumPanel& pan, GObj& obj, CsTool& tool)
{
    pan.AddRootHCell(obj, 0);
    pan.AddRootHCell(tool, 0);
    pan.AddRootHCell(tool.WorkUcsM(), 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
}

void WritePolys(GObj& obj)
{
    obj.ElemM().WritePolys(obj.m_polys.m_pols, obj.m_polys.m_uvmaps, nullptr);
    obj.m_polys.m_pnts.MarkAllNew();
}

void AddShapeMaterials(Polys& mesh, const Interval& range, const Shape3D& shape)
{
    if (shape.m_materials == nullptr || range.Count() <= 0)
        return;
    // Clones of the shape's own list, empty entries kept in place.
    Container<BMaterial> mats;
    const Container<BMaterial>& src = shape.m_materials->m_mat;
    for (int i = 0; i < src.Count(); i++) {
        BMaterial* clone = src.IsObj(i) ? src.Get(i).Clone() : nullptr;
        mats.m_array = MoveItemToCont(mats.m_array, mats.m_count, mats.m_count_mem, clone, 4);
    }
    mesh.AddMaterials(range.StartI(), range.Count(), mats);
}

} // namespace LibShapeObj
