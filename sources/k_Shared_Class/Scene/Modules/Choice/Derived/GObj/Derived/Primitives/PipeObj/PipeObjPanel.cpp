// The pipe's panel template (PipeObj.h): its rows bind the pipe's "Pipe"
// group by two-step paths, the chain tool's by one step; the two buttons are
// bound to the pipe itself, so that each panel's press reaches its own pipe.
#include <cfloat>
#include <climits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PipeObj/PipeObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"

namespace {

TagPath PipePath(const char* name, std::uint64_t value_key)
{
    return PrimRowPath("PipeObj", CellKey::PipeObj, PrimRowTag{"Pipe", PipeObj::TagIndexByName, CellKey::PipeObjOpt},
                       PrimRowTag{name, PipeObjOpt::TagIndexByName, value_key});
}

// The chain tool's corner radius, at its fixed place in the tool's block.
int ToolRadiusIndex(const char* name)
{
    return name[0] == 'R' ? NetTool::TAGS_BLOCK_INDEX_1089 : -1;
}

void FillShape(TagPath& path) { path = PipePath("ShapeType", CellKey::ec_PipeShape); }
void FillMode(TagPath& path) { path = PipePath("Mode", CellKey::ec_PipePrim); }
void FillOfsMode(TagPath& path) { path = PipePath("OfsMode", CellKey::ec_PipeOffset); }

// Enabled while the value at the path Fill builds differs from V.
template <void (*Fill)(TagPath& path), std::int32_t V>
class EnableIfNot : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfNot(); }
    bool IsTrue(NumPanel& panel) const override { return PrimRowValue(panel.TagPathToCell(Fill)) != V; }
};

void AddPipeButton(NumPanel& panel, s_PanGenHelper& helper, std::uint64_t msg_key, const char* name)
{
    TagPath pipe;
    pipe.SetText("PipeObj", CellKey::PipeObj);
    pipe.AddItem(CellKey::PipeObj, -1, 0, "", 1);
    SObject<Cell> msg;
    msg.MoveObj(Cell::Create(msg_key));
    panel.AddBtnControl(helper, pipe, msg, name, nullptr);
}

} // namespace

C4DNumPanel_PipeObj::C4DNumPanel_PipeObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, true, true);
    BoolObj::AddPanel(*this, helper);

    AddGroupControl(helper, TagPath(), 0, "Primitive", 1);
    TagPath shape;
    FillShape(shape);
    AddEnumControl(helper, shape, 0, PanStrItems(2, "Square", "Circle"), "", nullptr);
    AddDblControl(helper, PipePath("Width", CellKey::DistCell), 1, ParamCell<double>(0, 0, DBL_MAX), "Width", nullptr);
    const EnableIf<FillShape, ec_PipeShape::circle> circle;
    AddIntControl(helper, PipePath("Sides", CellKey::IntCell), ParamCell<int>(0, 1, INT_MAX), "Sides", &circle);

    AddGroupControl(helper, TagPath(), 0, "Tool", 1);
    TagPath mode;
    FillMode(mode);
    AddEnumControl(helper, mode, 0, PanStrItems(3, "Line", "Curve", "Round"), "", nullptr);
    const EnableIfNot<FillMode, ec_PipePrim::line> curved;
    AddIntControl(helper, PipePath("RailDiv", CellKey::IntCell), ParamCell<int>(0, 1, INT_MAX), "Rail Divisions",
                  &curved);
    const EnableIf<FillMode, ec_PipePrim::round> round;
    AddDblControl(helper, PrimRowPath("NetTool", CellKey::NetTool, PrimRowTag{"Radius", ToolRadiusIndex, CellKey::DblCell}),
                  1, ParamCell<double>(0, 0, DBL_MAX), "Radius", &round);
    TagPath ofs_mode;
    FillOfsMode(ofs_mode);
    AddEnumControl(helper, ofs_mode, 0, PanStrItems(3, "off", "Offset", "Handle"), "Offset Mode", nullptr);
    const EnableIfNot<FillOfsMode, ec_PipeOffset::off> offset;
    AddDblControl(helper, PipePath("Offset", CellKey::DblCell), 1, ParamCell<double>(0, 0, DBL_MAX), "Offset", &offset);
    AddSeparatorControl(helper);
    NetTool::AddLockPanel(*this, helper);
    AddPipeButton(*this, helper, CellKey::PipeObj_Close, "Close");
    AddPipeButton(*this, helper, CellKey::PipeObj_DeleteLast, "Delete last");
    AddSeparatorControl(helper);
    AddBoolControl(helper, PipePath("ShowDist", CellKey::IntCell), "Show Distance", nullptr);
    AddBoolControl(helper, PipePath("ShowAng", CellKey::IntCell), "Show Angle", nullptr);
    const EnableIf<FillMode, ec_PipePrim::curve> curve;
    AddBoolControl(helper, PipePath("ShowWght", CellKey::IntCell), "Show Weight", &curve);
    AddBoolControl(helper, PipePath("ShowRad", CellKey::IntCell), "Show Radius", &round);
    AddHiddenDataControl(helper, PrimRowPath("NetTool", CellKey::NetTool,
                                             PrimRowTag{"Points", [](const char*) { return NetTool::TAGS_BLOCK_INDEX_1087; },
                                                        CellKey::ContNetPnt}));
    PreprocessIDs();
}

C4DNumPanel_PipeObj& C4DNumPanel_PipeObj::Instance()
{
    return PrimPanelTemplate<C4DNumPanel_PipeObj>(CellKey::PipeObj);
}
