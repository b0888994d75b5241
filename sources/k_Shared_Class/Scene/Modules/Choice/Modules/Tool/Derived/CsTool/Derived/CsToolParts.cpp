#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolParts.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"

namespace {

TagPath DepthPath(const char* name, int index, std::uint64_t value_key)
{
    TagPath path;
    path.SetText("CsTool", CellKey::CsTool, name, value_key);
    path.AddItem(CellKey::CsTool, index, value_key, name, 1);
    path.SetLastName(name);
    return path;
}

void FillDepthType(TagPath& path)
{
    path = DepthPath("DepthType", CsTool::TAGS_BLOCK_INDEX_1015, CellKey::ec_2D3D);
}

class EnableIf3D : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIf3D(); }
    bool IsTrue(NumPanel& panel) const override
    {
        return static_cast<const ec_2D3D&>(panel.TagPathToCell(FillDepthType)).Get() == 1;
    }
};

} // namespace

namespace CsToolParts {

bool Coincide(const Vec3<double>& a, const Vec3<double>& b)
{
    const double tol = 9.999999747378752e-06;
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

bool IsNone(int e)
{
    const int err = -1;
    ASRT(e != err);
    return e == 0;
}

CsHnd& MakeHnd(CsTool& tool, SObject<CsHnd>& slot, std::int32_t id, std::int32_t flags)
{
    CSys<double> cs;
    (void)tool.ToolCs(cs);
    CsHnd& hnd = slot.MoveObjM(new CsHnd(cs.m_o, tool, flags, id));
    hnd.SetPosAndStart(cs.m_o);
    tool.m_hnd.AddNew(16) = &hnd;
    return hnd;
}

int FindLegacyRow(const LegacyRow* rows, int count, const char* name, const std::uint64_t* value_key, double version,
                  double bound)
{
    int found = -1;
    double best = bound;
    for (int i = 0; i < count; i++) {
        const LegacyRow& row = rows[i];
        if (std::strcmp(name, row.name) != 0 || (value_key != nullptr && *value_key != row.value_key))
            continue;
        const double d = row.last_version - version;
        if (d >= 0 && d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

LegacyTag* NewSizeZTag(HCell* owner, double last_version, double target_version)
{
    LegacyTag* tag = new LegacyTag("SizeZ", owner, new DistCell(), last_version, target_version);
    TagPath& path = tag->TagPathM();
    path.AddItem(CsTool::CellSKeyStat(), CsTool::TAGS_BLOCK_INDEX_1016, 0, "Depth", 1);
    path.SetLastName("Depth");
    path.SetText("CsTool", CsTool::CellSKeyStat(), "Depth", 0);
    path.SetByName(true);
    return tag;
}

void AddDepthRows(NumPanel& panel, s_PanGenHelper& gen)
{
    TagPath depth_type;
    FillDepthType(depth_type);
    const PanStrItems kinds(2, "2D", "3D");
    panel.AddEnumControl(gen, depth_type, 0, kinds, "", nullptr);
    const EnableIf3D in_3d;
    const ParamCell<double> range(0.0, -DBL_MAX, DBL_MAX);
    panel.AddDblControl(gen, DepthPath("Depth", CsTool::TAGS_BLOCK_INDEX_1016, CellKey::DistCell), 1, range, "Depth",
                        &in_3d);
}

} // namespace CsToolParts
