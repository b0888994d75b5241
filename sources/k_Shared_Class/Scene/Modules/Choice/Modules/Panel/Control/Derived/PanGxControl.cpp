#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanGxControl.h"

#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Lib/Modules/OldLibFile.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Lang/Asrt.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Controls/UiViewport.h"
#include "system/WndGx/WndGx.h"

s_PreviewCamera PreviewCamera(int lib_type, int sub_type)
{
    switch (lib_type) {
    case 0:
    case 1:
        return {{0, 0, 1}, {0, 1, 0}};
    case 3:
    case 4:
    case 5:
    case 6:
        return {{-0.2, 0.2, 1}, {0, 1, 0}};
    case 7:
        return {{1, -0.75, 1}, {0, 0, 1}};
    case 8:
        return {{-0.6, 0.4, 1}, {0, 1, 0}};
    case 9:
        if (sub_type == 1)
            return {{-0.3, 0.5, 0.8}, {0, 1, 0}};
        if (sub_type == 0)
            return {{0.3, -0.8, 0.5}, {0, 0, 1}};
        // Seen from the front like the other top views: y stays up.
        return {{0, 0, 1}, {0, 1, 0}};
    default:
        return {{1, 0.75, 1}, {0, 0, 1}};
    }
}

namespace {

FltParamCell FullSize()
{
    FltParamCell size;
    size.SetUnbounded(100.0f);
    return size;
}

bool IsLibViewTag(const BTag* tag)
{
    return tag != nullptr && tag->IsTag() && static_cast<const Tag*>(tag)->IsData() &&
           Cell::IsInherited(static_cast<const Tag*>(tag)->Get().CellSKey(), CellKey::LibView);
}

bool InsideRange(const Vec3<double>& c)
{
    for (int k = 0; k < 3; k++)
        if (!(c[k] > -1000.0 && c[k] < 1000.0))
            return false;
    return true;
}

} // namespace

PanGxControl::PanGxControl(std::int32_t id, const TagPath& path, const char* name, const ConditionBase* condition)
    : C4dControl(id, TagPath(), name, nullptr)
{
    s_PanGxControlData& item = m_data.AddNew(1);
    item.path = path;
    if (condition != nullptr)
        item.condition.MoveObj(condition->Clone());
}

void PanGxControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xbfe62160a7d0da2c));
    const PanGxControl& from = static_cast<const PanGxControl&>(src);
    m_data.DeleteItems();
    for (int i = 0; i < from.m_data.Count(); i++) {
        const s_PanGxControlData& s = from.m_data.Get(i);
        s_PanGxControlData& item = m_data.AddNew(from.m_data.Count());
        item.path = s.path;
        if (s.condition.IsObj())
            item.condition.MoveObj(s.condition.Obj().Clone());
    }
    C4dControl::Copy(src);
}

void PanGxControl::SetDirt()
{
    for (int i = 0; i < m_data.Count(); i++)
        if (UiViewport* vp = m_data.GetM(i).viewport.ObjMP())
            vp->SetDirt();
    C4dControl::SetDirt();
}

SSlave<Cell> PanGxControl::Processing(const Cell& msg)
{
    if (msg.CellSKey() == CellKey::PanGxControl_RefreshMesh)
        RefreshMesh();
    else if (Cell::IsInherited(msg.CellSKey(), CellKey::WndGx))
        RefreshWnd(const_cast<WndGx&>(static_cast<const WndGx&>(msg)));
    return SSlave<Cell>();
}

void PanGxControl::IniTags(HCell& root)
{
    SSlave<HCell> cell;
    Index idx;
    if (!m_path.IsEmpty() && HCell::TagPathToTag(root, cell, idx, m_path, -1.0) && cell.IsObj()) {
        ASRT("Invalid gx control connection, tag is required!" && idx.Is());
        m_value.Connect(cell.ObjM().TagsM().GetM(idx.Int()));
    }
    for (int i = 0; i < m_data.Count(); i++) {
        s_PanGxControlData& item = m_data.GetM(i);
        SSlave<HCell> reached;
        Index index;
        if (item.path.IsEmpty() || !HCell::TagPathToTag(root, reached, index, item.path, -1.0) || reached.IsEmpty())
            continue;
        BTag* tag = index.Is() ? &reached.ObjM().TagsM().GetM(index.Int()) : nullptr;
        if (!IsLibViewTag(tag))
            __assert_rtn(__func__, __FILE__, __LINE__, "Invalid gx control connection, tag with LibView is required!");
        if (item.tag.ObjP() != tag) {
            BTag* old = item.tag.ObjMP();
            if (old != nullptr && old->HasConnections())
                old->SynapserM().Disconnect(ThisSMM());
            item.tag = tag;
        }
        Synapser& synapser = tag->SynapserM();
        if (!synapser.IsConnected(ThisSMM()))
            synapser.AddAndShrink(ThisSMM());
    }
}

void PanGxControl::ReleaseTags()
{
    m_value.Disconnect();
    for (int i = 0; i < m_data.Count(); i++) {
        s_PanGxControlData& item = m_data.GetM(i);
        BTag* tag = item.tag.ObjMP();
        if (tag != nullptr && tag->HasConnections())
            tag->SynapserM().Disconnect(ThisSMM());
        item.tag.Release();
    }
}

