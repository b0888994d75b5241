#include "Scene/Modules/Lib/Shapes/Shape.h"

#include "system/SysIO.h"

Shape::Shape(Elements* materials, int lib_type, const Vec3<double>& dims)
    : OldLibFile(lib_type), m_materials(materials)
{
    const double scale = GetMasterScale();
    m_dims = Vec3<double>(dims.x / scale, dims.y / scale, dims.z / scale);
}
