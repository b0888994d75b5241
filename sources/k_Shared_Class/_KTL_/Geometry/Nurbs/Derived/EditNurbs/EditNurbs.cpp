#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EditNurbs.h"

#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"
#include "_KTL_/Geometry/Nurbs/Modules/Vault/VaultObj.h"

namespace {

// A new cell of src's class, made by its key through the cell table, with src
// copied into it.
Cell* CopyByKey(const Cell& src)
{
    Cell* copy = Cell::Create(src.CellSKey());
    ASRT(copy != nullptr);
    copy->Copy(src);
    return copy;
}

} // namespace

template <class T>
EditNurbs<T>::~EditNurbs() = default;

template <class T>
SSlave<Cell> EditNurbs<T>::Processing(const Cell& msg)
{
    if (msg.CellSKey() == Nurbs<T>::CellSKeyStat()) {
        ASRT(!m_nurbs);
        m_nurbs = static_cast<const Nurbs<T>*>(&msg);
    }
    return SSlave<Cell>();
}

template <class T>
Nurbs<T>& EditNurbs<T>::OutNurbs()
{
    ASRT(m_nurbs);
    return *this;
}

template <class T>
VaultObj* EditNurbs<T>::VaultEdit(double thresh, const Cell& opt, const DynamicArray<EdgTopo>& sel,
                                  const Nurbs<T>& res) const
{
    EtpsCell* etps = new EtpsCell();
    etps->SetEtps(sel);
    return VaultEditOf(thresh, opt, etps, res);
}

template <class T>
VaultObj* EditNurbs<T>::VaultEdit(double thresh, const Cell& opt, const Cell& data, const Nurbs<T>& res) const
{
    return VaultEditOf(thresh, opt, CopyByKey(data), res);
}

// The option is copied before the selection is handed over, the source
// before the result: the order of the record.
template <class T>
VaultObj* EditNurbs<T>::VaultEditOf(double thresh, const Cell& opt, Cell* sel, const Nurbs<T>& res) const
{
    Cell* opt_copy = CopyByKey(opt);
    Nurbs<T>* src_copy = new Nurbs<T>(SrcNurbs());
    Nurbs<T>* res_copy = new Nurbs<T>(res);
    return new VaultObj(this->CellSKey(), opt_copy, sel, src_copy, res_copy, thresh);
}

template class EditNurbs<double>;
template class EditNurbs<float>;
