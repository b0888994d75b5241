// PToolBase and _ParamObj: a legacy object that carries a parameter preset
// with a list of library shape files and one loaded shape per list entry.
// PToolBase holds the list shapes and the selection operations; _ParamObj
// is the GObj that has it as its second base and leaves the list edits to
// the concrete class. Neither has a class key; neither is ever stored.
//
// The list shapes follow the preset's file list entry by entry; the list
// operations keep them in step. The two library references are borrowed
// and may stay null: the operations that need them then do nothing there.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Lib/Shapes/Shape.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"

class BShapeLibrary;
class Elements;
class ShinglesPreset;

class PToolBase {
public:
    PToolBase() = default;
    PToolBase(const PToolBase&) = delete;
    PToolBase& operator=(const PToolBase&) = delete;
    // Deletes the list shapes; the preset is the concrete class's to delete.
    virtual ~PToolBase();

    // With a non-empty list, index modulo the count (made non-negative)
    // becomes the preset's selection; a selection inside the shape list is
    // then chosen in the shape library too, when there is one.
    virtual void SelectListShape(int index);
    // The list shape of the selection, or null when it is not valid.
    virtual ::Shape* SelectedListShape() const;

    // One more list shape, read for the preset's entry index from the
    // library path (an entry that does not read gives an empty shape).
    void AddListShape(int index, Elements* sink);
    // The list shape of the entry index read anew; the old one is deleted
    // after the new one is stored.
    void ReplaceListShape(int index, Elements* sink);
    // Every list shape dropped and read again for every entry.
    void RebuildListShapes(Elements* sink);

    // The members, in this order.
    BShapeLibrary* m_lib = nullptr;
    const char* m_lib_path = nullptr;
    ShinglesPreset* m_preset = nullptr;
    Container<::Shape> m_list_shapes;
};

class _ParamObj : public GObj, public PToolBase {
public:
    explicit _ParamObj(Elements* sink) : GObj(sink) {}
    ~_ParamObj() override = default;

    // Keeps no coordinate system of its own.
    bool CalcObjCSys(CSys<double>&) const override { return false; }

    // The list edits of the concrete class; each answers whether it changed
    // the list.
    virtual bool AddListFile(const char* path, int libraryType) = 0;
    virtual bool ReplaceListFile(const char* path, int libraryType) = 0;
    virtual bool DeleteListFile() = 0;
};
