// The host functions of user areas: each area's record, its drawing into the
// image the host keeps (a rectangle fills with the pen, a bitmap is copied
// pixel for pixel), redraw requests, dialogs' user-area gadgets and
// attachments, and custom GUIs' ids and parent messages, all logged.
#include <map>
#include <memory>
#include <string>

#include "platform/host/sdk/UserArea.h"
#include "platform/host/sim/BitmapRec.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/PanelRecords.h"
#include "platform/host/sim/UserAreas.h"

namespace orbak_host {

namespace {

std::map<void*, std::unique_ptr<UserAreaRec>>& Areas()
{
    static std::map<void*, std::unique_ptr<UserAreaRec>> all;
    return all;
}

// The user-area gadgets of each dialog: id and initial size.
struct AreaGadget {
    Int32 id, w, h;
};
std::map<void*, std::vector<AreaGadget>>& AreaGadgets()
{
    static std::map<void*, std::vector<AreaGadget>> all;
    return all;
}

std::map<void*, Int32>& DialogIds()
{
    static std::map<void*, Int32> all;
    return all;
}

Host& H()
{
    return TheHost();
}

std::string S(Int32 v)
{
    return std::to_string(v);
}

UserAreaRec& Rec(void* handle)
{
    return *static_cast<UserAreaRec*>(handle);
}

void* Alloc(GeUserArea* area)
{
    auto rec = std::make_unique<UserAreaRec>();
    rec->area = area;
    void* handle = rec.get();
    Areas()[handle] = std::move(rec);
    return handle;
}

void Free(void* handle)
{
    Areas().erase(handle);
}

void OffScreenOn(void*)
{
    H().Log("GeUserArea::OffScreenOn", "");
}

void DrawSetPen(void* handle, const Vector* colour)
{
    Rec(handle).pen = *colour;
    H().Log("GeUserArea::DrawSetPen", std::to_string(colour->x) + ", " + std::to_string(colour->y) + ", " + std::to_string(colour->z));
}

void Ensure(UserAreaRec& rec, Int32 w, Int32 h)
{
    if (rec.w != w || rec.h != h || rec.image.size() != std::size_t(w) * std::size_t(h)) {
        rec.w = w;
        rec.h = h;
        rec.image.assign(std::size_t(w) * std::size_t(h), 0);
    }
}

void DrawRectangle(void* handle, Int32 x1, Int32 y1, Int32 x2, Int32 y2)
{
    UserAreaRec& rec = Rec(handle);
    H().Log("GeUserArea::DrawRectangle", S(x1) + ", " + S(y1) + ", " + S(x2) + ", " + S(y2));
    const auto c = [](Float v) { return UInt32(v < 0 ? 0 : v > 1 ? 255 : v * 255 + 0.5); };
    const UInt32 rgb = c(rec.pen.x) << 16 | c(rec.pen.y) << 8 | c(rec.pen.z);
    for (Int32 y = std::max<Int32>(y1, 0); y <= y2 && y < rec.h; y++)
        for (Int32 x = std::max<Int32>(x1, 0); x <= x2 && x < rec.w; x++)
            rec.image[std::size_t(y) * std::size_t(rec.w) + std::size_t(x)] = rgb;
}

void DrawBitmap(void* handle, const BaseBitmap* bitmap, Int32 wx, Int32 wy, Int32 ww, Int32 wh, Int32 x, Int32 y, Int32 w, Int32 h,
                Int32 mode)
{
    H().Log("GeUserArea::DrawBitmap", S(wx) + ", " + S(wy) + ", " + S(ww) + ", " + S(wh) + ", " + S(x) + ", " + S(y) + ", " + S(w) +
                                          ", " + S(h) + ", " + S(mode));
    UserAreaRec& rec = Rec(handle);
    if (bitmap == nullptr || w <= 0 || h <= 0)
        return;
    Ensure(rec, std::max(rec.w, x + w), std::max(rec.h, y + h));
    const auto& bm = *reinterpret_cast<const BitmapRec*>(bitmap);
    // One bitmap pixel to one area pixel: the host scales nothing.
    for (Int32 r = 0; r < h && r < wh; r++)
        for (Int32 c = 0; c < w && c < ww; c++) {
            const Int32 bx = wx + c, by = wy + r;
            if (bx < 0 || by < 0 || bx >= bm.w || by >= bm.h || x + c < 0 || y + r < 0)
                continue;
            rec.image[std::size_t(y + r) * std::size_t(rec.w) + std::size_t(x + c)] =
                bm.px[std::size_t(by) * std::size_t(bm.w) + std::size_t(bx)];
        }
}

void Redraw(void* handle, Bool threaded)
{
    Rec(handle).redraws++;
    H().Log("GeUserArea::Redraw", threaded ? "true" : "false");
}

Bool AddUserArea(void* handle, Int32 id, Int32 flags, Int32 w, Int32 h)
{
    const bool refused = H().Fail("gadget");
    H().Log("GeDialog::AddUserArea", S(id) + ", " + S(flags) + ", " + S(w) + ", " + S(h), refused ? "false" : "");
    if (refused || DialogGadgets::Of(handle).Add("userarea", id, "", S(flags) + ", " + S(w) + ", " + S(h)) == nullptr)
        return false;
    AreaGadgets()[handle].push_back({id, w, h});
    return true;
}

Bool AttachUserArea(void* handle, void* area, Int32 id, Int32 flags)
{
    H().Log("GeDialog::AttachUserArea", S(id) + ", " + S(flags));
    auto it = Areas().find(area);
    if (it == Areas().end())
        return false;
    it->second->dialog = handle;
    it->second->gadget = id;
    return true;
}

Int32 GetId(void* handle)
{
    auto it = DialogIds().find(handle);
    return it != DialogIds().end() ? it->second : 0;
}

Bool SendParentMessage(void* handle, const BaseContainer* msg)
{
    std::string entries;
    for (Int32 i = 0; i < msg->GetCount(); i++) {
        const auto& item = msg->GetIndex(i);
        entries += " " + S(item.first) + "=" + (item.second.GetType() == DA_LONG ? S(item.second.GetInt32()) : "type:" + S(item.second.GetType()));
    }
    H().Log("iCustomGui::SendParentMessage", S(GetId(handle)) + ", {" + entries + " }");
    return true;
}

} // namespace

UserAreaRec* FindUserArea(void* handle)
{
    auto it = Areas().find(handle);
    return it != Areas().end() ? it->second.get() : nullptr;
}

std::vector<UserAreaRec*> AttachedUserAreas(void* dialog)
{
    std::vector<UserAreaRec*> out;
    for (auto& [handle, rec] : Areas())
        if (rec->dialog == dialog && dialog != nullptr)
            out.push_back(rec.get());
    return out;
}

void ForgetUserAreaGadgets(void* dialog)
{
    AreaGadgets().erase(dialog);
    DialogIds().erase(dialog);
}

void SetDialogId(void* dialog, Int32 id)
{
    DialogIds()[dialog] = id;
}

bool DrawUserArea(UserAreaRec& area)
{
    if (area.dialog == nullptr)
        return false;
    Int32 w = 0, h = 0;
    for (const AreaGadget& g : AreaGadgets()[area.dialog])
        if (g.id == area.gadget) {
            w = g.w;
            h = g.h;
        }
    {
        Host::ModuleCall call(H(), "GeUserArea::GetMinSize", "");
        Int32 mw = 0, mh = 0;
        if (area.area->GetMinSize(mw, mh)) {
            w = std::max(w, mw);
            h = std::max(h, mh);
        }
    }
    if (w <= 0 || h <= 0)
        return false;
    Ensure(area, w, h);
    Host::ModuleCall call(H(), "GeUserArea::DrawMsg", "0, 0, " + S(w) + ", " + S(h));
    area.area->DrawMsg(0, 0, w, h, BaseContainer());
    return true;
}

void FillUserAreaTable(OrbakHostTable& t)
{
    t.UserAreaAlloc = Alloc;
    t.UserAreaFree = Free;
    t.UserAreaOffScreenOn = OffScreenOn;
    t.UserAreaDrawSetPen = DrawSetPen;
    t.UserAreaDrawRectangle = DrawRectangle;
    t.UserAreaDrawBitmap = DrawBitmap;
    t.UserAreaRedraw = Redraw;
    t.DialogAddUserArea = AddUserArea;
    t.DialogAttachUserArea = AttachUserArea;
    t.DialogGetId = GetId;
    t.DialogSendParentMessage = SendParentMessage;
}

} // namespace orbak_host
