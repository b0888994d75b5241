#include "Scene/Modules/Choice/Derived/Util/Derived/Building/AddToLibUtil.h"

#include <memory>

#include "Scene/Modules/Choice/Derived/Util/Derived/Building/C4DNumPanel_AddToLibUtil.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Modules/Focus.h"
#include "Scene/Scene.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "system/SysIO.h"

namespace {

// The edit copy's build: the polygon mesh (4) with its UV maps (16).
constexpr std::int32_t kCopyFlags = 20;

void SendPolInst(GObj& obj, int value)
{
    ec_PolInst msg;
    msg.m_value = value;
    (void)obj.Processing(msg);
}

// The mesh of the source appended to lib from its object's space into the
// world by cs, its material indices mapped into sink's list.
void AppendWorldMesh(Polys& lib, Elements& sink, const GObj& src, const CSys<double>& cs)
{
    const int pnt0 = lib.m_pnts.Count();
    const int pol0 = lib.m_pols.Count();
    const int inst0 = lib.m_shpinsts.Count();
    lib.AddPolysNurbsUV(src.m_polys, true, false, true);
    DynamicArray<Pnt<double> >& pnts = lib.m_pnts.PntsArrayM();
    for (int i = pnt0; i < pnts.Count(); i++)
        pnts.GetM(i).m_pos = cs.CalcPntCsToWorld3(pnts.Get(i).m_pos);
    for (int i = inst0; i < lib.m_shpinsts.Count(); i++)
        if (lib.m_shpinsts.IsObj(i))
            lib.m_shpinsts.GetM(i).Transform(cs);
    DynamicArray<int> map;
    sink.MapMaterials(map, src.ElemM());
    for (int i = pol0; i < lib.m_pols.Count(); i++) {
        if (!lib.m_pols.IsObj(i))
            continue;
        Pol& pol = lib.m_pols.GetM(i);
        if (pol.Attr3 >= 0 && pol.Attr3 < map.Count())
            pol.Attr3 = map.Get(pol.Attr3);
        pol.Free2d();
        pol.RefreshBounds();
    }
}

} // namespace

AddToLibUtil::AddToLibUtil()
{
    m_lib_elements.MoveObj(CreatePlatfElements());
    AllocTags();
    if (g_opt.IsObj())
        LibTagM().ConnectOptRecur(g_opt.ObjM().AddLibTagM());
    AddLibTM().SetLibEx(LibTagM());
    IniPanel();
}

// The library mesh goes before the sink it is built on.
AddToLibUtil::~AddToLibUtil()
{
    m_lib_obj.ResetObj();
}

void AddToLibUtil::Refresh()
{
    if (!IsDirt())
        return;
    AddLibView& view = LibM();
    AddLibTool& tool = AddLibTM();
    if (view.IsDirt()) {
        if (view.LibITag().IsDirt()) {
            view.Refresh();
            tool.AddButs(view.LibI().m_value);
        } else if (view.ShapeTypeITag().IsDirt()) {
            view.Refresh();
            tool.m_shape_type = view.ShapeTypeI().m_value;
            tool.Refresh();
        }
    }
    // The scene's selection is the utility's only once the scene made it its
    // focus choice; before, the list is empty or another focus's.
    if (ex_scene.IsObj() && !m_lib_obj.IsObj()) {
        Scene& scene = ex_scene.ObjM();
        if (scene.IsFocusChoice() && scene.FocusC().m_choice.ObjP() == this)
            AllocLibObj(scene);
    }
    Util::Refresh();
}

