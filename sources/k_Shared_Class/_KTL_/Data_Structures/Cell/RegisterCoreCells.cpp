#include "_KTL_/Data_Structures/Cell/CellTable.h"

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ClassContCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ContVecCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/ContCell/DAV3DCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/FlagCell/FlagsCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCellAct.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/BTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/AngleCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/IdxCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/PathCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/TagPathCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/Xx.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/BBox2DCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/Vec3DIoCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"
#include "system/Gates/GateKey.h"
#include "system/VirtualGate.h"

void RegisterCoreCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<AngleCell>(),
        CellClass<BTag>(),
        CellClass<BoolCell>(),
        CellClass<CSysDCell>(),
        CellClass<Cell>(),
        CellClass<ClassContCell>(),
        CellClass<ContVec2DCell>(),
        CellClass<ContVec2FCell>(),
        CellClass<ContVec3DCell>(),
        CellClass<ContVec4DCell>(),
        CellClass<DAV3DCell>(),
        CellClass<DblCell>(),
        CellClass<DblParamCell>(),
        CellClass<EnumICell>(),
        CellClass<ExTag>(),
        CellClass<FlagsCell>(),
        CellClass<FloatCell>(),
        CellClass<FltBox2>(),
        CellClass<FltParamCell>(),
        CellClass<GCell>(),
        CellClass<GateKey>(),
        CellClass<HCell>(),
        CellClass<HCell_AddChild_Act>(),
        CellClass<HCell_Replace_Act>(),
        CellClass<IdxCell>(),
        CellClass<IntCell>(),
        CellClass<IntParamCell>(),
        CellClass<LegacyTag>(),
        CellClass<PathCell>(),
        CellClass<RayDCell>(),
        CellClass<StringCell>(),
        CellClass<StringContCell>(),
        CellClass<Tag>(),
        CellClass<TagPathCell>(),
        CellClass<U64Cell>(),
        CellClass<Vec2DCell>(),
        CellClass<Vec2FCell>(),
        CellClass<Vec2ICell>(),
        CellClass<Vec3DCell>(),
        CellClass<Vec3DIoCell>(),
        CellClass<Vec4DCell>(),
        CellClass<VirtualGate>(),
        CellClass<VirtualGate_Get_GateMode_Msg>(),
        CellClass<Xx<double>>(),
        CellClass<Xx<float>>(),
        CellClass<ec_2D3D>(),
        CellClass<ec_Attach>(),
        CellClass<ec_BoxPrim>(),
        CellClass<ec_Cage9>(),
        CellClass<ec_CloneAlign>(),
        CellClass<ec_CloneColl>(),
        CellClass<ec_CloneLibType>(),
        CellClass<ec_ClonePriority>(),
        CellClass<ec_CloneSpacing>(),
        CellClass<ec_CloneSurCount>(),
        CellClass<ec_CollType>(),
        CellClass<ec_Corn4>(),
        CellClass<ec_CutMode>(),
        CellClass<ec_DUC>(),
        CellClass<ec_DistUnits>(),
        CellClass<ec_Edg4>(),
        CellClass<ec_FloorMode>(),
        CellClass<ec_HV>(),
        CellClass<ec_LRC>(),
        CellClass<ec_LayHV>(),
        CellClass<ec_LibType>(),
        CellClass<ec_LineCurSpl>(),
        CellClass<ec_LineType>(),
        CellClass<ec_NetMode>(),
        CellClass<ec_OffIdNormTan>(),
        CellClass<ec_OffIdPos>(),
        CellClass<ec_OffPntDerAcc>(),
        CellClass<ec_PolInst>(),
        CellClass<ec_DrillMode>(),
        CellClass<ec_WinDoorType>(),
        CellClass<ec_WinDrill>(),
        CellClass<ec_WinGeom>(),
        CellClass<ec_WindowTopType>(),
        CellClass<ec_WinAlign>(),
        CellClass<ec_PolysType>(),
        CellClass<ec_PresetPath>(),
        CellClass<ec_RailFillingH>(),
        CellClass<ec_RailFillingV>(),
        CellClass<ec_RailPostPlace>(),
        CellClass<ec_RailProfile>(),
        CellClass<ec_RailSubPostDiv>(),
        CellClass<ec_RailSubPostPlace>(),
        CellClass<ec_RandUvMode>(),
        CellClass<ec_ScaleType>(),
        CellClass<ec_RoofTipEdge>(),
        CellClass<ec_RoofType>(),
        CellClass<ec_SceneLib>(),
        CellClass<ec_SegFull>(),
        CellClass<ec_SetSuggest>(),
        CellClass<ec_Slope>(),
        CellClass<ec_SnapAngle>(),
        CellClass<ec_StairBeam>(),
        CellClass<ec_StairPlatf>(),
        CellClass<ec_StairRail>(),
        CellClass<ec_StepsType>(),
        CellClass<ec_Suggest>(),
        CellClass<ec_SurfGroup>(),
        CellClass<ec_TArcMode>(),
        CellClass<ec_TCirMode>(),
        CellClass<ec_TRectMode>(),
        CellClass<ec_TVecMode>(),
        CellClass<ec_Top>(),
        CellClass<ec_UVRectMode>(),
        CellClass<ec_UVStretchMode>(),
        CellClass<ec_UcsMode>(),
        CellClass<ec_UiBoxVisibility>(),
        CellClass<ec_UtilMode>(),
        CellClass<ec_ValAdjust>(),
        CellClass<ec_ValRange>(),
        CellClass<ec_ValType>(),
        CellClass<ec_RadAngMode>(),
        CellClass<fc_UiButtMode>(),
        CellClass<fc_UiEditStyle>(),
        AncestryClass<ec_DragCtrl>(),
        AncestryClass<ec_DragRefine>(),
        AncestryClass<ec_SelMode>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 128);
}
