// Arbitrary bytes as the own stream of a refine data cell, double and float,
// each imported into an empty cell and into one already holding data. A
// refused stream leaves the cell's exported bytes as they were; an accepted
// one exports again exactly as the bytes it consumed, and every job's runs
// lie in their arrays.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "_KTL_/Geometry/Nurbs/Derived/DetailNurbs/RefDataCell.h"
#include "fuzz/ExportBytes.h"

namespace {

template <class T>
void Check(RefDataCell<T>& cell, const uint8_t* data, size_t size)
{
    if (!ImportRoundTrip(cell, data, size))
        return;
    for (int i = 0; i < cell.m_refEdg.Count(); i++) {
        const RefEdg& job = cell.m_refEdg.Get(i);
        if (!RefDataCell<T>::IsRunInArr(job.edgI, cell.m_edg.Count()) ||
            !RefDataCell<T>::IsRunInArr(job.insT, cell.m_insT.Count()) ||
            !RefDataCell<T>::IsRunInArr(job.remI, cell.m_remI.Count()))
            std::abort();
    }
}

template <class T>
void CheckBoth(const uint8_t* data, size_t size)
{
    RefDataCell<T> empty;
    Check(empty, data, size);
    RefDataCell<T> held;
    held.m_refEdg.AddItemToArray(RefEdg{Interval1D(0, 1), Interval1D(0, 1), Interval1D()}, 2);
    held.m_edg.AddItemToArray(EdgTopo(2, 0, 1), 2);
    held.m_insT.AddItemToArray(T(0.5), 2);
    Check(held, data, size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckBoth<double>(data, size);
    CheckBoth<float>(data, size);
    return 0;
}
