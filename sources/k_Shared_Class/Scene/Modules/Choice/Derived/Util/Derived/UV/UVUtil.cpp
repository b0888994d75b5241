#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtil.h"

#include <cstring>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtilOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"
#include "_KTL_/Lang/Asrt.h"
#include "system/SysIO.h"

namespace {

template <class T>
void SortByName(Container<T>& list)
{
    // The network holds at most fifteen; a document may have any number of
    // materials or UV maps.
    const int n = list.Count();
    if (n > 15)
        SmoothSortP<T>(list.m_array, 0, n - 1);
    else if (n > 1)
        SortNetworkP<T>(list.m_array, 0, n - 1);
}

bool IsListed(const Container<DynamicString<char> >& names, const DynamicString<char>& name)
{
    for (int i = 0; i < names.Count(); i++)
        if (names.Get(i) == name)
            return true;
    return false;
}

void AddSorted(Container<DynamicString<char> >& names, const DynamicString<char>& name)
{
    names.AddNew(8).SetString(name.String());
    SortByName(names);
}

bool HasUnnamedMap(const Elements& elem)
{
    const QuadElem& sink = static_cast<const QuadElem&>(elem);
    for (int m = 0; m < sink.quad_map.Count(); m++)
        if (sink.quad_map.Get(m).m_name.IsEmpty())
            return true;
    return false;
}

} // namespace

UVUtil::UVUtil()
{
    AllocTags();
    UVUtilOpt& opt = g_opt.ObjM().UtilUVM();
    UvMapPointerTagM().ConnectOptRecur(opt.UvMapPointerTagM());
    ApplyTagM().ConnectOptRecur(opt.ApplyTagM());
    OnlyTagM().ConnectOptRecur(opt.OnlyTagM());
    ApplyMatTagM().ConnectOptRecur(opt.ApplyMatTagM());
    OnlyMatTagM().ConnectOptRecur(opt.OnlyMatTagM());
}

UVUtil::~UVUtil() = default;

void UVUtil::FreeOutlines()
{
    m_outline_pnts.Reset(0);
    m_outline_end.Reset(0);
}

void UVUtil::Refresh()
{
    if (!IsDirt())
        return;
    if (UvMapsTag().IsDirt()) {
        UvMapsRefr();
        CollectUvMaps();
    }
    if (UvMapPointerTag().IsDirt()) {
        UvMapPointerRefr();
        RefreshUvPointer();
    }
    if (ApplyMatTag().IsDirt() || OnlyMatTag().IsDirt()) {
        ApplyMatRefr();
        OnlyMatRefr();
        RefreshMaterialTags();
    }
    Util::Refresh();
}

SSlave<Cell> UVUtil::Processing(const Cell& msg)
{
    if (msg.CellSKey() == UVUtil_RescanMaterials::CellSKeyStat()) {
        RescanMaterials();
    } else if (msg.CellSKey() == UVUtil_NewUvMap::CellSKeyStat()) {
        StringCell& pointer = UvMapPointerDirt();
        const char* answer = GetSysIO().InputString("");
        pointer.m_value.SetString(answer != nullptr ? answer : "");
    } else {
        return Choice::Processing(msg);
    }
    return SSlave<Cell>();
}

void UVUtil::Draw(Viewport& vp, Scene& scene)
{
    Util::Draw(vp, scene);
    for (int k = 0; k < OutlineCount(); k++) {
        const int first = OutlineFirst(k);
        const int n = OutlineFirst(k + 1) - first;
        for (int j = 0; j < n; j++)
            vp.DrawLine2D(vp.WorldToPix(m_outline_pnts.Get(first + j)),
                          vp.WorldToPix(m_outline_pnts.Get(first + (j + 1) % n)), 2);
    }
}

