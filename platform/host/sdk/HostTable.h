// The host's side of the boundary: one C struct of the API version, its own
// size and the host's functions, handed to the module as p1 of action 1.
// Host objects cross it as the opaque pointers the module's classes are
// (their members pass this); values cross it by pointer or as plain data.
// New functions are only ever appended, so that an older module reads a
// newer table by its own size.
#pragma once

#include "platform/host/sdk/HostTypes.h"

class C4DAtom;
class GeListNode;
class BaseList2D;
class BaseObject;
class PolygonObject;
class BaseTag;
class VariableTag;
class TextureTag;
class SelectionTag;
class BaseSelect;
class BaseMaterial;
class BaseChannel;
class BaseDocument;
class BaseLink;
class AtomArray;
class HyperFile;
class Modeling;
class Neighbor;
class HierarchyHelp;
class UnitScaleData;
class BaseBitmap;
class BasePlugin;
class Description;
class GeDialog;
class NodeData;
class MessageData;
class CommandData;
class ToolData;
class CustomDataTypeClass;
class CustomGuiData;
class AliasTrans;
class BaseView;
class BaseDraw;
class EditorWindow;
class GeClipMap;
class SnapCore;
struct SnapResult;
class GeUserArea;

// Makes the plug-in data of one node of an object plug-in.
using DataAllocator = NodeData*();

// The lowest API version a module accepts.
constexpr Int32 ORBAK_HOST_API_MIN = 21000;
// The version this host speaks.
constexpr Int32 ORBAK_HOST_API_VERSION = 21000;

