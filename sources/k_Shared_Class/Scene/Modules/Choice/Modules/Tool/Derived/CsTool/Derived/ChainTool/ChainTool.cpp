#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"

#include <cmath>
#include <cstring>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/NetToolActions.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolEnums.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"

NetTool::~NetTool()
{
    m_width_hnd.ResetObj();
    m_tan_hnds.DeleteItems();
}

void NetTool::ConnectLocked(const ec_NetMode& mode)
{
    ModeM().Copy(mode);
    m_but_lck = &AddTagBut(1, 0, 0, 0, 0, "LCK", &LockedTagM()).ObjM();
    Reset();
}

void NetTool::AddSideButs(Tag& side)
{
    AddTagBut(1, 1, 0, 3, 0, "left", &side);
    AddTagBut(1, 2, 0, 3, 2, "cent", &side);
    AddTagBut(1, 3, 0, 3, 1, "right", &side);
}

void NetTool::ConnectTangent()
{
    m_but_tan = &AddTagBut(1, 0, 0, 0, 0, "TAN", &TangentTagM()).ObjM();
}

void NetTool::ConnectStartEnd()
{
    m_but_start = &AddTagBut(1, 1, 0, 0, 0, "start", &StartTagM()).ObjM();
    m_but_end = &AddTagBut(1, 2, 0, 0, 0, "end", &EndTagM()).ObjM();
}

SSlave<Cell> NetTool::Processing(const Cell& msg)
{
    if (msg.CellSKey() == NetTool_DeleteLast::CellSKeyStat())
        DeleteLastPnt();
    else if (msg.CellSKey() == NetTool_Close::CellSKeyStat())
        CloseChain();
    return SSlave<Cell>();
}

void NetTool::CloseChain()
{
    if (IsPhase() && PointsCount() >= 3 && Locked().m_value == 0)
        LockedDirt().m_value = 1;
}

void NetTool::DeleteLastPnt()
{
    if (Locked().m_value == 1) {
        LockedDirt().m_value = 0;
        return;
    }
    if (PointsCount() == 0) {
        SetDirt();
        return;
    }
    ContNetPnt& pnts = PointsDirtSynap();
    pnts.m_pnts.DeleteLast();
    pnts.SetDirt();
    DropDeadHnds();
    if (PointsCount() > 0)
        SetActivePnt(PointsCount() - 1);
    else
        SetDirt();
}

void NetTool::Reset()
{
    ContNetPnt& pnts = PointsM();
    pnts.m_pnts.DeleteItems();
    pnts.SetDirt();
    FreeHnds();
    CsTool::Reset();
}

void NetTool::FollowLineType(std::int32_t type)
{
    if (type != 0 && type != 1 && type != 2)
        return;
    ValType& vt = ToolValTypeM();
    vt.TypeDirt().m_value = type == 1 ? 0 : -1;
    vt.AdjustDirt().m_value = type == 1 ? 1 : -1;
    vt.RangeDirt().m_value = type == 1 ? 1 : -1;
}

void NetTool::FreeHnds()
{
    m_tan_hnds.DeleteItems();
    m_width_hnd.ResetObj();
    DropDeadHnds();
}

Vec2<double> NetTool::OffsetToolCs(double dx, double dy)
{
    // "Pos" is kept in work-UCS coordinates: shifted with the UCS, a point
    // keeps its scene position, and a saved chain reloads where it was.
    for (int i = 0; i < PointsCount(); i++) {
        NetPnt& pnt = PntM(i);
        Vec3<double>& pos = pnt.PosM().m_value;
        pos.x -= dx;
        pos.y -= dy;
        pnt.SetDirt();
    }
    return CsTool::OffsetToolCs(dx, dy);
}

bool NetTool::HasBaseHnd() const
{
    return PointsCount() > 0 && Points().m_pnts.IsObj(0) && Pnt(0).m_hnd.IsObj();
}

const Hnd& NetTool::BaseHnd() const
{
    return Pnt(0).m_hnd.Obj();
}

bool NetTool::IsChainClosed() const
{
    const int n = PointsCount();
    if (!IsPhase() || n < 3 || !Points().m_pnts.IsObj(0) || !Points().m_pnts.IsObj(n - 1))
        return false;
    const Vec3<double>& a = Pnt(0).Pos().m_value;
    const Vec3<double>& b = Pnt(n - 1).Pos().m_value;
    return std::fabs(a.x - b.x) < kClosedTol && std::fabs(a.y - b.y) < kClosedTol &&
           std::fabs(a.z - b.z) < kClosedTol;
}

int NetTool::TagIndexByName(const char* name)
{
    static const char* const kOwn[] = {"Mode", "Side", "Width", "Locked", "Start", "End", "Tangent", "Dist", "Angle"};
    for (int i = 0; i < 9; i++)
        if (std::strcmp(name, kOwn[i]) == 0)
            return TAGS_BLOCK_INDEX_1078 + i;
    if (std::strcmp(name, "StepOffset") == 0)
        return TAGS_BLOCK_INDEX_1024;
    if (std::strcmp(name, "StepDist") == 0)
        return TAGS_BLOCK_INDEX_1023;
    if (std::strcmp(name, "Step") == 0)
        return TAGS_BLOCK_INDEX_1022;
    return CsTool::TagIndexByName(name);
}

namespace {

// The records of older data that no current tag takes, by legacy position.
struct LegacyRecord {
    int position;
    const char* name;
    std::uint64_t key;
};

const LegacyRecord kLegacy[] = {
    {5, "SingleAll", ec_SingleAll::CellSKeyStat()}, {4, "Point", NetPnt::CellSKeyStat()},
    {3, "PointI", IntCell::CellSKeyStat()},         {2, "Width", DistCell::CellSKeyStat()},
    {1, "Side", ec_LRC::CellSKeyStat()},
};

// The position of a record of this class's table (of that value class when
// key is given) that matches nearer than best, which it then narrows; -1.
int FindOwnLegacy(const char* name, const std::uint64_t* key, double version, double& best)
{
    const double d = NetTool::kLegacyVersion - version;
    int found = -1;
    for (const LegacyRecord& rec : kLegacy)
        if (std::strcmp(name, rec.name) == 0 && (key == nullptr || *key == rec.key) && d >= 0 && d < best) {
            found = rec.position;
            best = d;
        }
    return found;
}

} // namespace

int NetTool::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    double best = bound;
    const int own = FindOwnLegacy(name, &value_key, version, best);
    const int base = CsTool::FindLegacyTagKey(name, value_key, version, best);
    return base != -1 ? base : own;
}

int NetTool::FindLegacyTag(const char* name, double version, double bound) const
{
    double best = bound;
    const int own = FindOwnLegacy(name, nullptr, version, best);
    const int base = CsTool::FindLegacyTag(name, version, best);
    return base != -1 ? base : own;
}

void NetTool::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index <= 0) {
        CsTool::AllocLegacyTag(index, holder);
        return;
    }
    for (const LegacyRecord& rec : kLegacy) {
        if (rec.position != index)
            continue;
        Cell* value = nullptr;
        if (index == 5) {
            auto* single = new ec_SingleAll();
            single->m_value = ec_SingleAll::err;
            value = single;
        } else if (index == 1) {
            auto* side = new ec_LRC();
            side->m_value = ec_LRC::err;
            value = side;
        } else {
            value = Cell::Create(rec.key);
        }
        ASRT(holder.IsEmpty());
        // Target version 0: the value is read and dropped.
        holder.MoveObj(new LegacyTag(rec.name, this, value, kLegacyVersion, 0));
        return;
    }
}
