#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/C4DNumPanel_WinDoorObj.h"

#include <limits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WinDoorObj.h"
#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Lib/Modules/OldLibFile.h"

// Named, not anonymous: the units of a layer are built in batches, where
// the helpers of two panels would meet.
namespace WinDoorPanelRows {

using BuildingPanel::FillPath;
using BuildingPanel::Step;
using BuildingPanel::StepTo;

// "Data" sits at position 3 in every path of this panel.
Step Data() { return {CellKey::WinDoorObj, 3, CellKey::WinDoorObjOpt, "Data"}; }
void FillData(TagPath& path, const char* name, std::uint64_t value_key)
{
    FillPath(path, "WinDoorObj", {Data(), StepTo<WinDoorObjOpt>(name, value_key)});
}
Step Corn() { return {CellKey::RectTool, 17, CellKey::RectCorn, "Corn"}; }

void FillDrillMode(TagPath& path) { FillData(path, "DrillMode", CellKey::ec_DrillMode); }
void FillDrillDepth(TagPath& path) { FillData(path, "DrillDepth", CellKey::DistCell); }
void FillIsUser(TagPath& path) { FillData(path, "DrillMode", CellKey::ec_DrillMode); }
void FillLeftCorn(TagPath& path)
{
    FillPath(path, "RectTool", {Corn(), {CellKey::RectCorn, 1, CellKey::IntCell, "LeftCorn"}});
}
void FillRightCorn(TagPath& path)
{
    FillPath(path, "RectTool", {Corn(), {CellKey::RectCorn, 2, CellKey::IntCell, "RightCorn"}});
}
void FillCornEnabled(TagPath& path)
{
    FillPath(path, "RectTool", {Corn(), {CellKey::RectCorn, 0, CellKey::IntCell, "Enabled"}});
}
void FillCorn(TagPath& path) { FillPath(path, "RectTool", {Corn()}); }
void FillSize(TagPath& path) { FillData(path, "Size", CellKey::PopupRectToolSize); }
void FillSizeX(TagPath& path)
{
    FillPath(path, "WinDoorObj",
             {Data(), StepTo<WinDoorObjOpt>("Size", CellKey::PopupRectToolSize),
              {CellKey::PopupRectToolSize, 0, CellKey::DistCell, "X"}});
}
void FillSizeY(TagPath& path)
{
    FillPath(path, "WinDoorObj",
             {Data(), StepTo<WinDoorObjOpt>("Size", CellKey::PopupRectToolSize),
              {CellKey::PopupRectToolSize, 1, CellKey::DistCell, "Y"}});
}
void FillShowDim(TagPath& path) { FillData(path, "ShowDim", CellKey::IntCell); }

// Per layer: its switch, view, library switch and offset.
template <int L>
struct LayerRows {
    static constexpr const char* kEnabled[] = {"Enabled0", "Enabled1", "Enabled2"};
    static constexpr const char* kView[] = {"View0", "View1", "View2"};
    static constexpr const char* kOffset[] = {"Offset0", "Offset1", "Offset2"};
    static void Enabled(TagPath& path) { FillData(path, kEnabled[L], CellKey::BoolCell); }
    static void IsOn(TagPath& path) { FillData(path, kEnabled[L], CellKey::BoolCell); }
    static void View(TagPath& path) { FillData(path, kView[L], CellKey::WinDoorView); }
    static void Library(TagPath& path)
    {
        FillPath(path, "WinDoorObj",
                 {Data(), StepTo<WinDoorObjOpt>(kView[L], CellKey::WinDoorView),
                  {CellKey::WinDoorView, 4, CellKey::IntCell, "OptI"}});
    }
    static void Offset(TagPath& path) { FillData(path, kOffset[L], CellKey::DistCell); }
};

// The object itself: one step of its class, no tag.
void FillObj(TagPath& path)
{
    path.SetText("WinDoorObj", CellKey::WinDoorObj);
    path.AddItem(CellKey::WinDoorObj, -1, 0, "", 1);
}

// A corner check box: enabled while the module is on and the last drilling
// found a corner on its side.
class CornerFound : public ConditionBase {
public:
    explicit CornerFound(bool left) : m_left(left) {}
    ConditionBase* Clone() const override { return new CornerFound(*this); }
    bool IsTrue(NumPanel& panel) const override
    {
        if (static_cast<const IntCell&>(panel.TagPathToCell(FillCornEnabled)).m_value == 0)
            return false;
        const RectCorn& corn = static_cast<const RectCorn&>(panel.TagPathToCell(FillCorn));
        return m_left ? corn.m_leftCornPossible : corn.m_rightCornPossible;
    }

private:
    bool m_left;
};

// A layer's offset: editable while the layer is on and its view holds a
// loaded shape of the first shape type.
class OffsetEditable : public ConditionBase {
public:
    explicit OffsetEditable(int layer) : m_layer(layer) {}
    ConditionBase* Clone() const override { return new OffsetEditable(*this); }
    bool IsTrue(NumPanel& panel) const override
    {
        void (*const on[])(TagPath&) = {LayerRows<0>::IsOn, LayerRows<1>::IsOn, LayerRows<2>::IsOn};
        if (m_layer > 0 && !static_cast<const BoolCell&>(panel.TagPathToCell(on[m_layer])).m_value)
            return false;
        WinDoorObjOpt& d = static_cast<WinDoorObj&>(panel.TagPathToCell(FillObj)).DataM();
        const bool enabled[] = {d.Enabled0().m_value, d.Enabled1().m_value, d.Enabled2().m_value};
        WinDoorView* const views[] = {&d.View0M(), &d.View1M(), &d.View2M()};
        if (!enabled[m_layer])
            return false;
        const OldLibFile* payload = views[m_layer]->FilePayloadP();
        return payload != nullptr && payload->ShapeTypeIndex() == 0;
    }

private:
    int m_layer;
};

} // namespace WinDoorPanelRows

