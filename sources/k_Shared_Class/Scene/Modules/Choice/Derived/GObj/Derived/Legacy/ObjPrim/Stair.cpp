#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/Stair.h"

#include <cmath>
#include <string>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Lang/Asrt.h"

Step::~Step() = default;

SideSegs::~SideSegs() = default;

Stair::Stair(Elements* sink, Tag& steps) : _PrimObj(sink)
{
    AllocTags();
    SetSteps(steps);
}

Stair::~Stair()
{
    // The link leaves the object's synapser with the builder.
    ReleaseSteps();
}

void Stair::SetSteps(Tag& tag)
{
    ASRT(tag.IsData());
    // clang-format off
    ASRT("EX_TAG is initalized with incompatible type!" && Cell::IsInherited(tag.Get().CellSKey(),StepsOpt::CellSKeyStat()));
    // clang-format on
    ExTag& link = StepsTagM();
    if (link.IsData() && &link.TagC() == &tag)
        return;
    ReleaseSteps();
    link.SetTag(tag);
}

void Stair::ReleaseSteps()
{
    ExTag& link = StepsTagM();
    if (link.IsData())
        link.ReleaseTag();
}

bool Stair::ResetTool()
{
    m_cross.DeleteItems();
    m_left.DeleteItems();
    m_right.DeleteItems();
    m_steps.DeleteItems();
    return true;
}

namespace {

void PushRunSeg(Container<BaseSegment<double>>& list, const Vec3<double>& a, const Vec3<double>& b)
{
    LineSegment<double>* seg = new LineSegment<double>();
    seg->AllocLinePos(a, b);
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, static_cast<BaseSegment<double>*>(seg), 2);
}

bool IsFinitePnt(const Vec3<double>& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool AreFiniteSegsOne(const BaseSegment<double>& seg)
{
    for (int k = 0; k < seg.Count(); k++)
        if (!IsFinitePnt(seg.CalcCP(k)))
            return false;
    return true;
}

bool AreFiniteSegs(const Container<BaseSegment<double>>& segs)
{
    for (int i = 0; i < segs.Count(); i++)
        if (segs.IsObj(i))
            for (int k = 0; k < segs.Get(i).Count(); k++)
                if (!IsFinitePnt(segs.Get(i).CalcCP(k)))
                    return false;
    return true;
}

bool AreFinitePnts(const Points<double>& pnts)
{
    for (int i = 0; i < pnts.Count(); i++)
        if (!IsFinitePnt(pnts.PntsArray().Get(i).m_pos))
            return false;
    return true;
}

} // namespace

void Stair::AllocRect(int mode, int orient, const CSys<double>* cs, double sizeX, double sizeY, double depth)
{
    CSys<double>& c = m_csys.MoveObjM(
        cs != nullptr ? new CSys<double>(*cs)
                      : new CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                         Vec3<double>(0, 0, 0)));
    int m = 0;
    if (orient != 0)
        m = (mode == 2 ? sizeY < 0 : sizeY > 0) ? 2 : 0;
    else
        m = sizeX > 0 ? 1 : 3;
    if (depth < 0) {
        // The run climbs from the lowered base up to the drawn rectangle.
        c.m_o = c.m_o + c.m_k * depth;
        m += 2;
    }
    const double hw = std::fabs(sizeX) / 2;
    const double hl = std::fabs(sizeY) / 2;
    const Vec3<double> base[4] = {c.m_o - c.m_i * hw - c.m_j * hl, c.m_o + c.m_i * hw - c.m_j * hl,
                                  c.m_o + c.m_i * hw + c.m_j * hl, c.m_o - c.m_i * hw + c.m_j * hl};
    Vec3<double> q[4];
    for (int i = 0; i < 4; i++)
        q[i] = base[((i - m) % 4 + 4) % 4];
    PushRunSeg(m_cross, q[0], q[1]);
    PushRunSeg(m_cross, q[3], q[2]);
    PushRunSeg(m_left, q[0], q[3]);
    PushRunSeg(m_right, q[1], q[2]);
}

