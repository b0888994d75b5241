// Snap cores: the stand-in keeps what each is initialised for and logs every
// call; it has no snapping of its own, so a snap never finds a point.
#include "platform/host/sdk/SnapCore.h"
#include "platform/host/sim/Views.h"

namespace orbak_host {

namespace {

struct SnapRec {
    std::uint64_t doc = 0;
    const View* view = nullptr;
    bool initialised = false;
};

SnapRec* S(SnapCore* snap) { return reinterpret_cast<SnapRec*>(snap); }

} // namespace

namespace snap_fn {

SnapCore* SnapCoreAlloc()
{
    Host& h = TheHost();
    const bool ok = !h.Fail("allocation");
    h.Log("SnapCore::Alloc", "", ok ? "" : "null");
    return ok ? reinterpret_cast<SnapCore*>(new SnapRec) : nullptr;
}
void SnapCoreFree(SnapCore* snap)
{
    TheHost().Log("SnapCore::Free", "");
    delete S(snap);
}
Bool SnapCoreInit(SnapCore* snap, BaseDocument* doc, BaseDraw* bd, AtomArray* list)
{
    const bool ok = doc && bd;
    TheHost().Log("SnapCore::Init", std::string(doc ? "\"" + In(doc)->name + "\"" : "null") + ", " + (list ? std::to_string(list->GetCount()) : "null"),
                  ok ? "true" : "false");
    if (ok)
        *S(snap) = {In(doc)->serial, reinterpret_cast<const View*>(bd), true};
    return ok;
}
Bool SnapCoreUpdate(SnapCore* snap)
{
    const bool ok = S(snap)->initialised;
    TheHost().Log("SnapCore::Update", "", ok ? "true" : "false");
    return ok;
}
Bool SnapCoreCall104(SnapCore* snap, BaseList2D* node)
{
    const bool ok = S(snap)->initialised && node;
    TheHost().Log("SnapCore::HostCall104", node ? "\"" + In(node)->name + "\"" : "null", ok ? "true" : "false");
    return ok;
}
Bool SnapCoreSnap(SnapCore*, const Vector* p, SnapResult*, Int32 flags)
{
    TheHost().Log("SnapCore::Snap", LogNumber(p->x) + ", " + LogNumber(p->y) + ", " + LogNumber(p->z) + ", " + std::to_string(flags), "false");
    return false;
}

} // namespace snap_fn

void FillSnapFunctions(OrbakHostTable& t)
{
    t.SnapCoreAlloc = snap_fn::SnapCoreAlloc;
    t.SnapCoreFree = snap_fn::SnapCoreFree;
    t.SnapCoreInit = snap_fn::SnapCoreInit;
    t.SnapCoreUpdate = snap_fn::SnapCoreUpdate;
    t.SnapCoreCall104 = snap_fn::SnapCoreCall104;
    t.SnapCoreSnap = snap_fn::SnapCoreSnap;
}

} // namespace orbak_host