using namespace WinDoorPanelRows;
using BuildingPanel::RowPath;

namespace {

template <int L>
void AddLayer(C4DNumPanel_WinDoorObj& pan, s_PanGenHelper& helper, const char* title)
{
    using R = LayerRows<L>;
    const double max = std::numeric_limits<double>::max();
    const EnableIf on(R::IsOn, 1);
    const ConditionBase* cond = L == 0 ? nullptr : &on;
    if (L == 0) {
        pan.AddGroupControl(helper, TagPath(), 0, title, 1);
    } else {
        pan.AddGroupControl(helper, RowPath(R::Enabled), 0, title, 0);
        pan.AddBoolControl(helper, RowPath(R::Enabled), "Enabled", nullptr);
    }
    const TagPath view = RowPath(R::View);
    pan.AddGxControl(helper, view, view.LastName(), cond);
    pan.AddLibViewControl(helper, view, view.LastName(), cond);
    pan.AddEnumControl(helper, RowPath(R::Library), 0, PanStrItems(2, "Window", "Door"), "Library", cond);
    const OffsetEditable offset(L);
    pan.AddDblControl(helper, RowPath(R::Offset), 1, DblParamCell(0.0, std::numeric_limits<double>::lowest(), max),
                      "Offset", &offset);
    SObject<Cell> msg;
    msg.MoveObj(new WinDoorObj_Rot90(L));
    pan.AddBtnControl(helper, RowPath(FillObj), msg, "Rotate Shape 90", cond);
}

} // namespace

C4DNumPanel_WinDoorObj::C4DNumPanel_WinDoorObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, true, true);

    const double max = std::numeric_limits<double>::max();
    AddGroupControl(helper, TagPath(), 0, "Wall", 1);
    AddEnumControl(helper, RowPath(FillDrillMode), 0, PanStrItems(3, "Off", "Auto", "User"), "Drill Mode", nullptr);
    const EnableIf user(FillIsUser, 2);
    AddDblControl(helper, RowPath(FillDrillDepth), 1, DblParamCell(0.0, 0.0, max), "Drill Depth", &user);
    AddParentPanel(*this, helper);
    AddSeparatorControl(helper);
    BeginHGroup(helper);
    const CornerFound left(true);
    const CornerFound right(false);
    AddBoolControl(helper, RowPath(FillLeftCorn), "Left Corner", &left);
    AddBoolControl(helper, RowPath(FillRightCorn), "Right Corner", &right);
    EndHGroup(helper);

    AddGroupControl(helper, TagPath(), 0, "Size", 1);
    AddComboControl(helper, RowPath(FillSize), "", nullptr);
    AddDblControl(helper, RowPath(FillSizeX), 1, DblParamCell(0.0, 0.0, max), "Width", nullptr);
    AddDblControl(helper, RowPath(FillSizeY), 1, DblParamCell(0.0, 0.0, max), "Height", nullptr);
    AddSeparatorControl(helper);
    AddBoolControl(helper, RowPath(FillShowDim), "Show Dimension", nullptr);

    AddLayer<0>(*this, helper, "Layer 0");
    AddLayer<1>(*this, helper, "Layer 1");
    AddLayer<2>(*this, helper, "Layer 2");

    GObj::AddUvPanel(*this, helper);
    PreprocessIDs();
}
