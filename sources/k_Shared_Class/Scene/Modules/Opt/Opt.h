// Opt: the root of the option tree, one block of 90 tags that holds every
// setting of the system: the global group, snapping, one group per kind of
// object, tool and utility, and a few single values. The live tree is g_opt;
// objects, tools and panels read it and connect their own tags to it.
//
// The root is a GCell without a gate, so its marks stay on itself. It is
// never made by key: the cell table's record of Opt makes a plain GCell.
//
// The block's names, order and value classes are the stored format of the
// options file. 70 tags are option tags (with every tag beneath them);
// inside the 20 others only what a group's own class flags is one. Five
// groups carry a value of the root's, written after the group is made and
// again after its own SetDefault in the root's default step: the library
// types of "ElementLOpt" (8) and "ShinglesLibOpt" (10) and the auto-parent
// modes of "BoolAutoParent" (0), "PickAutoParent" and "WindowAutoParent"
// (2). "CloneBoolean" has no default.
//
// SetDefault runs the tags' default steps; the reset to the built-in values,
// ResetToDefaults, does not: it gives every tag at every depth the value of
// a freshly built tree, keeping the root and the connections to its tags.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FenceObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/LineRailingOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/StairRailingOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WinDoorObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/CloneObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/ArrayCloneOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/LineCloneOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/PointCloneOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/RadialCloneOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/SurfaceCloneOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Debug/DocObjData.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Edit/ProfileObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Edit/RoundObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcsecObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/BoxObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CircObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CylObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/LineObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PipeObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PolObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/RectObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/SphObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ExtendRoofObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/NGonRoofObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RectRoofObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Modules/StepsOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/StairsOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Building/AddLibView.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtilOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/QuadUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RandUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtilOpt.h"
#include "Scene/Modules/Choice/Derived/Util/UtilOpt.h"
#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"
#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcToolSize.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircToolSize.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"
#include "Scene/Modules/Opt/Modules/GlobalOpt.h"
#include "Scene/Modules/Opt/Modules/ModifyOpt.h"
#include "Scene/Modules/Opt/Modules/SnapOpt.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/ConnectNurbs/JoinOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/DetailNurbs/RefineOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/EtpNurbs/Derived/ExplodeOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/PatchNurbs/FlatPatchOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/PatchNurbs/PatchOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/PatchNurbs/SoftOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/PatchNurbs/TerPatchOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/SmartNurbs/OffsetOpt.h"

