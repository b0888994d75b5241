// The host's documents: an object tree, a material list, the selection, the
// active tool, the modes, undo, and the document's unit.
#pragma once

#include "platform/host/sdk/BaseList2D.h"

class BaseObject;
class BaseMaterial;

// Undo entry types.
enum : Int32 {
    UNDOTYPE_CHANGE = 40,
    UNDOTYPE_NEWOBJ = 44,
    UNDOTYPE_DELETEOBJ = 45,
};

class BaseDocument : public BaseList2D {
public:
    ORBAK_HOST_OBJECT(BaseDocument);

    BaseObject* GetFirstObject() const { return OrbakHost().GetFirstObject(this); }
    BaseMaterial* GetFirstMaterial() const { return OrbakHost().GetFirstMaterial(this); }
    BaseMaterial* SearchMaterial(const String& name) const { return OrbakHost().SearchMaterial(this, &name); }
    // After pred, or first without one.
    void InsertMaterial(BaseMaterial* material, BaseMaterial* pred = nullptr, Bool check_names = false)
    {
        OrbakHost().InsertMaterial(this, material, pred, check_names);
    }
    // Under parent after pred; without either at the top of the tree.
    void InsertObject(BaseObject* op, BaseObject* parent, BaseObject* pred, Bool check_names = false)
    {
        OrbakHost().InsertObject(this, op, parent, pred, check_names);
    }

    BaseObject* GetActiveObject() const { return OrbakHost().GetActiveObject(this); }
    // The selected objects in tree order.
    void GetActiveObjects(AtomArray& out, Int32 flags) const { OrbakHost().GetActiveObjects(this, &out, flags); }
    // Mode 0 makes op the only selected object (none when null), 1 adds it,
    // 2 removes it.
    void SetActiveObject(BaseObject* op, Int32 mode = 0) { OrbakHost().SetActiveObject(this, op, mode); }

    Int32 GetAction() const { return OrbakHost().GetAction(this); }
    void SetAction(Int32 id) { OrbakHost().SetAction(this, id); }
    Int32 GetMode() const { return OrbakHost().GetMode(this); }
    void SetMode(Int32 mode) { OrbakHost().SetMode(this, mode); }

    Bool StartUndo() { return OrbakHost().StartUndo(this); }
    Bool EndUndo() { return OrbakHost().EndUndo(this); }
    // False outside an undo group.
    Bool AddUndo(Int32 type, void* data, Bool allow_from_thread = false) { return OrbakHost().AddUndo(this, type, data, allow_from_thread); }
    Bool DoUndo(Bool multiple = false) { return OrbakHost().DoUndo(this, multiple); }
};

// The document's unit: a scale and a unit code (1 km, 2 m, 3 cm, 4 mm, 5 µm,
// 6 nm, 7 mile, 8 yard, 9 foot, 10 inch).
class UnitScaleData {
public:
    ORBAK_HOST_OBJECT(UnitScaleData);

    void GetUnitScale(Float& scale, Int32& unit) const { OrbakHost().GetUnitScale(this, &scale, &unit); }
};

// The units library 200000274.
constexpr Int32 LIBRARY_UNITSCALE = 200000274;

inline UnitScaleData* GetDocumentUnitScaleData(const BaseDocument* doc) { return OrbakHost().GetDocumentUnitScaleData(doc); }
inline void FreeUnitScaleData(UnitScaleData*& data)
{
    OrbakHost().FreeUnitScaleData(data);
    data = nullptr;
}
