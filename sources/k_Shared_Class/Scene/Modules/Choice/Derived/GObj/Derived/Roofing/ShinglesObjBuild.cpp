#include <cmath>
#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/ShingleRoof.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ShinglesObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"

namespace {

// 1 / 630000 in the object's units.
constexpr double kShinglesTol = 1.5873015873015873e-6;

} // namespace

CSys<double> ShinglesObj::LayoutFrame(const CSys<double>& m, std::int32_t port_axis)
{
    // Any stored int names an axis: v mod 8, non-negative; the floor's table
    // reads 6 and 7 as 0.
    const int code = static_cast<int>(((static_cast<std::int64_t>(port_axis) % 8) + 8) % 8);
    return FloorObj::LocalFrame(m, code);
}

void ShinglesObj::BuildShingles(Wrap& own)
{
    ShinglesPreset preset(kPresetType);
    ExportShinglePreset(preset);
    ShingleRoof roof(ElemP());
    if (!Wrap::LoadParentMesh(own, roof, 2, 0))
        return;
    own.SetName(PresetLib().LOpt().File().m_value);
    const CSys<double> frame = LayoutFrame(own.GetPlatfObjCSys(), ObjPortAxis().PortAxis().m_value);
    ShingleShapeSet shapes(*this);
    roof.LayShingles(m_polys, frame, preset, shapes, kShinglesTol);
    if (!roof.BuildNote().IsEmpty()) {
        FreeMesh();
        m_build_note.SetString(roof.BuildNote().String());
        return;
    }
    // Values of a preset file may be anything; the host gets no point that
    // is not finite.
    if (!m_polys.m_pnts.AllFinite())
        FreeMesh();
}
