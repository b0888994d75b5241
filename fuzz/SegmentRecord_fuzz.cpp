// Arbitrary bytes as one segment of a curve stream, on both real types: an
// int32 kind and the record of that kind, read against a store of 8 points
// and 4 uv entries as the curve reader does. A refused record leaves the
// segment empty; an accepted one exports exactly the bytes it consumed and,
// when its references fit the store, is linked, evaluated and measured.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Lang/MemBlock.h"

namespace {

template <class T>
std::unique_ptr<BaseSegment<T>> NewSegment(std::int32_t kind)
{
    if (kind == 0)
        return std::make_unique<LineSegment<T>>();
    if (kind == 1)
        return std::make_unique<BezierSegment<T>>();
    if (kind == 2)
        return std::make_unique<NurbsSegment<T>>();
    return nullptr;
}

template <class T>
bool IsEmpty(const BaseSegment<T>& seg)
{
    if (seg.m_number != -1 || seg.IsBox())
        return false;
    for (int i = 0; i < seg.Count(); i++) {
        const PRef<T>& p = seg.P(i);
        if (p.m_remap != -1 || p.m_pnt != -1 || p.m_duv.m_startI != -1 || p.m_duv.m_count != 0)
            return false;
    }
    return true;
}

template <class T>
void Check(const uint8_t* data, size_t size)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    writer.WriteNextRaw(data, size);
    MemBlockReader reader(block);
    std::int32_t kind = 0;
    if (!reader.ReadNext(kind))
        return;
    std::unique_ptr<BaseSegment<T>> seg = NewSegment<T>(kind);
    if (!seg)
        return;

    Points<T> store;
    for (int i = 0; i < 8; i++)
        store.AddPnt(Vec3<T>(T(i), T(i * i), T(-i)));
    for (int i = 0; i < 4; i++)
        store.UvM().AddItemToArray(PntUv<T>{i, T(i), T(0.5)}, 4);

    const std::uint64_t start = reader.Position();
    if (!seg->Import(reader, 2018.31)) {
        if (!IsEmpty(*seg))
            std::abort();
        return;
    }
    const std::uint64_t end = reader.Position();
    MemBlock out(1024);
    MemBlockWriter out_writer(out);
    if (!seg->Export(out_writer) || out.Size() != end - start)
        std::abort();
    std::vector<unsigned char> bytes(out.Size());
    MemBlockReader out_reader(out);
    if (!bytes.empty() && !out_reader.ReadNextRaw(bytes.data(), bytes.size()))
        std::abort();
    if (std::memcmp(bytes.data(), data + start, bytes.size()) != 0)
        std::abort();

    if (!seg->IsValidStoreRef(store))
        return;
    seg->RefreshPos(store);
    seg->RefreshBox(store);
    seg->RefreshClosed();
    for (T t : {seg->StartT(), seg->MidT(), seg->EndT()}) {
        const Vec3<T> p = seg->CalcPnt(t);
        if (!seg->Box().IsPntInside(p, T(1e-3)))
            std::abort();
    }
    seg->AllocLen(T(1e-10));
    const T len = seg->CalcLength();
    if (!(len >= T(0)))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Check<double>(data, size);
    Check<float>(data, size);
    return 0;
}
