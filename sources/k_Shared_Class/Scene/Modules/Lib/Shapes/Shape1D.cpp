#include "Scene/Modules/Lib/Shapes/Shape1D.h"

#include "Scene/Modules/Lib/Shapes/CurveShapeFile.h"
#include "system/SysIO.h"
#include "system/TextFile.h"

Shape1D::Shape1D(Elements* materials, int lib_type) : Shape(materials, lib_type, Vec3<double>(1, 1, 0)) {}

bool Shape1D::HasData() const
{
    return shape_curs.m_curs.Count() > 0 && shape_curs.m_curs.Get(shape_curs.m_curs.LastI()).SegCount() > 0;
}

bool Shape1D::LoadFile(const char* root_path, const char* folder, const char* file)
{
    ASRT(shape_curs.Count()==0 && "LoadPreset -shape_curs are still allocated");
    TextFile in;
    return OpenForRead(root_path, folder, file, in) && ReadS1d(in);
}

bool Shape1D::ReadS1d(TextFile& in)
{
    int version = 0;
    if (FileScanf(in, "shape library 1D version %d\n", &version) != 1 || (version != 1 && version != 2))
        return false;
    int mode = 0;
    Vec3<double> dims = m_dims;
    bool ok = false;
    if (version == 2) {
        ok = FileScanf(in, "%d\n", &mode) == 1 && SysIO::ReadVec3(&in, dims);
    } else if (FileScanf(in, "origin dim %lf %lf\n", &dims.x, &dims.y) == 2) {
        const double scale = GetMasterScale();
        dims = Vec3<double>(dims.x / scale, dims.y / scale, dims.z / scale);
        ok = true;
    }
    if (!ok || !CurveShapeFile::ReadCurve(in, shape_curs, version, false)) {
        shape_curs.m_curs.DeleteItems();
        shape_curs.PntsM().PntsArrayM().Reset();
        return false;
    }
    m_mode = mode;
    m_dims = dims;
    SetLoaded();
    return true;
}

bool Shape1D::WriteS1d(TextFile& out) const
{
    if (shape_curs.m_curs.Count() != 1)
        return false;
    FilePrintf(out, "shape library 1D version %d\n", 2);
    FilePrintf(out, "%d\n", m_mode);
    SysIO::WriteVec3(&out, m_dims);
    CurveShapeFile::WriteCurve(out, shape_curs, 0);
    return true;
}

bool Shape1D::SaveFile(const char* path)
{
    TextFile out;
    return WriteS1d(out) && out.WriteTo(path);
}

void Shape1D::OutPreview(BBox<double>& box, Elements& sink)
{
    CurveShapeFile::OutPreview(shape_curs, m_materials, m_dims, false, box, sink);
}
