#include "Scene/Modules/Lib/Modules/Derived/LibFile/LibFile.h"

#include "C4D/PlatfC4d/C4dElements.h"
#include "Scene/Modules/Lib/LibTypeTable.h"
#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"
#include "Scene/Modules/Lib/Shapes/Shape1D.h"
#include "Scene/Modules/Lib/Shapes/Shape2D.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

ShinglesPreset* NewShinglesPreset()
{
    ShinglesPreset* preset = new ShinglesPreset(10);
    preset->Reset();
    return preset;
}

} // namespace

OldLibFile* OldLibFile::NewByLibType(Elements* sink, int lib_type)
{
    ASRT(lib_type>=0 && lib_type<ec_LibType::count);
    switch (s_lib_type_table[lib_type].m_payload_kind) {
    case 0:
        return new Shape1D(sink, lib_type);
    case 1:
        return new Shape2D(sink, lib_type);
    case 2:
        return new Shape3D(sink, lib_type);
    case 3:
        return NewShinglesPreset();
    default:
        return nullptr;
    }
}

LibFile::~LibFile()
{
    m_preset.ResetObj();
    m_shape.ResetObj();
    m_elements.ResetObj();
}

OldLibFile* LibFile::LoadShape(const char* root, const char* dir, const char* file)
{
    if (m_elements.IsEmpty())
        m_elements.MoveObj(new C4dElements());
    if (m_shape.IsObj())
        return &m_shape.ObjM();
    m_elements->Reset(true);
    OldLibFile* shape = m_shape.MoveObjMP(OldLibFile::NewByLibType(&m_elements.ObjM(), LType()));
    if (shape != nullptr)
        shape->LoadFile(root, dir, file);
    return shape;
}

OldLibFile* LibFile::LoadPreset(const char* root, const char* dir, const char* file)
{
    if (m_preset.IsObj())
        return &m_preset.ObjM();
    ShinglesPreset* preset = NewShinglesPreset();
    m_preset.MoveObj(preset);
    preset->LoadFile(root, dir, file);
    return preset;
}

LibItem* LibFile::Make(std::int32_t lib_type, const char* name)
{
    return new LibFile(lib_type, name);
}
