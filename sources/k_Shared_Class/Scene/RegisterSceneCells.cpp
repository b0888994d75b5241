#include "Scene/RegisterSceneCells.h"

#include "Scene/Modules/Choice/Choice.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FenceObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/LineRailingOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/StairRailingOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WinDoorObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/CloneObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/CloneObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/ArrayCloneOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/LineCloneOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/PointCloneOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/RadialCloneOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/SurfaceCloneOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Debug/DocObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Debug/DocObjData.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Edit/ProfileObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Edit/RoundObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcsecObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/BoxObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CircObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CylObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/LineObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PipeObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PolObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/RectObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/SphObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ExtendRoofObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/NGonRoofObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RectRoofObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/Stair.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Modules/StepsOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/StairsOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistSize1D.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Material/BMaterial.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/PopupDistSize1D.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/UnitsData.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Building/AddLibView.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtilOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/QuadUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RandUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtilOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Derived/Util/UtilOpt.h"
#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"
#include "Scene/Modules/Choice/Modules/LibView/Derived/LibTypeView.h"
#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapItemType.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/NumPanelSwitchCase.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/BTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/DragTool/DragTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Derived/ProfileTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Derived/RoundTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Derived/SegTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/EditTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/ProfileZone.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/RoundZone.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/SegZone.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/Zone.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/PointTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/AdjustTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/AngleTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArrayTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Modules/CsArea.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Modules/CsCloned.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcToolSize.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ContNetPnt.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/NetPnt.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/PointCsTool/PointCsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/NetToolActions.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircToolSize.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/AddLibTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircleTool/CircleTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolEnums.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/QuadTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/Modules/RectCorn.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ValType.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Constr.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/UcsConstr.h"
#include "Scene/Modules/Cmd/Cmd.h"
#include "Scene/Modules/Cmd/Derived/Option/OptionCmd.h"
#include "Scene/Modules/Cmd/Derived/Web/WebCmd.h"
#include "Scene/Modules/Cmd/ScnCmd.h"
#include "Scene/Modules/Lib/Lib.h"
#include "Scene/Modules/Lib/Modules/Derived/DirFile/LibDir.h"
#include "Scene/Modules/Lib/Modules/LibItem.h"
#include "Scene/Modules/Opt/Modules/GlobalOpt.h"
#include "Scene/Modules/Opt/Modules/ModifyOpt.h"
#include "Scene/Modules/Opt/Modules/SnapOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"

namespace {

// A zone kind older data may name under its key; no class stands behind it
// and creating one by key yields a plain HCell.
struct EdgZone {
    static constexpr std::uint64_t CellSKeyStat() { return CellKey::EdgZone; }
    static constexpr std::uint64_t ParentSKeyStat() { return Zone::CellSKeyStat(); }
    static Cell* Create() { return HCell::Create(); }
};

} // namespace

void RegisterSceneCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<AddLibTool>(),
        CellClass<AddLibView>(),
        CellClass<ArcObjOpt>(),
        CellClass<ArcTool>(),
        CellClass<ArcToolSize>(),
        CellClass<ArcsecObjOpt>(),
        CellClass<ArrayCloneObj>(),
        CellClass<ArrayCloneOpt>(),
        CellClass<AutoParentOpt>(),
        CellClass<AutoRoofObjOpt>(),
        CellClass<AutoUcsCmd>(),
        CellClass<BMaterial>(),
        CellClass<BTool>(),
        CellClass<EditTool>(),
        CellClass<DragTool>(),
        CellClass<Zone>(),
        CellClass<SegZone>(),
        CellClass<SegValZone>(),
        CellClass<EdgZone>(),
        CellClass<SegTool>(),
        CellClass<RoundZone>(),
        CellClass<RoundTool>(),
        CellClass<ProfileHPick>(),
        CellClass<ProfileZone>(),
        CellClass<ProfileTool>(),
        CellClass<PointTool>(),
        CellClass<AdjustTool>(),
        CellClass<ArrayTool>(),
        CellClass<AngleTool>(),
        CellClass<VectorTool>(),
        CellClass<ec_TAngleMode>(),
        CellClass<BoolObjOpt>(),
        CellClass<BoxObjOpt>(),
        CellClass<Choice>(),
        CellClass<Choice_SetSuggest>(),
        CellClass<CircObjOpt>(),
        CellClass<CircTool>(),
        CellClass<CircToolSize>(),
        CellClass<CloneCollOpt>(),
        CellClass<CloneObj>(),
        CellClass<CloneRailOpt>(),
        CellClass<CloneRandOpt>(),
        CellClass<CloneSrcOpt>(),
        CellClass<Cmd>(),
        CellClass<ContNetPnt>(),
        CellClass<CsArea>(),
        CellClass<CsCloned>(),
        CellClass<CsTool>(),
        CellClass<CutUtilOpt>(),
        CellClass<CylObjOpt>(),
        CellClass<DistCell>(),
        CellClass<DistSize1D>(),
        CellClass<DocObj>(),
        CellClass<DocObjData>(),
        CellClass<ExtendRoofObjOpt>(),
        CellClass<ExtrudeOpt>(),
        CellClass<FenceObjOpt>(),
        CellClass<FixUcsCmd>(),
        CellClass<FloorObjOpt>(),
        CellClass<GObj>(),
        CellClass<GlobalOpt>(),
        CellClass<GridCmd>(),
        CellClass<InfoOpt>(),
        CellClass<Lib>(),
        CellClass<LibDir>(),
        CellClass<LibItem>(),
        CellClass<LibOpt>(),
        CellClass<LibOptContCell>(),
        CellClass<LibTypeView>(),
        CellClass<LibView>(),
        CellClass<LineCloneObj>(),
        CellClass<LineCloneOpt>(),
        CellClass<LineObjOpt>(),
        CellClass<LineRailingOpt>(),
        CellClass<LineRoofObjOpt>(),
        CellClass<NGonRoofObjOpt>(),
        CellClass<NetPnt>(),
        CellClass<NetTool>(),
        CellClass<NetTool_Close>(),
        CellClass<NetTool_DeleteLast>(),
        CellClass<NumPanel>(),
        CellClass<NumPanelCase>(),
        CellClass<NumPanelControl>(),
        CellClass<NumPanelSwitch>(),
        CellClass<ObjPanel>(),
        CellClass<Opt>(),
        CellClass<Opt_SetDefault>(),
        CellClass<Opt_SetPresetPathUser>(),
        CellClass<PipeObjOpt>(),
        CellClass<PointCloneObj>(),
        CellClass<PointCloneOpt>(),
        CellClass<PolObjOpt>(),
        CellClass<PopupDistSize1D>(),
        CellClass<PopupRailingObjOpt>(),
        CellClass<PointCsTool>(),
        CellClass<PopupRectToolSize>(),
        CellClass<PopupUvSize>(),
        CellClass<PopupWindowSizeOpt>(),
        CellClass<PortAxisOpt>(),
        CellClass<PrimOpt>(),
        CellClass<ProfileObjOpt>(),
        CellClass<QuadTool>(),
        CellClass<QuadUVOpt>(),
        CellClass<RadialCloneObj>(),
        CellClass<RadialCloneOpt>(),
        CellClass<RailingOpt>(),
        CellClass<RandUVOpt>(),
        CellClass<RectObjOpt>(),
        CellClass<RectCorn>(),
        CellClass<RectRoofObjOpt>(),
        CellClass<RectTool>(),
        CellClass<RectToolSize>(),
        CellClass<RectUVOpt>(),
        CellClass<ResetOptCmd>(),
        CellClass<RoofOpt>(),
        CellClass<RoundObjOpt>(),
        CellClass<Scene>(),
        CellClass<ScnCmd>(),
        CellClass<SnapOpt>(),
        CellClass<SphObjOpt>(),
        CellClass<Stair>(),
        CellClass<StairRailingOpt>(),
        CellClass<StairsOpt>(),
        CellClass<StepsOpt>(),
        CellClass<SurfaceCloneObj>(),
        CellClass<SurfaceCloneOpt>(),
        CellClass<UVOpt>(),
        CellClass<UVUtilOpt>(),
        CellClass<Ucs>(),
        CellClass<Constr>(),
        CellClass<PivConstr>(),
        CellClass<CornUcsConstr>(),
        CellClass<ChainUcsConstr>(),
        CellClass<ValType>(),
        CellClass<UnitsData>(),
        CellClass<Util>(),
        CellClass<WallObjOpt>(),
        CellClass<WebForumCmd>(),
        CellClass<WebSupportCmd>(),
        CellClass<WinDoorObjOpt>(),
        CellClass<WinDoorView>(),
        CellClass<WindowObjOpt>(),
        CellClass<WindowOpt>(),
        CellClass<PopupWindowOpt>(),
        CellClass<WindowShapeOpt>(),
        CellClass<ec_BoolMode>(),
        CellClass<ec_CylPrim>(),
        CellClass<ec_ParamMapItemType>(),
        CellClass<ec_PipeOffset>(),
        CellClass<ec_PipePrim>(),
        CellClass<ec_PipeShape>(),
        CellClass<ec_ProfHndPlace>(),
        CellClass<ec_RoundMode>(),
        CellClass<ec_AddLibType>(),
        CellClass<ec_SingleAll>(),
        CellClass<ec_TQuadMode>(),
        AncestryClass<ModifyOpt>(),
        AncestryClass<VaultOpt>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 64);
}