void UVUtil::IniScene(const SSlave<Scene>& scene)
{
    Util::IniScene(scene);
    CollectUvMaps();
    UvMapsDirtSynap();
    RefreshUvPointer();
    UvMapPointerDirtSynap();
    RescanMaterials();
    MaterialsDirtSynap();
    RefreshMaterialTags();
    ApplyMatDirtSynap();
    OnlyMatDirtSynap();
}

void UVUtil::CollectUvMaps()
{
    if (!ex_scene.IsObj())
        return;
    Container<DynamicString<char> >& names = UvMapsM().m_value;
    const Container<SSlave<Wrap> >& sel = ex_scene.Obj().m_sel_wrap;
    for (int i = 0; i < sel.Count(); i++) {
        if (!sel.Get(i).IsObj())
            continue;
        Wrap& wrap = const_cast<SSlave<Wrap>&>(sel.Get(i)).ObjM();
        // Only an editable object has the host mesh an edit sink is made
        // from; asking any other would build a sink of nothing.
        if (!wrap.Type().IsEditable())
            continue;
        const QuadElem& sink = static_cast<const QuadElem&>(wrap.BuffM().EditElementsM());
        for (int m = 0; m < sink.quad_map.Count(); m++) {
            const DynamicString<char>& name = sink.quad_map.Get(m).m_name;
            if (name.IsEmpty() || IsListed(names, name))
                continue;
            AddSorted(names, name);
        }
    }
}

void UVUtil::RefreshUvPointer()
{
    Container<DynamicString<char> >& names = UvMapsM().m_value;
    DynamicString<char>& pointer = UvMapPointerM().m_value;
    if (IsListed(names, pointer))
        return;
    if (pointer.IsEmpty()) {
        if (names.Count() > 0)
            pointer.SetString(names.Get(0).String());
    } else {
        AddSorted(names, pointer);
    }
    ASRT(pointer.IsEmpty() || IsListed(names, pointer));
}

void UVUtil::RescanMaterials()
{
    Container<BMaterial>& mats = MaterialsM().m_value;
    mats.DeleteItems();
    if (ex_scene.IsObj())
        const_cast<Scene&>(ex_scene.Obj()).ScanMaterials(mats);
    SortByName(mats);
}

void UVUtil::RefreshMaterialTags()
{
    const Container<BMaterial>& mats = Materials().m_value;
    if (mats.Count() == 0) {
        ApplyMatM().m_value.SetString("");
        OnlyMatM().m_value.SetString("");
        ApplyMatDirtSynap();
        OnlyMatDirtSynap();
        return;
    }
    const auto match = [&mats](BMaterial& tag_mat, BMaterial& (UVUtil::*dirt)(), UVUtil& self) {
        const BMaterial* found = nullptr;
        if (!tag_mat.m_value.IsEmpty()) {
            for (int i = 0; i < mats.Count() && found == nullptr; i++)
                if (mats.IsObj(i) && std::strcmp(mats.Get(i).Name(), tag_mat.Name()) == 0)
                    found = &mats.Get(i);
        }
        if (found != nullptr) {
            if (!tag_mat.IsEqual(*found))
                static_cast<StringCell&>(tag_mat) = *found;
            return;
        }
        static_cast<StringCell&>((self.*dirt)()) = mats.Get(0);
    };
    match(ApplyMatM(), &UVUtil::ApplyMatDirtSynap, *this);
    match(OnlyMatM(), &UVUtil::OnlyMatDirtSynap, *this);
}

void UVUtil::ApplyToWrap(SSlave<Wrap>& wrap_sl, int, Scene&)
{
    Wrap& wrap = wrap_sl.ObjM();
    if (!wrap.Type().IsEditable()) {
        ShowNotEditable("UV mapping works only with Editable Mesh or Orbak Objects!");
        return;
    }
    WrapBuff& buff = wrap.BuffM();
    SSlave<GObj> copy = buff.BeginEditByUtil(EditFlags());
    if (copy.IsObj()) {
        // A map without a name, as a host's own meshes carry, is never listed;
        // a new map "1" beside it would leave the object's texture on the old
        // map and give the new one nothing on the other polygons.
        if (UvMapPointer().m_value.IsEmpty() && !HasUnnamedMap(copy.Obj().ElemM()))
            UvMapPointerDirt().m_value.SetString("1");
        (void)MapWrapUV(copy, wrap, UvMapPointer().m_value.String());
        copy.Release();
    }
    buff.EndEditByUtil();
}

