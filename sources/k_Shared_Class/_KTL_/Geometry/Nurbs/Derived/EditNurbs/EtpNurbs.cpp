#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EtpNurbs.h"

template <class T>
void EtpNurbs<T>::AddElemEdgTopos(int srcElemI, int newElemI, int countplus)
{
    const DynamicArray<EtpI>& table = m_elem_etpI.Get(srcElemI);
    for (int e = 0; e < table.Count(); e++) {
        const EtpI& entry = table.Get(e);
        if (!entry.IsSel())
            continue;
        const EdgTopo& sel = m_sel_etp.Get(entry.Index());
        m_out_etp.AddItemToArray(EdgTopo(newElemI, sel.Ih, sel.EdgI), countplus);
    }
}

template class EtpNurbs<double>;
template class EtpNurbs<float>;
