#include "Scene/Modules/Lib/Shapes/Shape2D.h"

#include "Scene/Modules/Lib/Shapes/CurveShapeFile.h"
#include "system/SysIO.h"
#include "system/TextFile.h"

Shape2D::Shape2D(Elements* materials, int lib_type) : Shape(materials, lib_type, Vec3<double>(1, 1, 0)) {}

bool Shape2D::HasData() const
{
    return shape_curs.m_curs.Count() > 0;
}

bool Shape2D::LoadFile(const char* root_path, const char* folder, const char* file)
{
    ASRT(shape_curs.Count()==0 && "LoadPreset -shape_curs are still allocated");
    TextFile in;
    return OpenForRead(root_path, folder, file, in) && ReadS2d(in);
}

bool Shape2D::ReadS2d(TextFile& in)
{
    int version = 0;
    if (FileScanf(in, "shape library 2D version %d\n", &version) != 1 || (version != 1 && version != 2))
        return false;
    // Version 1 keeps the mode.
    int mode = m_mode;
    Vec3<double> dims = m_dims;
    int curves = 1;
    bool ok = false;
    if (version == 2) {
        ok = FileScanf(in, "%d\n", &mode) == 1 && SysIO::ReadVec3(&in, dims) && FileScanf(in, "%d\n", &curves) == 1 &&
             curves >= 0 && static_cast<std::size_t>(curves) <= in.Remaining() / 2;
    } else if (FileScanf(in, "origin dim %lf %lf\n", &dims.x, &dims.y) == 2) {
        const double scale = GetMasterScale();
        dims = Vec3<double>(dims.x / scale, dims.y / scale, dims.z / scale);
        ok = true;
    }
    for (int c = 0; ok && c < curves; c++)
        ok = CurveShapeFile::ReadCurve(in, shape_curs, version, true);
    if (!ok) {
        shape_curs.m_curs.DeleteItems();
        shape_curs.PntsM().PntsArrayM().Reset();
        return false;
    }
    for (int c = 0; c < shape_curs.m_curs.Count(); c++)
        shape_curs.m_curs.GetM(c).CalcBox();
    m_mode = mode;
    m_dims = dims;
    SetLoaded();
    return true;
}

bool Shape2D::WriteS2d(TextFile& out) const
{
    FilePrintf(out, "shape library 2D version %d\n", 2);
    FilePrintf(out, "%d\n", m_mode);
    SysIO::WriteVec3(&out, m_dims);
    FilePrintf(out, "%d\n", shape_curs.m_curs.Count());
    for (int c = 0; c < shape_curs.m_curs.Count(); c++)
        CurveShapeFile::WriteCurve(out, shape_curs, c);
    return true;
}

bool Shape2D::SaveFile(const char* path)
{
    TextFile out;
    WriteS2d(out);
    return out.WriteTo(path);
}

void Shape2D::OutPreview(BBox<double>& box, Elements& sink)
{
    CurveShapeFile::OutPreview(shape_curs, m_materials, m_dims, true, box, sink);
}