void Stair::AllocFlights(double depth, double tol)
{
    (void)depth;
    // Landings come with the chain stairs; every other flight is plain steps.
    const Vec3<double> up = m_csys.Obj().m_k;
    for (int i = 0; i + 1 < m_cross.Count(); i++) {
        const FlightEdges edges = {m_cross.GetP(i), m_right.GetP(i), m_cross.GetP(i + 1), m_left.GetP(i)};
        (void)AllocSteps(m_steps, false, Steps(), up, tol, edges);
    }
}

int Stair::FreezeDivOf(const StepsOpt& opt)
{
    const int div = opt.SidesPerSeg().m_value;
    if (div > kMaxFreezeDiv) {
        BuildingNote("Stair: " + std::to_string(div) + " sides per segment are more than " +
                     std::to_string(kMaxFreezeDiv) + "; the surfaces are turned into polygons with " +
                     std::to_string(kMaxFreezeDiv) + ".");
        return kMaxFreezeDiv;
    }
    if (div < 1) {
        BuildingNote("Stair: " + std::to_string(div) + " sides per segment are fewer than one; the surfaces are "
                     "turned into polygons with one.");
        return 1;
    }
    return div;
}

void Stair::Build(bool forceHeight, Tag& depthTag, bool reverse, const RailingOpt& railOpt, double tol)
{
    if (m_csys.IsEmpty())
        return;
    if (!(tol <= Steps().StepDepth().m_value)) {
        BuildingNote("Stair: a step depth of " + std::to_string(Steps().StepDepth().m_value) +
                     " is below the tolerance; no stair is built.");
        return;
    }
    DblCell& depthCell = depthTag.CellTM<DblCell>();
    const double depth = depthCell.m_value;
    AllocFlights(depth, tol);
    for (int i = 0; i < m_steps.Count(); i++) {
        const Step& step = m_steps.Get(i);
        const bool finite = (!step.m_front.IsObj() || AreFiniteSegsOne(step.m_front.Obj())) &&
                            (!step.m_back.IsObj() || AreFiniteSegsOne(step.m_back.Obj())) &&
                            AreFiniteSegs(step.m_left) && AreFiniteSegs(step.m_right) &&
                            AreFiniteSegs(step.m_left_offset) && AreFiniteSegs(step.m_right_offset);
        if (!finite) {
            BuildingNote("Stair: a step edge is not finite; no stair is built.");
            m_steps.DeleteItems();
            return;
        }
    }

    if (IsToolDepthTypeZero(Steps())) {
        for (int i = 0; i < m_steps.Count(); i++) {
            const Step& step = m_steps.Get(i);
            CurSegSet set;
            set.m_seg1 = StepEdgeP(step.m_front);
            set.m_seg2 = StepEdgeP(step.m_back);
            set.m_segs1 = &step.m_left;
            set.m_segs2 = &step.m_right;
            m_curs.AddSegCurs(set);
        }
        m_curs.Join(tol);
        return;
    }

    const int n = m_steps.Count();
    if (n == 0)
        return;
    if (forceHeight && depth != 0) {
        StepsM().StepHeightDirtSynap().m_value = depth / n;
    } else {
        const double total = n * Steps().StepHeight().m_value;
        if (!std::isfinite(total)) {
            BuildingNote("Stair: " + std::to_string(n) + " steps of height " +
                         std::to_string(Steps().StepHeight().m_value) + " are no finite height; no stair is built.");
            return;
        }
        depthCell.m_value = total;
        depthTag.SetDirt();
    }
    const double h = std::fabs(Steps().StepHeight().m_value);
    AllocStepsMesh(m_polys, m_steps, Steps(), m_csys.Obj(), reverse ? 1 : 0, h, tol);
    const StepsOpt& opt = Steps();
    if (opt.Rail().m_value != StepsOpt::kRailNone) {
        if (opt.RightRail().m_value != 0)
            BuildRail(1, railOpt, tol);
        if (opt.LeftRail().m_value != 0)
            BuildRail(0, railOpt, tol);
    }
    BuildBeam(tol);
    if (!AreFinitePnts(m_polys.m_pnts) || !AreFinitePnts(m_curs.Pnts())) {
        BuildingNote("Stair: a point of the steps is not finite; no stair is built.");
        ClearPolygonSet(m_polys);
        if (ElemP() != nullptr)
            m_curs.Reset(*ElemP());
    }
}