extern "C" {

struct OrbakHostTable {
    Int32 api_version;
    Int32 size;

    // Memory.
    void* (*Alloc)(Int64 size);
    void (*Free)(void* block);

    // The process.
    BaseDocument* (*GetActiveDocument)();
    void (*EventAdd)(Int32 flags);
    void (*GeneralCall1416)();
    void (*GeneralCall184)(Int32 a, Int32 b, Int32 c);
    Bool (*SendModelingCommand)(Int32 command, BaseDocument* doc, BaseObject* op, const BaseContainer* settings, AtomArray* result);
    void (*DrawViews)(Int32 flags);
    void (*GetPluginPath)(String* out);
    Bool (*ResourceInit)();

    // Notices, questions and file selection.
    void (*MessageDialog)(const String* text);
    Bool (*QuestionDialog)(const String* text);
    Bool (*FileSelect)(Filename* name, Int32 type, Int32 mode, const String* title, const String* force_suffix);

    // Registrations.
    Bool (*RegisterMessagePlugin)(Int32 id, const String* name, Int32 info, MessageData* data);
    Bool (*RegisterCommandPlugin)(Int32 id, const String* name, Int32 info, BaseBitmap* icon, const String* help, CommandData* data);
    Bool (*RegisterToolPlugin)(Int32 id, const String* name, Int32 info, BaseBitmap* icon, const String* help, ToolData* data);
    Bool (*RegisterObjectPlugin)(Int32 id, const String* name, Int32 info, DataAllocator* allocator, const String* description,
                                 BaseBitmap* icon, Int32 disk_level);
    Bool (*RegisterCustomDataTypePlugin)(const String* name, Int32 info, CustomDataTypeClass* data, Int32 disk_level);
    void (*FillCustomGuiLib)(void* table, Int32 size);
    Bool (*InstallLibrary)(Int32 id, const void* table, Int32 version, Int32 size);
    Bool (*RegisterCustomGuiPlugin)(const String* name, Int32 info, CustomGuiData* data);
    BasePlugin* (*FindPlugin)(Int32 id, Int32 type);

    // Bitmaps.
    BaseBitmap* (*AutoBitmap)(const String* file, Float pixel_ratio);
    BaseBitmap* (*BitmapAlloc)();
    void (*BitmapFree)(BaseBitmap* bitmap);
    Bool (*BitmapInit)(BaseBitmap* bitmap, Int32 width, Int32 height, Int32 depth, Int32 flags);
    Int32 (*BitmapWidth)(const BaseBitmap* bitmap);
    Int32 (*BitmapHeight)(const BaseBitmap* bitmap);
    void (*BitmapSetPixel)(BaseBitmap* bitmap, Int32 x, Int32 y, Int32 r, Int32 g, Int32 b);
    void (*BitmapGetPixel)(const BaseBitmap* bitmap, Int32 x, Int32 y, UInt32* rgb);

    // Every node.
    Int32 (*GetType)(const C4DAtom* atom);
    Bool (*IsInstanceOf)(const C4DAtom* atom, Int32 type);
    Bool (*Message)(C4DAtom* atom, Int32 type, void* data);
    C4DAtom* (*GetClone)(const C4DAtom* atom, Int32 flags, AliasTrans* trans);
    Bool (*GetParameter)(C4DAtom* atom, const DescID* id, GeData* out, Int32 flags);
    Bool (*SetParameter)(C4DAtom* atom, const DescID* id, const GeData* value, Int32 flags);
    void (*SetDirty)(C4DAtom* atom, Int32 flags);
    UInt32 (*GetDirty)(const C4DAtom* atom, Int32 flags);
    void (*FreeNode)(C4DAtom* atom);
    GeListNode* (*GetNext)(const GeListNode* node);
    GeListNode* (*GetPred)(const GeListNode* node);
    GeListNode* (*GetUp)(const GeListNode* node);
    GeListNode* (*GetDown)(const GeListNode* node);
    void (*Remove)(GeListNode* node);
    void (*InsertUnder)(GeListNode* node, GeListNode* parent);
    BaseDocument* (*GetDocument)(const GeListNode* node);
    NodeData* (*GetNodeData)(const GeListNode* node);
    void (*GetName)(const BaseList2D* node, String* out);
    void (*SetName)(BaseList2D* node, const String* name);
    BaseContainer* (*GetDataInstance)(BaseList2D* node);
    Int32 (*GetAllBits)(const BaseList2D* node);

    // Links.
    BaseLink* (*LinkAlloc)();
    void (*LinkFree)(BaseLink* link);
    void (*LinkSet)(BaseLink* link, C4DAtom* atom);
    BaseList2D* (*LinkGet)(const BaseLink* link, const BaseDocument* doc, Int32 instance_of);
    BaseList2D* (*LinkForceGet)(const BaseLink* link);
    Bool (*LinkCall104)(const BaseLink* link);

    // Atom arrays.
    AtomArray* (*AtomArrayAlloc)();
    void (*AtomArrayFree)(AtomArray* array);
    Int32 (*AtomArrayCount)(const AtomArray* array);
    C4DAtom* (*AtomArrayIndex)(const AtomArray* array, Int32 i);
    void (*AtomArrayAppend)(AtomArray* array, C4DAtom* atom);
    void (*AtomArrayFlush)(AtomArray* array);

    // Objects.
    BaseObject* (*ObjectAlloc)(Int32 type);
    Matrix (*GetMg)(const BaseObject* op);
    void (*SetMg)(BaseObject* op, const Matrix* m);
    Vector (*GetMp)(const BaseObject* op);
    Vector (*GetRad)(const BaseObject* op);
    BaseObject* (*GetCache)(const BaseObject* op, HierarchyHelp* hh);
    Bool (*CheckCache)(BaseObject* op, HierarchyHelp* hh);
    Bool (*IsDirty)(BaseObject* op, Int32 flags);
    void (*SetPhong)(BaseObject* op, Bool on, Bool angle_limit, Float angle);
    BaseTag* (*GetFirstTag)(const BaseObject* op);
    BaseTag* (*GetTag)(const BaseObject* op, Int32 type, Int32 nr);
    BaseTag* (*MakeTag)(BaseObject* op, Int32 type, Int32 count, BaseTag* pred);
    void (*InsertTag)(BaseObject* op, BaseTag* tag, BaseTag* pred);
    void (*KillTag)(BaseObject* op, Int32 type, Int32 nr);
    Bool (*Call1624)(const BaseObject* op);

    // Polygon objects.
    PolygonObject* (*PolygonAlloc)(Int32 point_count, Int32 polygon_count);
    Int32 (*GetPointCount)(const BaseObject* op);
    Int32 (*GetPolygonCount)(const BaseObject* op);
    Int32 (*GetNgonCount)(const BaseObject* op);
    Vector* (*GetPointW)(BaseObject* op);
    CPolygon* (*GetPolygonW)(BaseObject* op);
    Bool (*ResizeObject)(PolygonObject* op, Int32 point_count, Int32 polygon_count, Int32 ngon_count, Int32 flags);
    BaseSelect* (*GetSelectedEdges)(PolygonObject* op, const Neighbor* neighbor, Int32 kind);
    Bool (*SetSelectedEdges)(PolygonObject* op, const Neighbor* neighbor, BaseSelect* select, Int32 kind);

    // Tags.
    BaseTag* (*TagAlloc)(Int32 type);
    BaseObject* (*TagGetObject)(const BaseTag* tag);
    Int32 (*VariableTagCount)(const VariableTag* tag);
    void* (*VariableTagData)(VariableTag* tag);
    void (*TextureTagSetMaterial)(TextureTag* tag, BaseMaterial* material);
    BaseMaterial* (*TextureTagGetMaterial)(const TextureTag* tag);
    BaseSelect* (*SelectionTagSelect)(SelectionTag* tag);

    // Selections.
    BaseSelect* (*SelectAlloc)();
    void (*SelectFree)(BaseSelect* select);
    Bool (*SelectSelect)(BaseSelect* select, Int32 i);
    Bool (*SelectDeselect)(BaseSelect* select, Int32 i);
    void (*SelectDeselectAll)(BaseSelect* select);
    Bool (*SelectIsSelected)(const BaseSelect* select, Int32 i);
    Int32 (*SelectCount)(const BaseSelect* select);
    Int32 (*SelectSegments)(const BaseSelect* select);
    Bool (*SelectRange)(const BaseSelect* select, Int32 segment, Int32 max, Int32* a, Int32* b);

    // Materials.
    BaseMaterial* (*MaterialAlloc)(Int32 type);
    BaseChannel* (*GetChannel)(BaseMaterial* material, Int32 id);

    // Documents.
    BaseObject* (*GetFirstObject)(const BaseDocument* doc);
    BaseMaterial* (*GetFirstMaterial)(const BaseDocument* doc);
    BaseMaterial* (*SearchMaterial)(const BaseDocument* doc, const String* name);
    void (*InsertMaterial)(BaseDocument* doc, BaseMaterial* material, BaseMaterial* pred, Bool check_names);
    void (*InsertObject)(BaseDocument* doc, BaseObject* op, BaseObject* parent, BaseObject* pred, Bool check_names);
    BaseObject* (*GetActiveObject)(const BaseDocument* doc);
    void (*GetActiveObjects)(const BaseDocument* doc, AtomArray* out, Int32 flags);
    void (*SetActiveObject)(BaseDocument* doc, BaseObject* op, Int32 mode);
    Int32 (*GetAction)(const BaseDocument* doc);
    void (*SetAction)(BaseDocument* doc, Int32 id);
    Int32 (*GetMode)(const BaseDocument* doc);
    void (*SetMode)(BaseDocument* doc, Int32 mode);
    Bool (*StartUndo)(BaseDocument* doc);
    Bool (*EndUndo)(BaseDocument* doc);
    Bool (*AddUndo)(BaseDocument* doc, Int32 type, void* data, Bool allow_from_thread);
    Bool (*DoUndo)(BaseDocument* doc, Bool multiple);

    // The units library.
    UnitScaleData* (*GetDocumentUnitScaleData)(const BaseDocument* doc);
    void (*GetUnitScale)(const UnitScaleData* data, Float* scale, Int32* unit);
    void (*FreeUnitScaleData)(UnitScaleData* data);

    // The stored-data stream.
    Bool (*HfWriteInt32)(HyperFile* hf, Int32 v);
    Bool (*HfWriteInt64)(HyperFile* hf, Int64 v);
    Bool (*HfWriteFloat64)(HyperFile* hf, Float v);
    Bool (*HfWriteBool)(HyperFile* hf, Bool v);
    Bool (*HfWriteString)(HyperFile* hf, const String* v);
    Bool (*HfWriteMemory)(HyperFile* hf, const void* data, Int64 size);
    Bool (*HfWriteVector)(HyperFile* hf, const Vector* v);
    Bool (*HfWriteMatrix)(HyperFile* hf, const Matrix* v);
    Bool (*HfReadInt32)(HyperFile* hf, Int32* v);
    Bool (*HfReadInt64)(HyperFile* hf, Int64* v);
    Bool (*HfReadFloat64)(HyperFile* hf, Float* v);
    Bool (*HfReadBool)(HyperFile* hf, Bool* v);
    Bool (*HfReadString)(HyperFile* hf, String* v);
    Bool (*HfReadMemory)(HyperFile* hf, void** data, Int64* size);
    Bool (*HfReadVector)(HyperFile* hf, Vector* v);
    Bool (*HfReadMatrix)(HyperFile* hf, Matrix* v);

    // The modelling kernel.
    Modeling* (*ModelingAlloc)();
    void (*ModelingFree)(Modeling* m);
    Bool (*ModelingInitObject)(Modeling* m, C4DAtom* op, Int32 flags);
    Bool (*ModelingSetPoint)(Modeling* m, C4DAtom* op, Int32 index, const Vector* p, Int32 flags);
    Int32 (*ModelingCreateNgon)(Modeling* m, C4DAtom* op, const Int32* points, Int32 count, Int32 flags);
    Bool (*ModelingCommit)(Modeling* m, C4DAtom* op, Int32 flags, BaseObject** result);

    // Dialogs: the host's record of one module dialog.
    void* (*DialogAlloc)(GeDialog* dialog);
    void (*DialogFree)(void* handle);
    Bool (*DialogSetTitle)(void* handle, const String* title);
    Bool (*DialogGroupBegin)(void* handle, Int32 id, Int32 flags, Int32 cols, Int32 rows, const String* title, Int32 group_flags,
                             Int32 init_w, Int32 init_h);
    Bool (*DialogGroupSpace)(void* handle, Int32 x, Int32 y);
    Bool (*DialogGroupEnd)(void* handle);
    Bool (*DialogAddEditText)(void* handle, Int32 id, Int32 flags, Int32 init_w, Int32 init_h, Int32 edit_flags);
    Bool (*DialogAddButton)(void* handle, Int32 id, Int32 flags, Int32 init_w, Int32 init_h, const String* name);
    Bool (*DialogSetString)(void* handle, Int32 id, const String* text);
    Bool (*DialogGetString)(void* handle, Int32 id, String* out);
    Bool (*DialogOpen)(void* handle, Int32 x, Int32 y, Int32 w, Int32 h, Bool resizable);

    // Descriptions.
    Bool (*LoadDescription)(Description* description, Int32 id);

    // Atom arrays: the index of atom, -1 when it is not in the array.
    Int32 (*AtomArrayFind)(const AtomArray* array, const C4DAtom* atom);
    // The console.
    void (*GePrint)(const String* text);

    // Views.
    void (*ViewGetFrame)(const BaseView* view, Int32* left, Int32* top, Int32* right, Int32* bottom);
    Matrix (*ViewGetMg)(const BaseView* view);
    Int32 (*ViewGetProjection)(const BaseView* view);
    Vector (*ViewSW)(const BaseView* view, const Vector* screen);
    Float (*DrawCall376)(const BaseDraw* bd, Float a, Float depth);
    void (*DrawSetPen)(BaseDraw* bd, const Vector* colour, Int32 flags);
    void (*DrawSetMatrixMatrix)(BaseDraw* bd, BaseObject* op, const Matrix* mg);
    void (*DrawSetMatrixScreen)(BaseDraw* bd);
    void (*DrawLine)(BaseDraw* bd, const Vector* a, const Vector* b, Int32 flags);
    void (*DrawHandle)(BaseDraw* bd, const Vector* p, Int32 type, Int32 flags);
    void (*DrawLine2D)(BaseDraw* bd, const Vector* a, const Vector* b);
    void (*DrawHandle2D)(BaseDraw* bd, const Vector* p, Int32 type);
    void (*DrawCallBeforeTexture)(BaseDraw* bd, Int32 value);
    void (*DrawTexture)(BaseDraw* bd, const BaseBitmap* bitmap, const Vector* corners, const Vector* colours, const Vector* normals,
                        const Vector* uvw, Int32 count, Int32 alpha_mode, Int32 flags);

    // The drag loop of an editor window.
    void (*MouseDragStart)(EditorWindow* win, Int32 button, Float x, Float y, Int32 flags);
    Int32 (*MouseDrag)(EditorWindow* win, Float* dx, Float* dy, BaseContainer* channels);
    Int32 (*MouseDragEnd)(EditorWindow* win);

    // Clip maps.
    GeClipMap* (*ClipMapAlloc)();
    void (*ClipMapFree)(GeClipMap* map);
    Bool (*ClipMapInit)(GeClipMap* map, Int32 w, Int32 h, Int32 bits);
    void (*ClipMapDestroy)(GeClipMap* map);
    void (*ClipMapBeginDraw)(GeClipMap* map);
    void (*ClipMapEndDraw)(GeClipMap* map);
    Int32 (*ClipMapGetTextWidth)(GeClipMap* map, const String* text);
    Int32 (*ClipMapGetTextHeight)(GeClipMap* map);
    void (*ClipMapSetColor)(GeClipMap* map, Int32 r, Int32 g, Int32 b, Int32 a);
    void (*ClipMapFillRect)(GeClipMap* map, Int32 x1, Int32 y1, Int32 x2, Int32 y2);
    void (*ClipMapTextAt)(GeClipMap* map, Int32 x, Int32 y, const String* text);
    BaseBitmap* (*ClipMapGetBitmap)(GeClipMap* map);

    // Snapping.
    SnapCore* (*SnapCoreAlloc)();
    void (*SnapCoreFree)(SnapCore* snap);
    Bool (*SnapCoreInit)(SnapCore* snap, BaseDocument* doc, BaseDraw* bd, AtomArray* list);
    Bool (*SnapCoreUpdate)(SnapCore* snap);
    Bool (*SnapCoreCall104)(SnapCore* snap, BaseList2D* node);
    Bool (*SnapCoreSnap)(SnapCore* snap, const Vector* p, SnapResult* result, Int32 flags);
    // Numeric panels: descriptions, the custom types' defaults, the tool
    // dialogs' gadgets and quick tabs, the document's single active object.
    const DescID* (*DescriptionGetSingleDescID)(Description* description);
    Bool (*DescriptionSetParameter)(Description* description, const DescID* id, const BaseContainer* settings, const DescID* group);
    void (*GetCustomDataTypeDefault)(Int32 type, BaseContainer* out);
    void* (*DialogAddCustomGui)(void* handle, Int32 id, Int32 plugin, const String* name, Int32 flags, Int32 min_w, Int32 min_h,
                                const BaseContainer* settings);
    Bool (*DialogGroupBorderSpace)(void* handle, Int32 left, Int32 top, Int32 right, Int32 bottom);
    Bool (*DialogGroupWeightsLoad)(void* handle, Int32 id, const BaseContainer* weights);
    Bool (*DialogAddSeparatorH)(void* handle, Int32 init_w, Int32 flags);
    Bool (*DialogAddStaticText)(void* handle, Int32 id, Int32 flags, Int32 init_w, Int32 init_h, const String* name, Int32 border);
    Bool (*DialogEnable)(void* handle, Int32 id, Bool enabled);
    Bool (*DialogHideElement)(void* handle, Int32 id, Bool hidden);
    Bool (*DialogLayoutChanged)(void* handle, Int32 id);
    Bool (*DialogLayoutFlushGroup)(void* handle, Int32 id);
    Bool (*QuickTabSelect)(void* gui, Int32 id, Bool selected);
    BaseObject* (*DocumentCall616)(BaseDocument* doc, AtomArray* array, Bool* several);

    // The panels' value gadgets; a Get is false when the gadget has no value
    // of that kind (or the host fails it).
    Bool (*DialogAddCheckbox)(void* handle, Int32 id, Int32 flags, Int32 init_w, Int32 init_h, const String* name);
    Bool (*DialogAddEditNumberArrows)(void* handle, Int32 id, Int32 flags, Int32 init_w, Int32 init_h);
    Bool (*DialogSetBool)(void* handle, Int32 id, Bool value, Bool tristate);
    Bool (*DialogGetBool)(void* handle, Int32 id, Bool* out);
    Bool (*DialogSetInt32)(void* handle, Int32 id, Int32 value, Int32 min, Int32 max, Int32 step, Bool tristate, Int32 min2, Int32 max2);
    Bool (*DialogGetInt32)(void* handle, Int32 id, Int32* out);
    Bool (*DialogSetFloat)(void* handle, Int32 id, Float value, Float min, Float max, Float step, Int32 format, Float min2, Float max2,
                           Bool quadscale, Bool tristate);
    Bool (*DialogGetFloat)(void* handle, Int32 id, Float* out);
    // Container links: a node by its serial, and a serial resolved as
    // BaseLink::GetLink does.
    UInt64 (*AtomSerial)(C4DAtom* atom);
    BaseList2D* (*SerialGet)(UInt64 serial, const BaseDocument* doc, Int32 instance_of);

    // The choice controls' gadgets: combo boxes with their entries, and the
    // entries of quick-tab bars and their selection.
    Bool (*DialogAddComboBox)(void* handle, Int32 id, Int32 flags, Int32 init_w, Int32 init_h, Bool special_align, Bool allow_filtering);
    Bool (*DialogAddChild)(void* handle, Int32 id, Int32 sub_id, const String* text);
    Bool (*DialogFreeChildren)(void* handle, Int32 id);
    Bool (*QuickTabAppendString)(void* gui, Int32 id, const String* text, Bool selected);
    Bool (*QuickTabIsSelected)(void* gui, Int32 id);

    // The attribute manager shows op (the tools after creating an object).
    void (*ActiveObjectManagerSetObject)(Int32 mode, BaseList2D* op, Int32 flags, Int32 page);
    // User areas (UserArea.h): one record per module area, its drawing, its
    // redraw requests; dialogs' user-area gadgets, attachments, their custom
    // GUIs' ids and the messages they send their parents.
    void* (*UserAreaAlloc)(GeUserArea* area);
    void (*UserAreaFree)(void* handle);
    void (*UserAreaOffScreenOn)(void* handle);
    void (*UserAreaDrawSetPen)(void* handle, const Vector* colour);
    void (*UserAreaDrawRectangle)(void* handle, Int32 x1, Int32 y1, Int32 x2, Int32 y2);
    void (*UserAreaDrawBitmap)(void* handle, const BaseBitmap* bitmap, Int32 wx, Int32 wy, Int32 ww, Int32 wh, Int32 x, Int32 y,
                               Int32 w, Int32 h, Int32 mode);
    void (*UserAreaRedraw)(void* handle, Bool threaded);
    Bool (*DialogAddUserArea)(void* handle, Int32 id, Int32 flags, Int32 init_w, Int32 init_h);
    Bool (*DialogAttachUserArea)(void* handle, void* area, Int32 id, Int32 flags);
    Int32 (*DialogGetId)(void* handle);
    Bool (*DialogSendParentMessage)(void* handle, const BaseContainer* msg);
};

} // extern "C"

// The table the module was handed: stops with an assertion before action 1
// has kept one.
const OrbakHostTable& OrbakHost();
