// The one list of the plug-in's entries besides the main choice tool and the
// message plug-in, in table order: every column the description table and the
// registrations need. Expand it with X(KIND, CLASS, ID, KEY, IN_LIST, GROUP,
// SUB_GROUP, NAME, INFO, ICON, HELP, CMD_ID, CMD_INFO, CMD_HELP):
//   KIND      COMMAND, UTILITY or OBJECT;
//   CLASS     the core class behind the entry, KEY its class key;
//   ID        the host plug-in id (of the object plug-in for an object);
//   IN_LIST   whether the choice tool's "Choice:" list shows it;
//   INFO      the registration's info flags, ICON its icon file, HELP its
//             help text (none for an object plug-in);
//   CMD_*     an object's creation command: id, info flags, help text (0, 0,
//             "" for the other kinds).
#pragma once

#define ORBAK_PLUGIN_DESC_LIST(X) \
    X(COMMAND, WebSupportCmd, 1040103, 0x0541c2fbe77aae27, true, "ORBAK", "Options", "ORBAK Support", 0, "orbak_support.png", "ORBAK Support web page", 0, 0, "") \
    X(COMMAND, WebForumCmd, 1040104, 0xcee558d85c79abe5, true, "ORBAK", "Options", "ORBAK Forum", 0, "orbak_forum.png", "ORBAK Forum web page", 0, 0, "") \
    X(UTILITY, OrbakOptUtil, 1038824, 0xe91429d091a56840, true, "ORBAK", "Options", "ORBAK Options", 0, "orbak_options.png", "ORBAK Options Panel", 0, 0, "") \
    X(COMMAND, ResetOptCmd, 1040105, 0xd69c2d24cd5e537d, true, "ORBAK", "Options", "Reset Options", 0, "orbak_reset_opt.png", "Reset ORBAK Options", 0, 0, "") \
    X(COMMAND, ConvertCmd, 1038168, 0xb16f4c9b3d68f216, true, "Commands", "Hierarchy", "Convert to C4d mesh", 0, "orbak_convert.png", "Convert to C4d mesh", 0, 0, "") \
    X(COMMAND, CollapseCmd, 1037975, 0x2017d92aa14224cd, true, "Commands", "Hierarchy", "Convert to Orbak", 0, "orbak_collapse.png", "Convert to Orbak mesh", 0, 0, "") \
    X(COMMAND, AutoUcsCmd, 1038463, 0xf678e450527ccf98, false, "Commands", "UCS", "Automatic UCS", 0x20000000, "orbak_auto_ucs.png", "Automatic UCS", 0, 0, "") \
    X(COMMAND, FixUcsCmd, 1038464, 0xca19241c1d7004ad, false, "Commands", "UCS", "Fixed UCS", 0x20000000, "orbak_fix_ucs.png", "Fixed UCS", 0, 0, "") \
    X(COMMAND, GridCmd, 1038465, 0xc7d1683ff4e9eb17, false, "Commands", "UCS", "Grid", 0x20000000, "orbak_grid.png", "Grid", 0, 0, "") \
    X(OBJECT, BoxObj, 1037406, 0xbcdf0cb64ec15917, true, "Create", "Primitives", "Box", 0x20000004, "orbak_box.png", "", 1038892, 0, "Create Box object") \
    X(OBJECT, CylObj, 1037407, 0x908ea25129880c54, true, "Create", "Primitives", "Cylinder", 0x20000004, "orbak_cylinder.png", "", 1038893, 0, "Create Cylinder object") \
    X(OBJECT, SphObj, 1037408, 0x95664c097e842c9c, true, "Create", "Primitives", "Sphere", 0x20000004, "orbak_sphere.png", "", 1038894, 0, "Create Sphere object") \
    X(OBJECT, ArcsecObj, 1037409, 0xa57520ea283fe008, true, "Create", "Primitives", "Arc Section", 0x20000004, "orbak_arc_section.png", "", 1038895, 0, "Create Arc Section object") \
    X(OBJECT, PipeObj, 1037410, 0xf8bb1ef28d616edf, true, "Create", "Primitives", "Pipe", 0x20000004, "orbak_pipe.png", "", 1038896, 0, "Create Pipe object") \
    X(OBJECT, WallObj, 1037411, 0x5c1ed0408b2e4e42, true, "Building", "Building", "Wall", 0x20000004, "orbak_wall.png", "", 1038897, 0, "Create Wall object") \
    X(OBJECT, FloorObj, 1037415, 0x272215b8bb8cfe5c, true, "Building", "Building", "Floor", 0x20000004, "orbak_floor.png", "", 1038901, 0, "Generate Floor object") \
    X(OBJECT, WindowObj, 1040439, 0xf6bc73e67997e71d, true, "Building", "Building", "Window", 0x20000004, "orbak_window.png", "", 1040440, 0, "Create Window object") \
    X(OBJECT, WinDoorObj, 1037412, 0x486a9a4767c48227, true, "Building", "Building", "WinDoor", 0x20000004, "orbak_windoor.png", "", 1038898, 0, "Create Window or Door object") \
    X(OBJECT, ElementObj, 1037414, 0x0cc6284d50edcee2, true, "Building", "Building", "Element", 0x20000004, "orbak_element.png", "", 1038900, 0, "Create Shape from library") \
    X(OBJECT, RectRoofObj, 1037417, 0x135fcf577089354b, true, "Roofing", "Roofing", "Rect Roof", 0x20000004, "orbak_rect_roof.png", "", 1038904, 0, "Create Rectangle Roof object") \
    X(OBJECT, NGonRoofObj, 1037418, 0xdbb55dcb169c7f01, true, "Roofing", "Roofing", "NGon Roof", 0x20000004, "orbak_ngon_roof.png", "", 1038905, 0, "Create regular NGon Roof object") \
    X(OBJECT, LineRoofObj, 1037416, 0x6e369526d033835e, true, "Roofing", "Roofing", "Line Roof", 0x20000004, "orbak_line_roof.png", "", 1038903, 0, "Create Line Roof object") \
    X(OBJECT, AutoRoofObj, 1039940, 0xb161a9c9f02138b4, true, "Roofing", "Roofing", "Auto Roof", 0x20000004, "orbak_auto_roof.png", "", 1039941, 0, "Create Automatic Roof object") \
    X(OBJECT, ExtendRoofObj, 1040089, 0x0642ae32b0008a5c, true, "Roofing", "Roofing", "Extend Roof", 0x20000004, "orbak_extend_roof.png", "", 1040090, 0, "Extend edges of Roof object") \
    X(OBJECT, ShinglesObj, 1038921, 0xd80d4c2c85d0f1fa, true, "Roofing", "Roofing", "Shingles", 0x20000004, "orbak_shingles.png", "", 1038906, 0, "Generate Shingles object") \
    X(OBJECT, RectStairObj, 1037420, 0x1668ede14021fecc, true, "Stair", "Stair", "Rect Stair", 0x20000004, "orbak_rect_stair.png", "", 1038908, 0, "Create Rectangle Stairs object") \
    X(OBJECT, LineStairObj, 1037419, 0x96d55c701af44720, true, "Stair", "Stair", "Line Stair", 0x20000004, "orbak_line_stair.png", "", 1038907, 0, "Create Line Stairs object") \
    X(OBJECT, ArcStairObj, 1037422, 0x1345dc7006da498f, true, "Stair", "Stair", "Arc Stair", 0x20000004, "orbak_arc_stair.png", "", 1038910, 0, "Create Arc Stairs object") \
    X(OBJECT, SpiralStairObj, 1037421, 0xb1c1c72269112a3f, true, "Stair", "Stair", "Spiral Stair", 0x20000004, "orbak_spiral_stair.png", "", 1038909, 0, "Create Spiral Stairs object") \
    X(UTILITY, EdgToStairUtil, 1039939, 0x9e11eb1a2853dda1, false, "Stair", "Stair", "Edg to Stair", 0x20000000, "orbak_edg_stair.png", "Create Stairs from selected edges", 0, 0, "") \
    X(OBJECT, LineRailingObj, 1041069, 0x977692e437319392, true, "Railing", "Railing", "Line Rail", 0x20000004, "orbak_line_rail.png", "", 1041070, 0, "Create Railing object") \
    X(OBJECT, StairRailingObj, 1041071, 0x54e372f4a072884b, true, "Railing", "Railing", "Stair Rail", 0x20000004, "orbak_stair_rail.png", "", 1041072, 0, "Create Railing object") \
    X(OBJECT, FenceObj, 1037413, 0x3d8f45c36a4d401b, true, "Railing", "Railing", "Fence", 0x20000004, "orbak_fence.png", "", 1038899, 0, "Create Fence object") \
    X(UTILITY, AddToLibUtil, 1038200, 0x41737ae689841b6d, true, "Library", "Library", "Add to Lib", 0, "orbak_add_to_lib.png", "Add shape to library", 0, 0, "") \
    X(UTILITY, MoveUtil, 1038825, 0xb49342ffdde0766e, true, "Modify", "Modify", "Move", 0, "orbak_move.png", "Move tool", 0, 0, "") \
    X(UTILITY, RotateUtil, 1038869, 0xf2d8312d6657283d, true, "Modify", "Modify", "Rotate", 0, "orbak_rotate.png", "Rotate tool", 0, 0, "") \
    X(UTILITY, ScaleUtil, 1038870, 0x2a36bf1ba22db5f1, true, "Modify", "Modify", "Scale", 0, "orbak_scale.png", "Scale tool", 0, 0, "") \
    X(UTILITY, MirrorUtil, 1038871, 0x4c087007481eee28, true, "Modify", "Modify", "Mirror", 0, "orbak_mirror.png", "Mirror tool", 0, 0, "") \
    X(UTILITY, KnifeUtil, 1039573, 0x0c035c668a4b0dc7, true, "Cut", "Cut", "Knife", 0, "orbak_knife.png", "Knife", 0, 0, "") \
    X(UTILITY, PointCutUtil, 1039574, 0xf127c6655a641d67, false, "Cut", "Cut", "Point Cut", 0x20000000, "orbak_point_cut.png", "Point Cut", 0, 0, "") \
    X(UTILITY, LineCutUtil, 1039590, 0x11ab09d20fb6abd0, true, "Cut", "Cut", "Line Cut", 0, "orbak_line_cut.png", "Line Cut", 0, 0, "") \
    X(UTILITY, RectCutUtil, 1039592, 0x6cc253a3af0c1dc5, true, "Cut", "Cut", "Rect Cut", 0, "orbak_rect_cut.png", "Rectangle Cut", 0, 0, "") \
    X(UTILITY, CircCutUtil, 1039591, 0xd364f99d76bc90e8, true, "Cut", "Cut", "Circle Cut", 0, "orbak_circ_cut.png", "Circle Cut", 0, 0, "") \
    X(UTILITY, ArcCutUtil, 1039593, 0xf08ceca5ceb5f2b6, true, "Cut", "Cut", "Arc Cut", 0, "orbak_arc_cut.png", "Arc Cut", 0, 0, "") \
    X(UTILITY, RectUVUtil, 1039577, 0x9a1649294ec9b37a, true, "UV", "UV", "Rect UV", 0, "orbak_rect_uv.png", "Rectangle UV tool", 0, 0, "") \
    X(UTILITY, QuadUVUtil, 1039575, 0xfebc8bd0609a42ec, true, "UV", "UV", "Quad UV", 0, "orbak_quad_uv.png", "Quad UV mapping", 0, 0, "") \
    X(UTILITY, RandUVUtil, 1039576, 0x0aac1305bc1c11cd, true, "UV", "UV", "Random UV", 0, "orbak_rand_uv.png", "Randomize UV maps", 0, 0, "") \
    X(UTILITY, JoinUtil, 1039598, 0x20a45bac619fb1d4, false, "Edit", "Edit", "Join", 0x20000000, "orbak_join.png", "Join", 0, 0, "") \
    X(UTILITY, ExplodeUtil, 1039599, 0x74f68345fb5b226b, false, "Edit", "Edit", "Explode", 0x20000000, "orbak_explode.png", "Explode", 0, 0, "") \
    X(OBJECT, OrbakObj, 1037423, 0x41c9f63780a4fbac, false, "Create", "General", "ORBAK Obj", 0x20000004, "orbak_logo.png", "", 1038911, 0x20000000, "") \
    X(UTILITY, HCellVerTestUtil, 1039669, 0xf3731c44d43fbc12, false, "Debug", "Debug", "Debug Tools", 0x20000000, "orbak_logo.png", "", 0, 0, "")
