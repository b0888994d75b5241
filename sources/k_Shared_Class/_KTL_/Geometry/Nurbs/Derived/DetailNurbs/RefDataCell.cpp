#include "_KTL_/Geometry/Nurbs/Derived/DetailNurbs/RefDataCell.h"

#include <utility>

#include "_KTL_/Lang/MemBlock.h"

namespace {

template <class V>
void CopyItems(DynamicArray<V>& out, const DynamicArray<V>& src)
{
    out.Reset();
    if (src.Count() > 0)
        out.AddArrayToArray(src.m_array, src.Count(), src.Count());
}

template <class V>
void SwapItems(DynamicArray<V>& a, DynamicArray<V>& b)
{
    std::swap(a.m_array, b.m_array);
    std::swap(a.m_count, b.m_count);
    std::swap(a.m_count_mem, b.m_count_mem);
}

} // namespace

// The members free their arrays, last declared first.
template <class T>
RefDataCell<T>::~RefDataCell() = default;

template <class T>
void RefDataCell<T>::Copy(const Cell& old)
{
    Cell::Copy(old);
    const RefDataCell& src = static_cast<const RefDataCell&>(old);
    if (&src == this)
        return;
    CopyItems(m_refEdg, src.m_refEdg);
    CopyItems(m_edg, src.m_edg);
    CopyItems(m_insT, src.m_insT);
    CopyItems(m_remI, src.m_remI);
}

template <class T>
bool RefDataCell<T>::IsRunInArr(const Interval1D& run, int count)
{
    if (run.m_count < 0)
        return false;
    if (run.m_count == 0)
        return true;
    return run.m_startI >= 0 && std::int64_t(run.m_startI) + run.m_count <= count;
}

// Read aside first, so that a refused stream keeps the cell as it was.
template <class T>
bool RefDataCell<T>::Import(MemBlockReader& reader, double)
{
    RefDataCell read;
    if (!read.m_refEdg.Import(reader) || !read.m_edg.Import(reader) || !read.m_insT.Import(reader) ||
        !read.m_remI.Import(reader))
        return false;
    for (int i = 0; i < read.m_refEdg.Count(); i++) {
        const RefEdg& job = read.m_refEdg.Get(i);
        if (!IsRunInArr(job.edgI, read.m_edg.Count()) || !IsRunInArr(job.insT, read.m_insT.Count()) ||
            !IsRunInArr(job.remI, read.m_remI.Count()))
            return false;
    }
    SwapItems(m_refEdg, read.m_refEdg);
    SwapItems(m_edg, read.m_edg);
    SwapItems(m_insT, read.m_insT);
    SwapItems(m_remI, read.m_remI);
    return true;
}

template <class T>
bool RefDataCell<T>::Export(MemBlockWriter& writer) const
{
    m_refEdg.Export(writer);
    m_edg.Export(writer);
    m_insT.Export(writer);
    m_remI.Export(writer);
    return true;
}

template class RefDataCell<double>;
template class RefDataCell<float>;
