#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"

#include <utility>

#include "_KTL_/Lang/MemBlock.h"

// The records travel as their memory images.
static_assert(sizeof(EdgTopo) == 16);

// The source's class is this one or derives from it (checked first).
void EtpsCell::Copy(const Cell& old)
{
    Cell::Copy(old);
    SetEtps(static_cast<const EtpsCell&>(old).m_etps);
}

SSlave<Cell> EtpsCell::Processing(const Cell& msg)
{
    if (msg.IsInherited<EtpsCell>())
        SetEtps(static_cast<const EtpsCell&>(msg).m_etps);
    return SSlave<Cell>();
}

bool EtpsCell::operator==(const Cell& other) const
{
    if (!Cell::operator==(other))
        return false;
    const DynamicArray<EdgTopo>& b = static_cast<const EtpsCell&>(other).m_etps;
    if (m_etps.Count() != b.Count())
        return false;
    for (int i = 0; i < m_etps.Count(); i++) {
        const EdgTopo& p = m_etps.Get(i);
        const EdgTopo& q = b.Get(i);
        if (p.ElemI != q.ElemI || p.Ih != q.Ih || p.EdgI != q.EdgI || p.Orient().e != q.Orient().e)
            return false;
    }
    return true;
}

// Read aside first, so that a refused stream keeps the list.
bool EtpsCell::Import(MemBlockReader& reader, double)
{
    DynamicArray<EdgTopo> read;
    if (!read.Import(reader))
        return false;
    std::swap(m_etps.m_array, read.m_array);
    std::swap(m_etps.m_count, read.m_count);
    std::swap(m_etps.m_count_mem, read.m_count_mem);
    return true;
}

bool EtpsCell::Export(MemBlockWriter& writer) const
{
    return m_etps.Export(writer);
}

void EtpsCell::SetEtps(const DynamicArray<EdgTopo>& etps)
{
    if (&etps == &m_etps)
        return;
    m_etps.Reset();
    if (etps.Count() > 0)
        m_etps.AddArrayToArray(etps.m_array, etps.Count(), etps.m_count_mem);
}
