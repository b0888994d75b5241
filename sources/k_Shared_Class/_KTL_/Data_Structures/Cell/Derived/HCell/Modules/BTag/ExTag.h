// ExTag: a link from a tool or a panel control to a Tag of another cell.
//
// Reading and writing through it reach the linked tag's value; the Dirt
// forms mark the linked tag. SetTag connects the ExTag into the linked tag's
// Synapser, so a change of that tag calls the ExTag's SetDirt, which passes
// it to the owner every time (an ExTag keeps no mark of its own) and on to
// the ExTag's own followers. The link becomes empty when the linked tag is
// destroyed; whoever bound the ExTag disconnects it (ReleaseTag) when it
// goes.
//
// An ExTag is neither compared nor streamed: both stop the program.
#pragma once

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/BTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Lang/Asrt.h"

class ExTag : public BTag {
    CELL_HEAD_CLASS_ABSTRACT(ExTag, BTag)

    ExTag(const char* name, HCell* owner) : BTag(name, owner) {}
    ~ExTag() override;

    // Copies the name only; the link stays.
    void Copy(const Cell& src) override;
    void SetDirt() override;
    bool operator==(const Cell& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;
    bool IsExTag() const override { return true; }

    // Links tag; the binder has checked its value class.
    void SetTag(Tag& tag);
    // Disconnects from the linked tag's Synapser and drops the link; a link
    // whose tag is gone is left as it is.
    void ReleaseTag();

    bool IsData() const { return ex_tag.IsObj() && ex_tag.Obj().IsData(); }

    const Cell& Get() const
    {
        ASRT(IsData());
        return ex_tag.Obj().Get();
    }
    const Tag& TagC() const
    {
        ASRT(IsData());
        return ex_tag.Obj();
    }
    Tag& TagM()
    {
        ASRT(IsData());
        return ex_tag.ObjM();
    }
    template <class T>
    const T& CellT() const
    {
        ASRT(IsData());
        return ex_tag.Obj().CellT<T>();
    }
    template <class T>
    T& CellTM()
    {
        ASRT(IsData());
        return ex_tag.ObjM().CellTM<T>();
    }
    Cell& GetM()
    {
        ASRT(IsData());
        return ex_tag.ObjM().CellTM<Cell>();
    }
    Cell& GetDirt()
    {
        ASRT(IsData());
        return ex_tag.ObjM().CellTDirt<Cell>();
    }
    template <class T>
    T& CellTDirt()
    {
        ASRT(IsData());
        return ex_tag.ObjM().CellTDirt<T>();
    }

protected:
    SSlave<Tag> ex_tag;
};
