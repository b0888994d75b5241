// C4dWrap: the wrap of one host object of a scene's document, held by a host
// link that every use resolves anew inside the document: a node that was
// freed or moved to another document leaves the wrap invalid. Types 0 (any
// object), 1 (its cache is a polygon object; a missing cache is built by
// command 245) and 2 (a polygon object) wrap host nodes; 3 and 4 (the own
// mesh object) wrap plug-in nodes and hold a slave of the node's plug-in
// data, which empties when the host frees it.
//
// ClonePolygonObject and CopyTags are the host mesh operations beside it.
// Host types are only declared, so that the object families can include it.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

class BaseDocument;
class BaseLink;
class BaseObject;
class C4dObject;
class C4dScene;
class PolygonObject;

class C4dWrap : public Wrap {
public:
    C4dWrap(C4dScene& scene, BaseDocument* doc, BaseObject* node);
    ~C4dWrap() override;

    // The node is reachable in the document and, for a plug-in object, its
    // data lives.
    bool IsValid() const override;
    bool HasGObj() const override;
    // The node's matrix; axis 3 is the host's third axis negated.
    CSys<double> GetPlatfObjCSys() const override;
    // The box of the node's bounds under cs (the node's matrix when null); a
    // set box at the origin when the wrap is invalid or the node has no
    // polygon object.
    BBox<double> CalcPlatfBox(const CSys<double>* cs) const override;
    DynamicString<char> GetName() const override;
    const GObj& GObjC() const override;
    GObj* GObjP() override;
    GObj& GObjM() override;

    // The scene's document, null once it is gone.
    BaseDocument* DocC4() const;

    // Carries src's tags onto dst by flags: 1 UVW tags, 2 polygon-selection
    // tags, 4 texture tags are first removed from dst; 1 and 2 then clone
    // src's of those kinds to dst's head, in src's order; 8 brings src's
    // texture tags after dst's first UVW tag, reusing a dst texture tag of
    // the same material and restriction.
    static void CopyTags(BaseObject* dst, BaseObject* src, std::int32_t flags);
    // The node, null when it was freed or is in no or another document.
    BaseObject* NodeMP() const;
    // The plug-in data of a valid wrap's plug-in node.
    C4dObject& NodeObjM() const;

private:
    BaseLink* m_link;
    // The node's plug-in data, for types 3 and 4.
    SSlave<C4dObject> m_platf_obj;
};

// The plug-in data of a node of a plug-in object type; null for any other
// node.
C4dObject* NodeC4dObject(BaseObject* node);

// Despite its name it copies nothing: the object itself when it is a polygon
// object or not in a document, else its cache when that is a polygon object
// (command 245 builds a missing cache first); null otherwise. op must not be
// null.
PolygonObject* ClonePolygonObject(BaseObject* op);