// The root's block, one row per tag in block order:
//   X(kind, data item, item before, name, value class, ...)
// kind          the rest           the tag
//   VALUE       initial, default   a value
//   VALUE_OPT   initial, default   a value, option tag
//   KEEP_OPT    initial            a value without default, option tag
//   GROUP                          a group
//   GROUP_OPT                      a group, option tags throughout
//   ROOT_VALUE  tag, value         a group with the root's value of its tag
//   ROOT_VALUE_OPT tag, value      the same, option tags throughout
#define OPT_ROOT_TAGS(X)                                                 \
    X(GROUP, 796, Base, Global, GlobalOpt)                               \
    X(GROUP, 797, 796, SnapData, SnapOpt)                                \
    X(ROOT_VALUE, 798, 797, BoolAutoParent, AutoParentOpt, Mode, 0)      \
    X(ROOT_VALUE, 799, 798, PickAutoParent, AutoParentOpt, Mode, 2)      \
    X(ROOT_VALUE, 800, 799, WindowAutoParent, AutoParentOpt, Mode, 2)    \
    X(VALUE_OPT, 801, 800, PolygonsNurbs, ec_PolysType, 0, 0)            \
    X(VALUE_OPT, 802, 801, FreezeErr, DistCell, 0.05, 0.05)              \
    X(VALUE, 803, 802, SketchColor, IntCell, 12, 12)                     \
    X(VALUE, 804, 803, AutoLock, IntCell, 1, 1)                          \
    X(VALUE_OPT, 805, 804, Fix, IntCell, 0, 0)                           \
    X(GROUP_OPT, 806, 805, RectSize, PopupRectToolSize)                  \
    X(GROUP_OPT, 807, 806, ArcSize, ArcToolSize)                         \
    X(GROUP_OPT, 808, 807, CircSize, CircToolSize)                       \
    X(GROUP_OPT, 809, 808, Doctor, DocObjData)                           \
    X(GROUP_OPT, 810, 809, Prim, PrimOpt)                                \
    X(GROUP_OPT, 811, 810, BoolOpt, BoolObjOpt)                          \
    X(GROUP_OPT, 812, 811, PrimUV, UVOpt)                                \
    X(GROUP_OPT, 813, 812, Line, LineObjOpt)                             \
    X(GROUP_OPT, 814, 813, Rect, RectObjOpt)                             \
    X(GROUP_OPT, 815, 814, Arc, ArcObjOpt)                               \
    X(GROUP_OPT, 816, 815, Circ, CircObjOpt)                             \
    X(GROUP_OPT, 817, 816, Pol, PolObjOpt)                               \
    X(GROUP_OPT, 818, 817, Box, BoxObjOpt)                               \
    X(GROUP_OPT, 819, 818, Cyl, CylObjOpt)                               \
    X(GROUP_OPT, 820, 819, Sph, SphObjOpt)                               \
    X(GROUP_OPT, 821, 820, Arcsec, ArcsecObjOpt)                         \
    X(GROUP_OPT, 822, 821, Pipe, PipeObjOpt)                             \
    X(VALUE_OPT, 823, 822, PipeRadius, DblCell, 0.2, 0.2)                \
    X(GROUP, 824, 823, UtilUV, UVUtilOpt)                                \
    X(GROUP, 825, 824, RectUV, RectUVOpt)                                \
    X(GROUP_OPT, 826, 825, QuadUV, QuadUVOpt)                            \
    X(GROUP_OPT, 827, 826, RandUV, RandUVOpt)                            \
    X(VALUE, 828, 827, UtilMode, ec_UtilMode, 0, 0)                      \
    X(GROUP, 829, 828, Modify, ModifyOpt)                                \
    X(GROUP_OPT, 830, 829, Cut, CutUtilOpt)                              \
    X(VALUE, 831, 830, ModifySegFull, ec_SegFull, 0, 0)                  \
    X(VALUE, 832, 831, ArrayCloneCountX, IntCell, 2, 2)                  \
    X(VALUE, 833, 832, ArrayCloneCountY, IntCell, 2, 2)                  \
    X(VALUE, 834, 833, ArrayCloneCountZ, IntCell, 0, 0)                  \
    X(VALUE, 835, 834, ArrayCloneShowDist, IntCell, 0, 0)                \
    X(KEEP_OPT, 836, 835, CloneBoolean, IntCell, 0)                      \
    X(GROUP_OPT, 837, 836, CloneSrc, CloneSrcOpt)                        \
    X(GROUP_OPT, 838, 837, CloneLibOpt, LibOpt)                          \
    X(GROUP_OPT, 839, 838, CloneRail, CloneRailOpt)                      \
    X(GROUP_OPT, 840, 839, CloneRand, CloneRandOpt)                      \
    X(GROUP_OPT, 841, 840, CloneColl, CloneCollOpt)                      \
    X(VALUE_OPT, 842, 841, VectorCloneCount, IntCell, 2, 2)              \
    X(GROUP_OPT, 843, 842, PointClone, PointCloneOpt)                    \
    X(GROUP_OPT, 844, 843, LineClone, LineCloneOpt)                      \
    X(GROUP_OPT, 845, 844, ArrayClone, ArrayCloneOpt)                    \
    X(GROUP_OPT, 846, 845, RadialClone, RadialCloneOpt)                  \
    X(GROUP_OPT, 847, 846, SurfaceClone, SurfaceCloneOpt)                \
    X(GROUP, 848, 847, Join, JoinOpt)                                    \
    X(GROUP, 849, 848, Explode, ExplodeOpt)                              \
    X(GROUP_OPT, 850, 849, Refine, RefineOpt)                            \
    X(GROUP_OPT, 851, 850, Patch, PatchOpt)                              \
    X(GROUP_OPT, 852, 851, FlatPatch, FlatPatchOpt)                      \
    X(GROUP_OPT, 853, 852, TerPatch, TerPatchOpt)                        \
    X(GROUP_OPT, 854, 853, SoftEdg, SoftOpt)                             \
    X(GROUP_OPT, 855, 854, Offset, OffsetOpt)                            \
    X(GROUP_OPT, 856, 855, Round, RoundObjOpt)                           \
    X(GROUP_OPT, 857, 856, Profile, ProfileObjOpt)                       \
    X(GROUP_OPT, 858, 857, Extrude, ExtrudeOpt)                          \
    X(VALUE_OPT, 859, 858, ProfileAlign, IntCell, 0, 0)                  \
    X(GROUP, 860, 859, Info, InfoOpt)                                    \
    X(GROUP, 861, 860, Vault, VaultOpt)                                  \
    X(GROUP_OPT, 862, 861, Wall, WallObjOpt)                             \
    X(GROUP_OPT, 863, 862, WallUV, UVOpt)                                \
    X(GROUP_OPT, 864, 863, Floor, FloorObjOpt)                           \
    X(GROUP_OPT, 865, 864, FloorUV, UVOpt)                               \
    X(GROUP_OPT, 866, 865, Window, WindowObjOpt)                         \
    X(GROUP_OPT, 867, 866, WinDoor, WinDoorObjOpt)                       \
    X(VALUE_OPT, 868, 867, ElemPolInst, ec_PolInst, 0, 0)                \
    X(ROOT_VALUE_OPT, 869, 868, ElementLOpt, LibOpt, LType, 8)           \
    X(GROUP_OPT, 870, 869, Roof, RoofOpt)                                \
    X(GROUP_OPT, 871, 870, RoofUV, UVOpt)                                \
    X(GROUP_OPT, 872, 871, AutoRoof, AutoRoofObjOpt)                     \
    X(GROUP_OPT, 873, 872, ExtendRoof, ExtendRoofObjOpt)                 \
    X(GROUP_OPT, 874, 873, LineRoof, LineRoofObjOpt)                     \
    X(GROUP_OPT, 875, 874, NGonRoof, NGonRoofObjOpt)                     \
    X(GROUP_OPT, 876, 875, RectRoof, RectRoofObjOpt)                     \
    X(ROOT_VALUE_OPT, 877, 876, ShinglesLibOpt, LibOpt, LType, 10)       \
    X(GROUP_OPT, 878, 877, Railing, PopupRailingObjOpt)                  \
    X(GROUP_OPT, 879, 878, LineRailing, LineRailingOpt)                  \
    X(GROUP_OPT, 880, 879, StairRailing, StairRailingOpt)                \
    X(GROUP_OPT, 881, 880, Fence, FenceObjOpt)                           \
    X(GROUP_OPT, 882, 881, Stairs, StairsOpt)                            \
    X(GROUP_OPT, 883, 882, Steps, StepsOpt)                              \
    X(VALUE_OPT, 884, 883, FurnitureMode, ec_TRectMode, 1, 1)            \
    X(GROUP_OPT, 885, 884, AddLib, AddLibView)

