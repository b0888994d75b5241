// EditNurbs<T>: the base of the NURBS editors. An editor is itself a NURBS
// object that an edit fills from another one, its source, which it never
// owns and which the caller keeps alive for the editor's life.
//
// The protocol every editor follows: made empty (by key through the cell
// table, or directly by an editor that runs another), IniThresh once where
// the edit reads the tolerance, Processing with its inputs in any order
// (the source, the option cell, the selection), Alloc once, then OutNurbs,
// Draw or Vault. Each input is taken once; a second one is a programming
// error.
//
// m_edit_elemI lists the source elements the edit works on, each once, as
// the editor's Alloc fills it; an empty list means no element.
// Instances: double and float.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EdgTopo.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "_KTL_/Lang/Asrt.h"

class VaultObj;

NURBS_CELL_IDENTITY(EditNurbsIdentity, EDITNURBD, EDITNURBF)

template <class T>
class EditNurbs : public Nurbs<T> {
    NURBS_CELL_HEAD(EditNurbs, EditNurbsIdentity, Nurbs<T>::CellSKeyStat())

    EditNurbs() = default;
    EditNurbs(const EditNurbs&) = delete;
    EditNurbs& operator=(const EditNurbs&) = delete;
    ~EditNurbs() override;

    // A message of exactly the Nurbs<T> class becomes the source; an editor
    // or any other class derived from it is no source.
    SSlave<Cell> Processing(const Cell& msg) override;

    const Nurbs<T>& SrcNurbs() const
    {
        ASRT(m_nurbs);
        return *m_nurbs;
    }
    // The edit's result: the editor itself, also before Alloc.
    virtual Nurbs<T>& OutNurbs();

    const Nurbs<T>* m_nurbs = nullptr;
    DynamicArray<int> m_edit_elemI;

protected:
    // The record of this edit, as every editor's Vault makes it: thresh, this
    // editor's class key, a copy of opt made by its key, the selection as a
    // new EtpsCell, a copy of the source and a copy of res.
    VaultObj* VaultEdit(double thresh, const Cell& opt, const DynamicArray<EdgTopo>& sel, const Nurbs<T>& res) const;
    // The same with a data cell of the editor's in place of a selection,
    // copied by its key as the option is.
    VaultObj* VaultEdit(double thresh, const Cell& opt, const Cell& data, const Nurbs<T>& res) const;

private:
    VaultObj* VaultEditOf(double thresh, const Cell& opt, Cell* sel, const Nurbs<T>& res) const;
};

extern template class EditNurbs<double>;
extern template class EditNurbs<float>;
