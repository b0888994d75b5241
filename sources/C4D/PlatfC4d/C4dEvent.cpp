#include "C4D/PlatfC4d/C4dEvent.h"

#include "C4D/PlatfC4d/C4dViewport.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/HostCalls.h"
#include "platform/host/sdk/SnapCore.h"
#include "system/SysIO.h"

C4dSnapCore::C4dSnapCore() : m_snap(SnapCore::Alloc()), m_objects(AtomArray::Alloc()) {}

C4dSnapCore::~C4dSnapCore()
{
    if (m_objects)
        AtomArray::Free(m_objects);
    if (m_snap)
        SnapCore::Free(m_snap);
}

C4dSnapCore& C4dEvent::SnapCoreOf(const BaseDocument* doc)
{
    for (int i = 0; i < m_snap_cores.Count(); i++)
        if (m_snap_cores.Get(i).m_doc == doc)
            return m_snap_cores.GetM(i);
    C4dSnapCore& record = m_snap_cores.AddNew(1);
    record.m_doc = doc;
    return record;
}

void C4dEvent::Setup(const Vec3<double>& pnt, int /*qualifier*/, int kind, BaseObject* node, BaseDocument* doc, BaseDraw* bd,
                     C4dViewport* vp)
{
    SetKind(kind);
    std::int32_t flags = Flags();
    flags = SysIO::IsKeyPressed(SysIO::KEY_CONTROL) ? flags | kCtrl : flags & ~kCtrl;
    flags = SysIO::IsKeyPressed(SysIO::KEY_SHIFT) ? flags | kShift : flags & ~kShift;
    SetFlags(flags);
    SetViewport(vp);

    const Vector a = bd->SW(Vector(pnt.x, pnt.y, 0)), b = bd->SW(Vector(pnt.x, pnt.y, 1));
    Vec3<double> dir(b.x - a.x, b.y - a.y, b.z - a.z);
    dir.Normalize();
    SetRay(BRay<double>(Vec3<double>(a.x, a.y, a.z), dir));

    C4dSnapCore& record = SnapCoreOf(doc);
    if (node && record.m_snap && record.m_objects) {
        if (record.m_view == bd && record.m_objects->Find(node) != NOTOK) {
            record.m_snap->Update();
        } else {
            record.m_view = bd;
            record.m_objects->Flush();
            record.m_objects->Append(node);
            record.m_snap->Init(doc, bd, record.m_objects);
            record.m_snap->HostCall104(node);
            record.m_snap->Update();
        }
    }
    SetupFromViewport();
}

Vec3<double> C4dEvent::HostPos() const
{
    const BaseDocument* doc = GetActiveDocument();
    const C4dSnapCore* record = nullptr;
    for (int i = 0; i < m_snap_cores.Count() && !record; i++)
        if (m_snap_cores.Get(i).m_doc == doc)
            record = &m_snap_cores.Get(i);
    ASRT(record!=nullptr);
    const Vec3<double>& o = Ray().m_pnt;
    SnapResult result;
    if (record->m_snap && record->m_snap->Snap(Vector(o.x, o.y, o.z), result, 0))
        return Vec3<double>(result.snap_pos.x, result.snap_pos.y, result.snap_pos.z);
    return o;
}