// Named, not anonymous: the units of a layer are built in batches, where
// the helpers of two panels would meet.
namespace UVUtilRows {

using BuildingPanel::FillPath;
using BuildingPanel::StepTo;

template <const char* Name, std::uint64_t Key>
void Own(TagPath& path)
{
    FillPath(path, "UVUtil", {StepTo<UVUtil>(Name, Key)});
}

// The buttons' path: the class step alone, so that the message reaches the
// utility whichever leaf it is.
void Util(TagPath& path)
{
    path.SetText("UVUtil", CellKey::UVUtil);
    path.AddItem(CellKey::UVUtil, -1, 0, "", 1);
}

template <class Msg>
void AddButton(NumPanel& panel, s_PanGenHelper& helper, const char* label)
{
    SObject<Cell> msg;
    msg.MoveObj(new Msg());
    panel.AddBtnControl(helper, BuildingPanel::RowPath(Util), msg, label, nullptr);
}

#define UVUTIL_NAME_(X) constexpr char k##X[] = #X;
UVUTIL_NAME_(UvMapPointer)
UVUTIL_NAME_(UvMaps)
UVUTIL_NAME_(Apply)
UVUTIL_NAME_(Only)
UVUTIL_NAME_(ApplyMat)
UVUTIL_NAME_(OnlyMat)
UVUTIL_NAME_(Materials)
#undef UVUTIL_NAME_

} // namespace UVUtilRows

void UVUtil::AddUvMatPanel(NumPanel& panel, s_PanGenHelper& helper, bool withPrefer)
{
    using namespace UVUtilRows;
    using BuildingPanel::RowPath;
    const TagPath materials = RowPath(Own<kMaterials, CellKey::MaterialsCell>);
    panel.AddGroupControl(helper, TagPath(), 1, "Materials", 1);
    panel.AddBoolControl(helper, RowPath(Own<kApply, CellKey::BoolCell>), "Apply", nullptr);
    const EnableIf apply_on(Own<kApply, CellKey::BoolCell>, 1);
    panel.AddComboControl(helper, RowPath(Own<kApplyMat, CellKey::BMaterial>), materials, "", &apply_on);
    if (withPrefer) {
        const EnableIf only_on(Own<kOnly, CellKey::BoolCell>, 1);
        panel.BeginHGroup(helper);
        panel.AddBoolControl(helper, RowPath(Own<kOnly, CellKey::BoolCell>), "Prefer", nullptr);
        panel.AddComboControl(helper, RowPath(Own<kOnlyMat, CellKey::BMaterial>), materials, "", &only_on);
        panel.EndHGroup(helper);
    } else {
        panel.AddHiddenDataControl(helper, RowPath(Own<kOnly, CellKey::BoolCell>));
        panel.AddHiddenDataControl(helper, RowPath(Own<kOnlyMat, CellKey::BMaterial>));
    }
    AddButton<UVUtil_RescanMaterials>(panel, helper, "Rescan Materials");
    panel.AddSeparatorControl(helper);
    panel.AddGroupControl(helper, TagPath(), 1, "UV Maps", 1);
    panel.AddComboControl(helper, RowPath(Own<kUvMapPointer, CellKey::StringCell>),
                          RowPath(Own<kUvMaps, CellKey::StringContCell>), "UV Map", nullptr);
    AddButton<UVUtil_NewUvMap>(panel, helper, "Create UV Map");
    panel.AddSeparatorControl(helper);
}
