#include "_KTL_/Geometry/RegisterGeometryCells.h"

#include "_KTL_/Geometry/Nurbs/Derived/ConnectNurbs/JoinNurbs.h"
#include "_KTL_/Geometry/Nurbs/Derived/DetailNurbs/RefDataCell.h"
#include "_KTL_/Geometry/Nurbs/Derived/DetailNurbs/RefineNurbs.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/ConnectNurbs/JoinOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/DetailNurbs/RefineOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/EtpNurbs/Derived/ExplodeNurbs.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/EtpNurbs/Derived/ExplodeOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/PatchNurbs/FlatPatchOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/PatchNurbs/PatchOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/PatchNurbs/SoftOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/PatchNurbs/TerPatchOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/SmartNurbs/OffsetEtpNurbs.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/SmartNurbs/OffsetOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/SmartNurbs/OffsetSel.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EditNurbs.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EtpNurbs.h"
#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/IntersectNurbs.h"
#include "_KTL_/Geometry/Nurbs/Derived/PatchNurbs/FlatPatchNurbs.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/HPick.h"
#include "_KTL_/Geometry/Nurbs/Modules/Vault/VaultObj.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"

void RegisterGeometryCells(DynamicArray<CellRegistration>& classes)
{
    const CellRegistration mine[] = {
        CellClass<Nurbs<double>>(),
        CellClass<Nurbs<float>>(),
        CellClass<EditNurbs<double>>(),
        CellClass<EditNurbs<float>>(),
        CellClass<FlatPatchNurbs<double>>(),
        CellClass<FlatPatchNurbs<float>>(),
        CellClass<EtpNurbs<double>>(),
        CellClass<EtpNurbs<float>>(),
        CellClass<OffsetEtpNurbs<double>>(),
        CellClass<OffsetEtpNurbs<float>>(),
        CellClass<ExplodeNurbs<double>>(),
        CellClass<ExplodeNurbs<float>>(),
        CellClass<HPick>(),
        CellClass<PosHPick>(),
        CellClass<ChainHPick>(),
        CellClass<ExplodeOpt>(),
        CellClass<ec_ExplCurTo>(),
        CellClass<FlatPatchOpt>(),
        CellClass<JoinOpt>(),
        CellClass<ec_MergeThresh>(),
        CellClass<OffsetOpt>(),
        CellClass<PatchOpt>(),
        CellClass<RefineOpt>(),
        CellClass<SoftOpt>(),
        CellClass<TerPatchOpt>(),
        CellClass<ec_TerProjMode>(),
        CellClass<EtpsCell>(),
        CellClass<OffsetSel<double>>(),
        CellClass<OffsetSel<float>>(),
        CellClass<VaultObj>(),
        CellClass<RefineNurbs<double>>(),
        CellClass<RefineNurbs<float>>(),
        CellClass<RefDataCell<double>>(),
        CellClass<RefDataCell<float>>(),
        CellClass<IntersectNurbs<double>>(),
        CellClass<IntersectNurbs<float>>(),
        CellClass<JoinNurbs<double>>(),
        CellClass<JoinNurbs<float>>(),
    };
    for (const CellRegistration& c : mine)
        classes.AddItemToArray(c, 16);
}
