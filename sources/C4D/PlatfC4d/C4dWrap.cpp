#include "C4D/PlatfC4d/C4dWrap.h"

#include "_KTL_/Lang/Asrt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/HostCalls.h"
#include "system/SysIO.h"

namespace {

// Builds op's missing cache; false when the host's command fails.
bool BuildCache(BaseDocument* doc, BaseObject* op)
{
    AtomArray* result = AtomArray::Alloc();
    const Bool done = SendModelingCommand(MCOMMAND_BUILDCACHE, doc, op, nullptr, result);
    AtomArray::Free(result);
    return done;
}

} // namespace

PolygonObject* ClonePolygonObject(BaseObject* op)
{
    if (op == nullptr)
        ASRT(false);
    BaseDocument* doc = op->GetDocument();
    if (doc == nullptr || op->IsInstanceOf(Opolygon))
        return static_cast<PolygonObject*>(op);
    if (op->GetCache() == nullptr && !BuildCache(doc, op))
        return nullptr;
    BaseObject* cache = op->GetCache();
    if (cache != nullptr && cache->IsInstanceOf(Opolygon))
        return static_cast<PolygonObject*>(cache);
    return nullptr;
}

double GetMasterScale()
{
    UnitScaleData* data = GetDocumentUnitScaleData(GetActiveDocument());
    Float scale = 1.0;
    Int32 unit = 0;
    data->GetUnitScale(scale, unit);
    FreeUnitScaleData(data);
    static constexpr double kMetres[] = {1000.0, 1.0, 0.01, 0.001, 0.000001, 0.000000001, 1609.344, 0.9144, 0.3048, 0.0254};
    if (unit < 1 || unit > 10)
        ASRT("Invalid document unit!" && false);
    return scale * kMetres[unit - 1];
}
