// The top rail and the sub-rails: the chain's copies, lengthened or
// shortened at open ends, lifted along the frame's up axis and swept.
#include <string>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingChain.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingOpt.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

namespace {

using Chain = Container<BaseSegment<double>>;

// A closed chain has no ends to move.
void RailPath(Chain& out, const Chain& chain, double e, bool closed, double tol)
{
    if (closed || e == 0.0)
        AppendRailCopies(out, chain);
    else if (e > 0)
        SEG::ExtendEnds(out, chain, e, e);
    else if (e < 0)
        SEG::CropByLength(out, chain, -e, RailChainLength(chain) + e, tol);
}

void LiftAndSweep(GObj& target, Chain& path, const Vec3<double>& lift, bool closed, const CSys<double>& frame,
                  double size, double tol, int profile)
{
    for (int i = 0; i < path.Count(); i++) {
        path.GetM(i).Move(lift);
        path.GetM(i).RefreshBox();
    }
    SEG::ReduceLines(path, nullptr, closed, kRailOneDegree);
    RailingOpt::SweepProfile(target, path, closed, 0, frame.m_k, frame.m_i, size, tol, profile);
}

} // namespace

void RailingOpt::BuildRails(GObj& target, const Container<BaseSegment<double>>& chain, const RailingOpt& opt,
                            const CSys<double>& frame, double tol)
{
    if (chain.Count() == 0)
        return;
    const bool closed = SEG::IsClosedLocked(chain, tol);
    Chain path;
    RailPath(path, chain, opt.RailExtend().m_value, closed, tol);
    LiftAndSweep(target, path, frame.m_k * opt.High().m_value, closed, frame, opt.RailSize().m_value, tol,
                 opt.RailProfile().Get());
}

void RailingOpt::BuildSubRails(GObj& target, DynamicArray<double>& heights,
                               const Container<BaseSegment<double>>& chain, const RailingOpt& opt,
                               const CSys<double>& frame, double tol)
{
    if (chain.Count() == 0)
        return;
    const int n = opt.SubRailCount().m_value;
    if (n > kRailMaxElements) {
        RailingNote("Sub-rails: a count of " + std::to_string(n) + " is more than " +
                    std::to_string(kRailMaxElements) + "; none built.");
        return;
    }
    const double low = opt.Low().m_value + opt.SubRailLowDrift().m_value;
    const double high = opt.High().m_value + opt.SubRailHighDrift().m_value;
    const bool closed = SEG::IsClosedLocked(chain, tol);
    const double step = n > 0 ? (high - low) / n : 0.0;
    for (int i = 0; i < n; i++) {
        Chain path;
        RailPath(path, chain, opt.SubRailExtend().m_value, closed, tol);
        const double h = low + i * step;
        heights.AddItemToArray(h, 4);
        LiftAndSweep(target, path, frame.m_k * h, closed, frame, opt.SubRailSize().m_value, tol,
                     opt.SubRailProfile().Get());
    }
}