void AddToLibUtil::AllocLibObj(Scene& scene)
{
    m_lib_obj.MoveObj(GObj::GObjComplete(&m_lib_elements.ObjM()));
    Polys& lib = m_lib_obj->m_polys;
    const Container<SSlave<Wrap> >& sel = scene.m_sel_wrap;
    for (int i = 0; i < sel.Count(); i++) {
        if (sel.IsEmpty(i) || sel.Get(i).IsEmpty())
            continue;
        SSlave<Wrap> ref = sel.Get(i);
        Wrap& wrap = ref.ObjM();
        if (wrap.IsNodeExcluded() || !wrap.IsValid())
            continue;
        // A host polygon object gives the edit copy of its mesh; the plug-in's
        // objects their own built meshes, refreshed first (an edit copy of the
        // own mesh object would leave its sink without output once dropped);
        // any other host object nothing.
        const std::int32_t kind = wrap.Type().e;
        if (kind != e_Wrap::meshM && kind != e_Wrap::ownObjM && kind != e_Wrap::objM)
            continue;
        SSlave<GObj> copy;
        if (kind == e_Wrap::meshM) {
            // The copy stays with the focus, which drops it.
            copy = wrap.BuffM().EditObjDefer(kCopyFlags);
        } else {
            GObj& obj = wrap.GObjM();
            SendPolInst(obj, 1);
            obj.Refresh();
            copy = SSlave<GObj>(&obj);
        }
        if (copy.IsEmpty())
            continue;
        AppendWorldMesh(lib, *m_lib_elements, copy.Obj(), wrap.CalcCSys());
        if (kind != e_Wrap::meshM)
            SendPolInst(copy.ObjM(), 0);
    }
}

SSlave<Cell> AddToLibUtil::Processing(const Cell& msg)
{
    AddLibView& view = LibM();
    const std::uint64_t key = msg.CellSKey();
    if (key == AddToLibUtil_DelShape::CellSKeyStat()) {
        (void)view.DelShape();
    } else if (key == AddToLibUtil_SaveShape::CellSKeyStat()) {
        (void)SaveShape();
    } else if (key == AddToLibUtil_DelDir::CellSKeyStat()) {
        (void)view.DelDir();
    } else if (key == AddToLibUtil_AddDir::CellSKeyStat()) {
        const char* name = GetSysIO().InputString("");
        // A cancelled or empty answer chooses nothing either.
        if (name != nullptr && name[0] != '\0')
            (void)view.AddDir(name);
    }
    return SSlave<Cell>();
}

void AddToLibUtil::Draw(Viewport& vp, Scene& scene)
{
    Util::Draw(vp, scene);
    const AddLibTool& tool = AddLibT();
    tool.DrawShape(vp);
    if (!tool.IsPhase())
        return;
    CSys<double> placed;
    std::unique_ptr<Shape3D> shape(BuildShape(tool.m_shape_type, false, placed));
    if (shape != nullptr)
        shape->DrawInViewport(vp, placed);
}

Shape3D* AddToLibUtil::BuildShape(int shape_type, bool report, CSys<double>& placed)
{
    CSys<double> frame;
    if (!m_lib_obj.IsObj() || !AddLibT().ToolCs(frame))
        return nullptr;
    // An empty list's pop-up answers -1, and stored data any value: a type
    // the view does not offer is the first.
    if (shape_type < 0 || shape_type >= Lib().ShapeTypeList().Count())
        shape_type = 0;
    // The tool reads the view's library type as any stored value allows.
    auto shape = std::make_unique<Shape3D>(&m_lib_elements.ObjM(), AddLibT().LibType());
    const char* root = g_opt.IsObj() ? GetPresetPath(g_opt.Obj()) : "";
    if (!shape->AllocFromPolys(root, m_lib_obj.ObjM(), nullptr, 0, shape_type, placed, frame,
                               AddLibT().m_settings, report))
        return nullptr;
    return shape.release();
}

bool AddToLibUtil::SaveShape()
{
    AddLibTM().Refresh();
    CSys<double> placed;
    std::unique_ptr<Shape3D> shape(BuildShape(Lib().ShapeTypeI().m_value, true, placed));
    if (shape == nullptr)
        return false;
    return LibM().SaveShape(*shape);
}

void AddToLibUtil::IniPanel()
{
    IniToolPanel(AddLibTM(), C4DNumPanel_AddToLibUtil::Instance());
}