void PanGxControl::CopyTagsLinks(const NumPanelControl& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xbfe62160a7d0da2c));
    const PanGxControl& from = static_cast<const PanGxControl&>(src);
    ASRT(from.m_data.Count() == m_data.Count());
    for (int i = 0; i < m_data.Count(); i++)
        m_data.GetM(i).tag = from.m_data.Get(i).tag;
    SetDirt();
    C4dControl::CopyTagsLinks(src);
}

void PanGxControl::RefreshWnd(WndGx& window)
{
    UiRoot& root = window.UiRootM();
    while (root.ChildCount() > 0)
        delete root.ExcludeChild(root.ChildCount() - 1);
    UiViewport* views[3] = {};
    UiBox* outer = new UiBox(ec_LayHV(1), FullSize());
    root.ConnectAdd(outer);
    switch (m_data.Count()) {
    case 1:
        outer->ConnectAdd(views[0] = new UiViewport());
        break;
    case 2:
        outer->ConnectAdd(views[0] = new UiViewport());
        outer->ConnectAdd(views[1] = new UiViewport());
        break;
    case 3: {
        outer->ConnectAdd(views[0] = new UiViewport());
        UiBox* inner = new UiBox(ec_LayHV(0), FullSize());
        outer->ConnectAdd(inner);
        inner->ConnectAdd(views[1] = new UiViewport());
        inner->ConnectAdd(views[2] = new UiViewport());
        break;
    }
    default:
        ASRT("Invalid gx control!" && false);
    }
    for (int i = 0; i < m_data.Count(); i++) {
        UiViewport& vp = *views[i];
        vp.m_refresh_msg.MoveObj(new PanGxControl_RefreshMesh());
        vp.m_owner = static_cast<Cell*>(this);
        m_data.GetM(i).viewport = &vp;
    }
}

void PanGxControl::RefreshMesh()
{
    for (int i = 0; i < m_data.Count(); i++) {
        s_PanGxControlData& item = m_data.GetM(i);
        BTag* tag = item.tag.ObjMP();
        if (tag == nullptr)
            continue;
        if (!IsLibViewTag(tag))
            __assert_rtn(__func__, __FILE__, __LINE__, "Invalid gx control connection, tag with LibView is required!");
        ASRT(item.viewport.IsObj());
        UiViewport& vp = item.viewport.ObjM();
        vp.SetDirt();
        vp.m_content->ClearEdges();
        vp.m_content->ClearTriangles();
        vp.m_frame = m_value.IsInherited() && m_value.Get().m_value == i;

        LibView& view = static_cast<LibView&>(static_cast<Tag*>(tag)->GetM());
        const LibOpt& opt = view.Pointer();
        if (!opt.HasLType() || opt.Dir().m_value.IsEmpty() || opt.File().m_value.IsEmpty())
            continue;
        if (view.ShapeDeferMP() == nullptr)
            continue;
        OldLibFile* shape = view.FilePayloadP();
        if (shape == nullptr)
            continue;

        BBox<double> box;
        box.SetEmpty();
        shape->OutPreview(box, item.elements);
        // A shape that built nothing leaves the box as it started, whose
        // infinite radius no camera can take.
        if (!(box.m_min.x <= box.m_max.x && box.m_min.y <= box.m_max.y && box.m_min.z <= box.m_max.z))
            continue;
        const Vec3<double> c = (box.m_min + box.m_max) * 0.5;
        if (!InsideRange(c))
            continue;
        const double r = (c - box.m_min).Length();

        GxElements& sink = item.elements;
        sink.m_tri_buf.m_count = 0;
        sink.m_line_buf.m_count = 0;
        sink.AllocBuffers();

        if (item.condition.IsObj() && !item.condition.Obj().IsTrue(PanelM())) {
            vp.m_content->ClearTriangles();
            vp.m_content->ClearEdges();
        } else {
            if (sink.m_tri_buf.Count() > 0)
                vp.m_content->SetTriangles(sink.m_tri_buf.m_array, sink.m_tri_buf.Count());
            else
                vp.m_content->ClearTriangles();
            if (sink.m_line_buf.Count() > 0)
                vp.m_content->SetEdges(sink.m_line_buf.m_array, sink.m_line_buf.Count());
            else
                vp.m_content->ClearEdges();
        }

        const s_PreviewCamera cam = PreviewCamera(shape->m_lib_type, shape->ShapeTypeIndex());
        CameraGx& camera = vp.m_camera.ObjM();
        const Vec3<double> eye = c + cam.eye;
        camera.m_target = Vec3<float>(float(c.x), float(c.y), float(c.z));
        camera.m_eye = Vec3<float>(float(eye.x), float(eye.y), float(eye.z));
        camera.m_up = Vec3<float>(float(cam.up.x), float(cam.up.y), float(cam.up.z));
        camera.m_width = float(r);
        camera.m_height = float(r);
        camera.Update();
    }
}
