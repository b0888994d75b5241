#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallChainMemoCell.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "_KTL_/Lang/MemBlock.h"

namespace {

using V3 = Vec3<double>;

bool WriteV3(MemBlockWriter& w, const V3& v)
{
    const double xyz[3] = {v.x, v.y, v.z};
    return w.WriteNextRaw(xyz, sizeof xyz);
}

bool ReadV3(MemBlockReader& r, V3& v)
{
    double xyz[3];
    if (!r.ReadNextRaw(xyz, sizeof xyz) || !std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2]))
        return false;
    v = V3(xyz[0], xyz[1], xyz[2]);
    return true;
}

bool ReadFinite(MemBlockReader& r, double& d)
{
    return r.ReadNext(d) && std::isfinite(d);
}

// A count of points whose bytes are there, checked before anything is
// allocated.
bool ReadPointCount(MemBlockReader& r, std::int32_t& n)
{
    return r.ReadNext(n) && n >= 0 && static_cast<std::uint64_t>(n) * 24 <= r.RemainingSize();
}

bool WriteChain(MemBlockWriter& w, const WallChain& c)
{
    const std::int32_t n = static_cast<std::int32_t>(c.pnts.size());
    bool ok = w.WriteNextRaw(&n, sizeof n);
    for (const V3& p : c.pnts)
        ok = ok && WriteV3(w, p);
    const std::uint8_t closed = c.closed ? 1 : 0;
    const std::int32_t m = static_cast<std::int32_t>(c.mitres.size());
    ok = ok && w.WriteNextRaw(&closed, sizeof closed) && w.WriteNextRaw(&c.right, sizeof c.right) &&
         w.WriteNextRaw(&c.left, sizeof c.left) && w.WriteNextRaw(&m, sizeof m);
    for (const V3& p : c.mitres)
        ok = ok && WriteV3(w, p);
    return ok;
}

bool ReadChain(MemBlockReader& r, WallChain& c)
{
    std::int32_t n = 0, m = 0;
    std::uint8_t closed = 0;
    if (!ReadPointCount(r, n))
        return false;
    c.pnts.resize(static_cast<std::size_t>(n));
    for (V3& p : c.pnts)
        if (!ReadV3(r, p))
            return false;
    if (!r.ReadNext(closed) || closed > 1 || !ReadFinite(r, c.right) || !ReadFinite(r, c.left) ||
        !ReadPointCount(r, m) || (m != 0 && m != n))
        return false;
    c.closed = closed == 1;
    c.mitres.resize(static_cast<std::size_t>(m));
    for (V3& p : c.mitres)
        if (!ReadV3(r, p))
            return false;
    return true;
}

bool WriteFrame(MemBlockWriter& w, const CSys<double>& f)
{
    return WriteV3(w, f.m_o) && WriteV3(w, f.m_i) && WriteV3(w, f.m_j) && WriteV3(w, f.m_k);
}

bool ReadFrame(MemBlockReader& r, CSys<double>& f)
{
    return ReadV3(r, f.m_o) && ReadV3(r, f.m_i) && ReadV3(r, f.m_j) && ReadV3(r, f.m_k);
}

bool SameMemo(const WallChainMemo& a, const WallChainMemo& b)
{
    const auto same = [](const CSys<double>& x, const CSys<double>& y) {
        return x.m_o == y.m_o && x.m_i == y.m_i && x.m_j == y.m_j && x.m_k == y.m_k;
    };
    return a.placed_chain == b.placed_chain && same(a.placed_frame, b.placed_frame) && a.last_chain == b.last_chain &&
           same(a.last_frame, b.last_frame) && a.gone == b.gone && a.no_room == b.no_room;
}

} // namespace

void WallChainMemoCell::Copy(const Cell& old)
{
    Cell::Copy(old);
    m_value = static_cast<const WallChainMemoCell&>(old).m_value;
}

bool WallChainMemoCell::operator==(const Cell& other) const
{
    return Cell::operator==(other) && SameMemo(m_value, static_cast<const WallChainMemoCell&>(other).m_value);
}

bool WallChainMemoCell::Import(MemBlockReader& reader, double)
{
    // Read aside: the memo the opening has stays until all of it has come.
    WallChainMemo read;
    std::uint8_t flags = 0;
    if (!ReadChain(reader, read.placed_chain) || !ReadFrame(reader, read.placed_frame) ||
        !ReadChain(reader, read.last_chain) || !ReadFrame(reader, read.last_frame) || !reader.ReadNext(flags) ||
        flags > 3)
        return false;
    read.gone = (flags & 1) != 0;
    read.no_room = (flags & 2) != 0;
    m_value.placed_chain = std::move(read.placed_chain);
    m_value.placed_frame = read.placed_frame;
    m_value.last_chain = std::move(read.last_chain);
    m_value.last_frame = read.last_frame;
    m_value.gone = read.gone;
    m_value.no_room = read.no_room;
    m_value.knows_node = false;
    return true;
}

bool WallChainMemoCell::Export(MemBlockWriter& writer) const
{
    const std::uint8_t flags = static_cast<std::uint8_t>((m_value.gone ? 1 : 0) | (m_value.no_room ? 2 : 0));
    return WriteChain(writer, m_value.placed_chain) && WriteFrame(writer, m_value.placed_frame) &&
           WriteChain(writer, m_value.last_chain) && WriteFrame(writer, m_value.last_frame) &&
           writer.WriteNextRaw(&flags, sizeof flags);
}
