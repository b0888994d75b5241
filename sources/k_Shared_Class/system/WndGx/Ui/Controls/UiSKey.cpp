#include "system/WndGx/Ui/Controls/UiSKey.h"

#include <cinttypes>
#include <cstdio>
#include <memory>

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "system/Gates/DragDropGate.h"
#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Draw/FontGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Resources/UiOptions.h"
#include "system/WndGx/Ui/UiHelpers.h"
#include "system/WndGx/WndGx.h"

UiSKey::UiSKey() : UiBox(ec_LayHV(-1), SizeOfKind(UiBoxSize::stretch))
{
    m_back_mesh.MoveObj(MeshGx::New());
    m_caption_mesh.MoveObj(MeshGx::New());
}

UiSKey::~UiSKey()
{
    m_back_mesh.ResetObj();
    m_caption_mesh.ResetObj();
    m_key_target = nullptr;
    m_key_msg.ResetObj();
}

std::uint64_t UiSKey::ReadKey() const
{
    if (!m_key_msg.IsObj())
        return 0;
    std::unique_ptr<Cell> copy(Cell::CreateFromStream(m_key_msg->CellSKey()));
    if (copy == nullptr)
        return 0;
    copy->Copy(m_key_msg.Obj());
    if (m_key_target.IsObj())
        copy->Processing(m_key_target.Obj());
    U64Cell key;
    key.Processing(*copy);
    return key.m_value;
}

std::string UiSKey::KeyText(std::uint64_t key)
{
    std::string text = "no cell";
    if (key != 0) {
        // Never stops: an unregistered, ancestry-only, abstract or gate class
        // makes nothing.
        const std::unique_ptr<Cell> instance(Cell::CreateFromStream(key));
        text = instance != nullptr ? instance->CellName() : "invalid key";
    }
    char hex[32];
    std::snprintf(hex, sizeof(hex), " (0x%016" PRIx64 ")", key);
    return text + hex;
}

void UiSKey::Refresh()
{
    if (!IsDirt())
        return;
    if (BoxTag().IsDirt()) {
        const std::string text = KeyText(ReadKey());
        const UiOptions& opt = UiOptions::Get();
        UiRoot& root = UiRootM();
        const FltBox2& b = Box();
        s_GxVert_PosCol quad[6];
        BoxQuad(quad, b, opt.Color(11));
        m_back_mesh->SetTriangles(quad, 6);
        m_back_mesh->material = &root.DefaultMaterial.ObjM();
        LayCaption(m_caption_mesh.ObjM(), root.Font10.ObjM(), b, opt.Color(12), text.c_str(), ec_LRC(2), ec_DUC(2));
    }
    UiBox::Refresh();
}

void UiSKey::RefreshMinSize()
{
    const float line = UiOptions::Get().LineHeight;
    m_min_size = Vec2<float>(line, line);
}

void UiSKey::Draw()
{
    DrawGx& list = UiRootM().DrawList.ObjM();
    list.AddToList(&m_back_mesh.ObjM(), 1);
    list.AddToList(&m_caption_mesh.ObjM(), 1);
}

bool UiSKey::HitTest(const WndEvent& ev) const
{
    const FltBox2& b = Box();
    return b.IsActive() && b.min.x <= ev.X && ev.X <= b.max.x && b.min.y <= ev.Y && ev.Y <= b.max.y;
}

bool UiSKey::ProcessWndEvent(const WndEvent& ev)
{
    if (ev.Kind != 12)
        return UiBox::ProcessWndEvent(ev);
    SMaster<Cell> dropped;
    if (HitTest(ev) && DragDropGate::ReadCell(WndGx::DragDropGateM(), dropped)) {
        if (m_key_msg.IsObj()) {
            std::unique_ptr<Cell> copy(Cell::CreateFromStream(m_key_msg->CellSKey()));
            if (copy != nullptr) {
                copy->Copy(m_key_msg.Obj());
                if (m_key_target.IsObj()) {
                    U64Cell key;
                    key.m_value = dropped.Obj().CellSKey();
                    copy->Processing(key);
                    m_key_target.ObjM().Processing(*copy);
                }
            }
        }
        BoxTagM().SetDirt();
    }
    return true;
}
