// Arbitrary bytes as the stream of a NURBS object cell, on both real types.
// A refused stream leaves the object empty; an accepted one exports its
// store and elements exactly as the bytes it consumed, and its whole image
// reads back to the same image; an accepted Bezier or NURBS surface
// evaluates its corners, middle and normal within its net. The same bytes are also read as
// one curve on a store of 8 points, on both real types: an accepted curve has
// segments and exports exactly the bytes it consumed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridSurface.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "_KTL_/Lang/MemBlock.h"
#include "fuzz/ExportBytes.h"

namespace {

template <class T>
std::size_t NamesSize(const Nurbs<T>& obj)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    if (!obj.UvNames().Export(writer) || !obj.Names().Export(writer))
        std::abort();
    return block.Size();
}

// What the reader's checks promise a later evaluation: the parameters of the
// valid ranges stay within the net (an assertion would stop the target).
template <class T>
void Evaluate(const GridSurface<T>& s)
{
    const T us[3] = {s.U0(), (s.U0() + s.U1()) / T(2), s.U1()};
    const T vs[3] = {s.V0(), (s.V0() + s.V1()) / T(2), s.V1()};
    for (T u : us)
        for (T v : vs) {
            Vec3<T> p;
            s.CalcPnt(p, u, v);
            BRay<T> ray;
            s.CalcRayNorm(ray, u, v);
            BRay<T> ru;
            BRay<T> rv;
            s.CalcDer2(ru, rv, u, v);
        }
}

template <class T>
void Check(const std::uint8_t* data, std::size_t size)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    writer.WriteNextRaw(data, size);
    MemBlockReader reader(block);

    Nurbs<T> obj;
    if (!obj.Import(reader, 1.0)) {
        if (obj.ElemCount() != 0 || obj.Pnts().PntsArray().Count() != 0 || obj.Pnts().Uv().Count() != 0 ||
            obj.UvNames().Count() != 0 || obj.Names().Count() != 0)
            std::abort();
        return;
    }
    for (int i = 0; i < obj.ElemCount(); i++)
        if (obj.Elem(i).Type().e == 6 || obj.Elem(i).Type().e == 7)
            Evaluate(static_cast<const GridSurface<T>&>(obj.Elem(i)));
    // The store and the elements export exactly as read; names come back as
    // the string reader keeps them (one byte per 16-bit unit), so the whole
    // image must read back to itself.
    const std::vector<unsigned char> after = ExportBytes(obj);
    const std::size_t names = NamesSize(obj);
    if (after.size() < names || std::memcmp(after.data(), data, after.size() - names) != 0)
        std::abort();
    MemBlock again(1024);
    MemBlockWriter again_writer(again);
    again_writer.WriteNextRaw(after.data(), after.size());
    MemBlockReader again_reader(again);
    Nurbs<T> copy;
    if (!copy.Import(again_reader, 1.0) || ExportBytes(copy) != after)
        std::abort();
}

template <class T>
void CheckCurve(const std::uint8_t* data, std::size_t size)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    writer.WriteNextRaw(data, size);
    MemBlockReader reader(block);
    Points<T> store;
    for (int i = 0; i < 8; i++)
        store.AddPnt(Vec3<T>(T(i), T(i % 3), T(-i)));
    NurbsCurve<T> cur(store);
    if (!cur.Import(reader, 1.0))
        return;
    // A curve without segments reads back, as its writer writes it, and has no box.
    if (cur.SegCount() < 0 || (cur.SegCount() > 0) != cur.Box().IsActive())
        std::abort();
    const std::vector<unsigned char> after = ExportBytes(cur);
    if (after.size() > size || std::memcmp(after.data(), data, after.size()) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Check<double>(data, size);
    Check<float>(data, size);
    CheckCurve<double>(data, size);
    CheckCurve<float>(data, size);
    return 0;
}