// The tag-block forms of the kinds.
#define OPT_TAG_VALUE_(...) TAG_VALUE(__VA_ARGS__)
#define OPT_TAG_VALUE_OPT_(...) TAG_VALUE_OPT(__VA_ARGS__)
#define OPT_TAG_KEEP_OPT_(n, prev, Name, T, initial)                          \
    TAG_ITEM_(n, prev, Name, T, TagItemSet(*value, initial), TAG_ITEM_OPTION_) \
    TAG_NO_DEFAULT_(Name)
#define OPT_TAG_GROUP_(...) TAG_GROUP(__VA_ARGS__)
#define OPT_TAG_GROUP_OPT_(...) TAG_GROUP_OPT(__VA_ARGS__)
// The root's value goes in after the group is made and after each of its
// own SetDefault; only the default step marks the root's tag.
#define OPT_TAG_ROOT_VALUE_ANY_(n, prev, Name, T, Field, v, made)          \
    static void Name##RootValue(T& group) { TagItemSet(group.Field##M(), v); } \
    TAG_ITEM_(n, prev, Name, T, Name##RootValue(*value), made)             \
    void Name##Default()                                                   \
    {                                                                      \
        Name##M().SetDefault();                                            \
        Name##RootValue(Name##M());                                        \
        Name##TagM().SetDirt();                                            \
    }
#define OPT_TAG_ROOT_VALUE_(n, prev, Name, T, Field, v) \
    OPT_TAG_ROOT_VALUE_ANY_(n, prev, Name, T, Field, v, TAG_ITEM_PLAIN_)
#define OPT_TAG_ROOT_VALUE_OPT_(n, prev, Name, T, Field, v) \
    OPT_TAG_ROOT_VALUE_ANY_(n, prev, Name, T, Field, v, TAG_ITEM_OPTION_)
#define OPT_TAG_ITEM_(kind, ...) OPT_TAG_##kind##_(__VA_ARGS__)

class Opt : public GCell {
    CELL_HEAD_CLASS_NO_CREATE(Opt, GCell)
    // The table's record of the class makes a plain GCell, which creation by
    // key refuses: the root is only ever built directly.
    static Cell* Create() { return new GCell(); }

    TAGS_BLOCK(GCell)
    OPT_ROOT_TAGS(OPT_TAG_ITEM_)
    TAGS_BLOCK_END(885)

    static constexpr int kTagCount = TAGS_BLOCK_COUNT;

    // The whole block with the tags' initial values.
    Opt() { MoveToDataItems885(); }

    // Answers the empty reference to every message; acts on Opt_SetDefault
    // (the reset) and Opt_SetPresetPathUser (the shape-library folder dialog).
    SSlave<Cell> Processing(const Cell& msg) override;

    // Gives every tag, at every depth, the value of a freshly built tree,
    // marks the root, lets the global group refresh its preset path and
    // tells the user. A tree that cannot take the values stays as it was,
    // nothing is marked or shown, and the answer is false. Writes no file.
    bool ResetToDefaults();

    // The index of the root tag named exactly name, -1 when none is; works on
    // the names alone, before any root exists.
    static int TagIndexByName(const char* name);
    // The name of root tag index (0 to 89).
    static const char* TagName(int index);
};

// The message cells of the root.
class Opt_SetDefault : public Cell {
    CELL_HEAD_CLASS(Opt_SetDefault, Cell)
};

class Opt_SetPresetPathUser : public Cell {
    CELL_HEAD_CLASS(Opt_SetPresetPathUser, Cell)
};

// The live option tree.
extern SObject<Opt> g_opt;
