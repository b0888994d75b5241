#include "Scene/Modules/Opt/Modules/SnapOpt.h"

#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"

#include <algorithm>
#include <cmath>

#include "_KTL_/Lang/Asrt.h"

double SnapOpt::SnapPix(double pix_size) const
{
    return SnapPix().m_value * pix_size;
}

bool SnapOpt::GridUnit(double& unit, double pix_size) const
{
    unit = GridUnit().m_value;
    return unit >= 3 * pix_size;
}

bool SnapOpt::IsModeAuto() const
{
    return Mode().Get() == 1;
}

bool SnapOpt::IsModeFix() const
{
    return Mode().Get() == 2;
}

std::uint32_t SnapOpt::ObjSnapKinds() const
{
    std::uint32_t kinds = 0;
    if (Surf().m_value)
        kinds |= kSurfKind;
    if (Edg().m_value)
        kinds |= kEdgKind;
    if (Pnt().m_value)
        kinds |= kPntKind;
    if (Pivot().m_value)
        kinds |= kPivotKind;
    return kinds;
}

int SnapOpt::TagIndexByName(const char* name)
{
    return TagIndexByNameInBlock(name);
}

// The thresholds lie at 1.5, 3.5 and 7.5 of a decade (0.75, 0.35 and 0.15
// below 1). DeltaSens comes from the options file: below one pixel it counts
// as one, which keeps the logarithm finite and the step above 0.
double SnapOpt::CalcDeltaDistPrecStep(double pix_size) const
{
    ASRT(pix_size>0);
    const double a = std::log10(DeltaSensPix() * pix_size);
    const double n = std::trunc(a);
    const double f = a - n;
    const double decade = std::pow(10.0, n);
    if (a >= 0) {
        if (f < 0.17609125905568124)
            return decade;
        if (f < 0.5440680443502757)
            return 2 * decade;
        if (f < 0.8750612633917001)
            return 5 * decade;
        return 10 * decade;
    }
    if (f > -0.12493873660829995)
        return decade;
    if (f > -0.4559319556497244)
        return 0.5 * decade;
    if (f > -0.8239087409443188)
        return 0.2 * decade;
    return 0.1 * decade;
}

// The precisions come from the options file: held within 0 to 15 digits, a
// step is never 0 and a value written with them stays a short text.
int SnapOpt::WeightPrec() const
{
    return std::clamp(DeltaWeightPrec().m_value, 0, 15);
}

int SnapOpt::AnglePrec() const
{
    return std::clamp(DeltaAnglePrec().m_value, 0, 15);
}

double SnapOpt::DeltaWeightStep() const
{
    return 1.0 / std::pow(10.0, WeightPrec());
}

double SnapOpt::DeltaAngleStep() const
{
    return (std::numbers::pi / 180) / std::pow(10.0, AnglePrec());
}

int SnapOpt::DeltaSensPix() const
{
    return std::max(DeltaSens().m_value, 1);
}

namespace {

double SidewaysPixels(const BEvent& event, int sens)
{
    return (event.PixPnt().x - event.DownPnt().x) / (event.PixSize() * sens);
}

} // namespace

double SnapOpt::CalcDeltaWeight(const BEvent& event) const
{
    return SidewaysPixels(event, DeltaSensPix()) * DeltaWeightStep();
}

double SnapOpt::CalcDeltaAngle(const BEvent& event) const
{
    return SidewaysPixels(event, DeltaSensPix()) * DeltaAngleStep();
}
