#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/PTool/PTool.h"

#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"
#include "Scene/Modules/Lib/Service/BShapeLibrary.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"

PToolBase::~PToolBase()
{
    m_list_shapes.DeleteItems();
}

void PToolBase::SelectListShape(int index)
{
    if (m_preset == nullptr)
        return;
    const int n = m_preset->ListCount();
    if (n > 0)
        m_preset->m_index.IdxM().Set(((index % n) + n) % n);
    const int sel = m_preset->ListSel();
    if (m_lib == nullptr || sel < 0 || sel >= m_list_shapes.Count() || sel >= n || m_preset->m_list.IsEmpty(sel))
        return;
    const PFile& ref = m_preset->m_list.Get(sel);
    m_lib->FindShape_LOCK(ref.m_lib_type, ref.m_dir_name.String(), ref.m_file_name.String());
}

::Shape* PToolBase::SelectedListShape() const
{
    if (m_preset == nullptr || !m_preset->IsListSelValid())
        return nullptr;
    const int sel = m_preset->ListSel();
    return sel < m_list_shapes.Count() ? m_list_shapes.m_array[sel] : nullptr;
}

void PToolBase::AddListShape(int index, Elements* sink)
{
    ::Shape* shape = m_preset->LoadShape3D(index, m_lib_path, sink);
    m_list_shapes.m_array =
        MoveItemToCont(m_list_shapes.m_array, m_list_shapes.m_count, m_list_shapes.m_count_mem, shape, 16);
}

void PToolBase::ReplaceListShape(int index, Elements* sink)
{
    ::Shape* shape = m_preset->LoadShape3D(index, m_lib_path, sink);
    ReplaceInCont(m_list_shapes.m_array, m_list_shapes.m_count, index, shape);
}

void PToolBase::RebuildListShapes(Elements* sink)
{
    m_list_shapes.DeleteItems();
    for (int i = 0; i < m_preset->ListCount(); i++)
        AddListShape(i, sink);
}
