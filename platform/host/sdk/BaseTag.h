// The host's tags and selections. Data tags (points 5600, polygons 5604, UVW
// 5671) hold one fixed-size entry per point or polygon; a polygon-selection
// tag (5673) holds a selection; a texture tag (5616) links a material and
// names the selection it is restricted to (parameter 1006).
#pragma once

#include "platform/host/sdk/BaseList2D.h"

class BaseSelect {
public:
    ORBAK_HOST_OBJECT(BaseSelect);

    static BaseSelect* Alloc() { return OrbakHost().SelectAlloc(); }
    static void Free(BaseSelect*& select)
    {
        OrbakHost().SelectFree(select);
        select = nullptr;
    }
    Bool Select(Int32 i) { return OrbakHost().SelectSelect(this, i); }
    Bool Deselect(Int32 i) { return OrbakHost().SelectDeselect(this, i); }
    void DeselectAll() { OrbakHost().SelectDeselectAll(this); }
    Bool IsSelected(Int32 i) const { return OrbakHost().SelectIsSelected(this, i); }
    Int32 GetCount() const { return OrbakHost().SelectCount(this); }
    // Runs of consecutive selected elements: their number, and the first and
    // last element of one, clipped to max - 1.
    Int32 GetSegments() const { return OrbakHost().SelectSegments(this); }
    Bool GetRange(Int32 segment, Int32 max, Int32* a, Int32* b) const { return OrbakHost().SelectRange(this, segment, max, a, b); }
};

class BaseObject;
class BaseMaterial;

class BaseTag : public BaseList2D {
public:
    ORBAK_HOST_OBJECT(BaseTag);

    // A new tag of type that belongs to no object; null when refused.
    static BaseTag* Alloc(Int32 type) { return OrbakHost().TagAlloc(type); }
    static void Free(BaseTag*& tag)
    {
        if (tag)
            OrbakHost().FreeNode(tag);
        tag = nullptr;
    }
    BaseTag* GetNext() const { return static_cast<BaseTag*>(GeListNode::GetNext()); }
    BaseTag* GetPred() const { return static_cast<BaseTag*>(GeListNode::GetPred()); }
    BaseObject* GetObject() const { return OrbakHost().TagGetObject(this); }
};

class VariableTag : public BaseTag {
public:
    ORBAK_HOST_OBJECT(VariableTag);

    Int32 GetDataCount() const { return OrbakHost().VariableTagCount(this); }
    void* GetLowlevelDataAddressW() { return OrbakHost().VariableTagData(this); }
};

class UVWTag : public VariableTag {
public:
    ORBAK_HOST_OBJECT(UVWTag);

    UVWStruct GetSlow(Int32 i) { return static_cast<const UVWStruct*>(GetLowlevelDataAddressW())[i]; }
    void SetSlow(Int32 i, const UVWStruct& uvw) { static_cast<UVWStruct*>(GetLowlevelDataAddressW())[i] = uvw; }
};

class TextureTag : public BaseTag {
public:
    ORBAK_HOST_OBJECT(TextureTag);

    static TextureTag* Alloc() { return static_cast<TextureTag*>(BaseTag::Alloc(Ttexture)); }
    void SetMaterial(BaseMaterial* material) { OrbakHost().TextureTagSetMaterial(this, material); }
    BaseMaterial* GetMaterial() const { return OrbakHost().TextureTagGetMaterial(this); }
};

class SelectionTag : public BaseTag {
public:
    ORBAK_HOST_OBJECT(SelectionTag);

    static SelectionTag* Alloc(Int32 type) { return static_cast<SelectionTag*>(BaseTag::Alloc(type)); }
    BaseSelect* GetBaseSelect() { return OrbakHost().SelectionTagSelect(this); }
};

// Parameters of texture tags.
enum : Int32 {
    TEXTURETAG_PROJECTION = 1004,
    TEXTURETAG_RESTRICTION = 1006,
    TEXTURETAG_PROJECTION_UVW = 6,
};
