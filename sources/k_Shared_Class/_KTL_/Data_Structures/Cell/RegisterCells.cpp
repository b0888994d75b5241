#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistSize1D.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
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
#include "system/Gates/ClipboardGate.h"
#include "system/Gates/DragDropGate.h"
#include "system/Gates/GateKey.h"
#include "system/Gates/HddGate.h"
#include "system/VirtualGate.h"

// Each class goes in at its place in CELL_CLASS_LIST, so that the calls keep
// the list's order as the system grows towards the whole list.
void RegisterCells()
{
    Register<AngleCell>();
    Register<BTag>();
    Register<BoolCell>();
    Register<CSysDCell>();
    Register<Cell>();
    Register<ClassContCell>();
    Register<ClipboardGate>();
    Register<ClipboardGateKey>();
    Register<ContVec2DCell>();
    Register<ContVec2FCell>();
    Register<ContVec3DCell>();
    Register<ContVec4DCell>();
    Register<DAV3DCell>();
    Register<DblCell>();
    Register<DblParamCell>();
    Register<DistCell>();
    Register<DistSize1D>();
    Register<DragDropGate>();
    Register<DragDropGateKey>();
    Register<EnumICell>();
    Register<ExTag>();
    Register<FlagsCell>();
    Register<FloatCell>();
    Register<FltBox2>();
    Register<FltParamCell>();
    Register<GCell>();
    Register<GateKey>();
    Register<HCell>();
    Register<HCell_AddChild_Act>();
    Register<HCell_Replace_Act>();
    Register<HddGate>();
    Register<HddGateKey>();
    Register<IdxCell>();
    Register<IntCell>();
    Register<IntParamCell>();
    Register<LegacyTag>();
    Register<PathCell>();
    Register<RayDCell>();
    Register<StringCell>();
    Register<StringContCell>();
    Register<Tag>();
    Register<TagPathCell>();
    Register<U64Cell>();
    Register<Vec2DCell>();
    Register<Vec2FCell>();
    Register<Vec2ICell>();
    Register<Vec3DCell>();
    Register<Vec3DIoCell>();
    Register<Vec4DCell>();
    Register<VirtualGate>();
    Register<VirtualGate_Get_GateMode_Msg>();
    Register<Xx<double>>();
    Register<Xx<float>>();
    Register<ec_Cage9>();
    Register<ec_CloneAlign>();
    Register<ec_CloneColl>();
    Register<ec_ClonePriority>();
    Register<ec_CloneSpacing>();
    Register<ec_CloneSurCount>();
    Register<ec_CollType>();
    Register<ec_Corn4>();
    Register<ec_DUC>();
    Register<ec_DistUnits>();
    Register<ec_HV>();
    Register<ec_LRC>();
    Register<ec_LayHV>();
    Register<ec_LibType>();
    Register<ec_LineType>();
    Register<ec_NetMode>();
    Register<ec_PolysType>();
    Register<ec_RailFillingH>();
    Register<ec_RailFillingV>();
    Register<ec_RailPostPlace>();
    Register<ec_RailProfile>();
    Register<ec_RailSubPostDiv>();
    Register<ec_RailSubPostPlace>();
    Register<ec_ScaleType>();
    Register<ec_SceneLib>();
    Register<ec_SetSuggest>();
    Register<ec_StairBeam>();
    Register<ec_StairPlatf>();
    Register<ec_StairRail>();
    Register<ec_StepsType>();
    Register<ec_Suggest>();
    Register<ec_TVecMode>();
    Register<ec_UVStretchMode>();
    Register<ec_UiBoxVisibility>();
    Register<ec_UtilMode>();
    Register<ec_ValAdjust>();
    Register<fc_UiButtMode>();
    Register<fc_UiEditStyle>();
}
