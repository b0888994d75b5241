// C4dObject: the host's object plug-in class behind every parametric object.
// The host owns one per plug-in node; each entry's C4dObj_<X> derives from it
// and embeds the core object, which holds every parameter in its tags. Every
// host request on the node arrives here and is passed to the embedded object:
// its record in documents (Write/Read), messages, the description and its
// enabling, the bounding box and the geometry.
//
// The object is self-mastered, so wraps and tools hold SSlave<C4dObject>
// references that empty when the host deletes it. A host clone carries none
// of the embedded object's data: the copy binds to the container's values.
//
// Matrices between host and core: the core's axis 3 is the host's third axis
// negated; the matrix is always the node's one from BaseObject::GetMg, the
// query C4dWrap reads a wrap's coordinate system through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/CSys.h"
#include "platform/host/sdk/PluginData.h"

class BaseDraw;
class C4dNumPanel;
class GObj;
class HCell;
class Tag;

class C4dObject : public ObjectData {
public:
    C4dObject();
    C4dObject(const C4dObject&) = delete;
    C4dObject& operator=(const C4dObject&) = delete;

    Bool Init(GeListNode* node) override;
    void Free(GeListNode* /*node*/) override {}
    Bool Read(GeListNode* node, HyperFile* hf, Int32 level) override;
    Bool Write(const GeListNode* node, HyperFile* hf) const override;
    // Copies none of the embedded object's data; a read object's hidden
    // values go into both nodes' containers first (see Read).
    Bool CopyTo(NodeData* dest, const GeListNode* snode, GeListNode* dnode, Int32 flags, AliasTrans* trans) const override;
    Bool Message(GeListNode* node, Int32 type, void* data) override;
    Bool GetDDescription(GeListNode* node, Description* description, Int32& flags) override;
    Bool GetDEnabling(GeListNode* node, const DescID& id, const GeData& data, Int32 flags,
                      const BaseContainer* item_desc) override;
    void GetDimension(BaseObject* op, Vector* mp, Vector* rad) override;
    Int32 Draw(BaseObject* op, Int32 pass, BaseDraw* bd, BaseDrawHelp* bh) override;
    Int32 DetectHandle(BaseObject* /*op*/, BaseDraw* /*bd*/, Int32 /*x*/, Int32 /*y*/, Int32 /*qualifier*/) override
    {
        return -1;
    }
    Bool MoveHandle(BaseObject* /*op*/, BaseObject* /*undo*/, const Vector& /*mouse*/, Int32 /*hit*/, Int32 /*qualifier*/,
                    BaseDraw* /*bd*/) override
    {
        return false;
    }
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override;

    bool IsThisSM() const { return true; }
    const SMaster<C4dObject>* ThisSMP() const { return &m_this; }
    SMaster<C4dObject>* ThisSMMP() { return &m_this; }
    const SMaster<C4dObject>& ThisSM() const { return m_this; }
    SMaster<C4dObject>& ThisSMM() { return m_this; }

    // The embedded object's numeric panel.
    virtual const C4dNumPanel& Pan() const = 0;
    virtual C4dNumPanel& PanM() = 0;
    // The embedded object; GObjP is never null and stays the same for the
    // object's life.
    virtual const GObj& GObjC() const = 0;
    virtual GObj& GObjM() = 0;
    virtual GObj* GObjP() = 0;

    // Gives the embedded object a wrap in the scene of node's document when
    // it has none; step is the growth of the scene's wrap lists.
    void BindWrap(BaseObject* node, int step);
    // Binds the panel to node's container and, once in the object's life,
    // connects its options, takes the node's matrix and binds the plug-in
    // children.
    void BindScene(BaseObject* node);
    // Prints op's build notes to the host's console (the builders' notes
    // since notes_before when it rebuilt, else those of its last rebuild),
    // or, for an empty build without any, that it built nothing.
    void PrintBuildNotes(BaseObject* op, bool rebuilt, std::uint64_t notes_before, bool empty);

    // One viewport event of the edited object (state 0 down, 2 drag, 1 up,
    // at the pixel x, y), through the scene's mouse handling; false, with
    // nothing done, while its options are not connected.
    bool MouseEvent(BaseObject* node, BaseDocument* doc, BaseDraw* bd, int qualifier, int state, double x, double y);
    // The embedded object becomes the scene's focus choice (mode 1 just
    // created, 2 taken up again) with the option tags following its tags;
    // false when the scene refuses a new object.
    bool BeginEdit(int mode, BaseDocument* doc, BaseObject* node);
    // The object's matrix back from its wrap, the option tags let go, the
    // focus choice ended.
    void EndEdit(BaseDocument* doc);

    // The host matrix as the core's coordinate system, and back.
    static CSys<double> ToCSys(const Matrix& m);
    static Matrix ToMatrix(const CSys<double>& cs);

private:
    SMaster<C4dObject> m_this;
    // The node's direct children at the last build.
    std::int32_t m_child_count = 0;
    // The modifier children at the last build: which, in what order, and
    // their nodes' change counts (data and matrix).
    std::uint64_t m_modifier_stamp = 0;
    // The node's parent at the last build; compared, never followed.
    const BaseObject* m_built_parent = nullptr;
    // Whether the three above were taken by a build.
    bool m_built = false;
    static std::uint64_t ModifierStamp(BaseObject* op);
    // A modifier built on op under another parent than op's now.
    bool IsReparentedModifier(BaseObject* op) const;
    // Marks the reparented modifiers below op, through the host's own nodes
    // between, for the host to build again in this evaluation.
    static void MarkReparentedBelow(BaseObject* op);
    // The builders' notes of the object's last rebuild.
    std::vector<std::string> m_build_notes;
    // Read left the hidden data controls' values out of the node's container
    // (the record carries them); CopyTo puts them in.
    bool m_hidden_unexported = false;
};

// The option tags connected to tag (and to the tags inside its value, when
// that is an HCell) follow tag from now on; Unfocus lets those go that follow
// it.
void FocusOptTags(Tag& tag);
void UnfocusOptTags(Tag& tag);
// The same for each tag of choice that is a Tag (not an ExTag).
void FocusChoiceOptTags(HCell& choice);
void UnfocusChoiceOptTags(HCell& choice);

// After an edit that may have changed the options: every plug-in object of
// every open document copies those its panel shows as rows into its node's
// container now, outside any undo step. A save or an undo record taken later
// then holds the options as they are, whichever page set them, and an undo
// never takes an option back that its step did not set.
void GiveOptionsToEveryObject();
