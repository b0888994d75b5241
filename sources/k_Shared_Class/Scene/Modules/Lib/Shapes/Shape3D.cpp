#include "Scene/Modules/Lib/Shapes/Shape3D.h"

#include "_KTL_/Lang/Asrt.h"

Shape3D::Shape3D(Elements* materials, int lib_type)
    : Shape(materials, lib_type, Vec3<double>(1, 1, 1)), m_polys(materials)
{
}

Shape3D::~Shape3D() = default;

bool Shape3D::HasData() const
{
    return m_polys.m_pols.Count() > 0 || m_polys.m_shpinsts.Count() > 0;
}

::Curs& Shape3D::CursM()
{
    AsrtInvalidRef();
}

void Shape3D::Empty()
{
    ClearPolygonSet(m_polys);
    for (int k = 0; k < 3; k++) {
        m_fix_ranges[k].Reset();
        m_axis_ranges[k].Reset();
        m_axis_fixed[k].Reset();
    }
    m_outline.Reset();
    m_pivots.Reset();
    m_fence_parts_done = false;
    m_is_loaded = false;
    m_repeat_lo = 0;
    m_repeat_hi = 1;
}

