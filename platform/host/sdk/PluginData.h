// The module's plug-in data: the classes the host calls back. Each answer the
// module does not override is the host's default given here. Every object is
// made and freed through the host's allocator; a refused allocation makes
// `new` answer null and construct nothing.
#pragma once

#include <cstddef>

#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/HyperFile.h"

class EditorWindow;

class BaseData {
public:
    BaseData() = default;
    virtual ~BaseData() = default;
    BaseData(const BaseData&) = delete;
    BaseData& operator=(const BaseData&) = delete;

    static void* operator new(std::size_t size) noexcept { return OrbakHost().Alloc(static_cast<Int64>(size)); }
    static void operator delete(void* block) { OrbakHost().Free(block); }
};

// Data of one node of a registered plug-in type.
class NodeData : public BaseData {
public:
    virtual Bool Init(GeListNode* /*node*/) { return true; }
    virtual void Free(GeListNode* /*node*/) {}
    virtual Bool Read(GeListNode* /*node*/, HyperFile* /*hf*/, Int32 /*level*/) { return true; }
    virtual Bool Write(const GeListNode* /*node*/, HyperFile* /*hf*/) const { return true; }
    virtual Bool CopyTo(NodeData* /*dest*/, const GeListNode* /*snode*/, GeListNode* /*dnode*/, Int32 /*flags*/, AliasTrans* /*trans*/) const
    {
        return true;
    }
    virtual Bool Message(GeListNode* /*node*/, Int32 /*type*/, void* /*data*/) { return true; }
    virtual Bool GetDDescription(GeListNode* node, Description* description, Int32& /*flags*/)
    {
        return description->LoadDescription(node->GetType());
    }
    virtual Bool GetDEnabling(GeListNode* /*node*/, const DescID& /*id*/, const GeData& /*data*/, Int32 /*flags*/,
                              const BaseContainer* /*item_desc*/)
    {
        return true;
    }
};

// Answers of ObjectData::Draw.
enum : Int32 {
    DRAWRESULT_OK = 1,
    DRAWRESULT_SKIP = 2,
};

// Data of an object plug-in's node; a generator (info 4) builds its geometry in
// GetVirtualObjects, whose answer the host keeps as the node's cache.
class ObjectData : public NodeData {
public:
    virtual void GetDimension(BaseObject* /*op*/, Vector* mp, Vector* rad)
    {
        *mp = Vector();
        *rad = Vector();
    }
    virtual Int32 Draw(BaseObject* /*op*/, Int32 /*pass*/, BaseDraw* /*bd*/, BaseDrawHelp* /*bh*/) { return DRAWRESULT_OK; }
    virtual Int32 DetectHandle(BaseObject* /*op*/, BaseDraw* /*bd*/, Int32 /*x*/, Int32 /*y*/, Int32 /*qualifier*/) { return NOTOK; }
    virtual Bool MoveHandle(BaseObject* /*op*/, BaseObject* /*undo*/, const Vector& /*mouse*/, Int32 /*hit*/, Int32 /*qualifier*/,
                            BaseDraw* /*bd*/)
    {
        return true;
    }
    virtual BaseObject* GetVirtualObjects(BaseObject* /*op*/, HierarchyHelp* /*hh*/) { return nullptr; }
};

class MessageData : public BaseData {
public:
    // Milliseconds between timer messages; 0 for none.
    virtual Int32 GetTimer() { return 0; }
    virtual Bool CoreMessage(Int32 id, const BaseContainer& bc) = 0;
};

// Answers of CommandData::GetState.
enum : Int32 {
    CMD_ENABLED = 0x40000000,
    CMD_VALUE = 0x3FFFFFFF,
};

class CommandData : public BaseData {
public:
    virtual Bool Execute(BaseDocument* /*doc*/, GeDialog* /*parent*/) { return false; }
    virtual Int32 GetState(BaseDocument* /*doc*/, GeDialog* /*parent*/) { return CMD_ENABLED; }
    virtual Bool Message(Int32 /*type*/, void* /*data*/) { return false; }
};

class ToolData : public BaseData {
public:
    virtual Bool InitTool(BaseDocument* /*doc*/, BaseContainer& /*data*/, BaseThread* /*bt*/) { return true; }
    virtual void FreeTool(BaseDocument* /*doc*/, BaseContainer& /*data*/) {}
    virtual void InitDefaultSettings(BaseDocument* /*doc*/, BaseContainer& /*data*/) {}
    virtual Int32 GetState(BaseDocument* /*doc*/) { return CMD_ENABLED; }
    virtual Bool Message(BaseDocument* /*doc*/, BaseContainer& /*data*/, Int32 /*type*/, void* /*t_data*/) { return true; }
    // A mouse press or move in view bd; msg holds the keys of EditorWindow.h.
    // True when the tool took it.
    virtual Bool MouseInput(BaseDocument* /*doc*/, BaseContainer& /*data*/, BaseDraw* /*bd*/, EditorWindow* /*win*/,
                            const BaseContainer& /*msg*/)
    {
        return false;
    }
    virtual Bool KeyboardInput(BaseDocument* /*doc*/, BaseContainer& /*data*/, BaseDraw* /*bd*/, EditorWindow* /*win*/,
                               const BaseContainer& /*msg*/)
    {
        return false;
    }
    // Draws into bd in the pass of flags (TOOLDRAWFLAGS_*); answers 0 when it
    // drew nothing the host should keep.
    virtual Int32 Draw(BaseDocument* /*doc*/, BaseContainer& /*data*/, BaseDraw* /*bd*/, BaseDrawHelp* /*bh*/, BaseThread* /*bt*/,
                       Int32 /*flags*/)
    {
        return 0;
    }
    // The cursor at (x, y) of bd: the tool sets RESULT_CURSOR of bc.
    virtual Bool GetCursorInfo(BaseDocument* /*doc*/, BaseContainer& /*data*/, BaseDraw* /*bd*/, Float /*x*/, Float /*y*/,
                               BaseContainer& /*bc*/)
    {
        return true;
    }
    // The tool's attribute page; none by default.
    virtual SubDialog* AllocSubDialog(BaseContainer* /*bc*/) { return nullptr; }
};

// The value of a custom data type.
class CustomDataType : public BaseData {};

class CustomDataTypeClass : public BaseData {
public:
    virtual Int32 GetId() = 0;
    virtual CustomDataType* AllocData() = 0;
    virtual void FreeData(CustomDataType* data) = 0;
    virtual Bool CopyData(const CustomDataType* src, CustomDataType* dst, AliasTrans* trans) = 0;
    virtual Int32 Compare(const CustomDataType* a, const CustomDataType* b) = 0;
    virtual Bool WriteData(const CustomDataType* data, HyperFile* hf) = 0;
    virtual Bool ReadData(CustomDataType* data, HyperFile* hf, Int32 level) = 0;
    virtual const char* GetResourceSym() = 0;
    virtual void GetDefaultProperties(BaseContainer& /*data*/) {}
};

class CustomGuiData : public BaseData {
public:
    virtual Int32 GetId() = 0;
    // The new GUI's dialog handle, null when none could be made.
    virtual void* Alloc(const BaseContainer& settings) = 0;
    virtual void Free(void* dialog, void* gui) = 0;
    virtual const char* GetResourceSym() = 0;
    virtual void* GetProperties() { return nullptr; }
    // The data types the GUI shows: their number, and the table.
    virtual Int32 GetResourceDataType(Int32*& table) = 0;
    // The host's record of this GUI's registration (UserArea.h).
    BasePlugin* GetPlugin();
};
