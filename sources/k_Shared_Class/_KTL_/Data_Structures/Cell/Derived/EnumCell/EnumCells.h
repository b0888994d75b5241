// The enumerations of the cell framework and of the options, objects, tools
// and toolkit controls that hold them in tags. Each line names the class, its
// number of values and the value names in value order (panel texts where a
// panel lists them, otherwise their meaning); the key is CellKey::<class>.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"

ENUM_I_CELL_CLASS(ec_RailProfile, 4);      // "None", "Curve", "Rect", "Circ"
ENUM_I_CELL_CLASS(ec_RailPostPlace, 3);    // "Segment Ends", "Corner Ends", "Rail Ends"
ENUM_I_CELL_CLASS(ec_RailSubPostPlace, 6); // "Inside Segments", "Inside Corners", "Inside Rail",
                                           // "Along Segments", "Along Corners", "Along Rail"
ENUM_I_CELL_CLASS(ec_RailSubPostDiv, 2);   // "Absolute", "Relative"
ENUM_I_CELL_CLASS(ec_RailFillingH, 5);     // "Along Segment", "Along Rail", "Between Posts",
                                           // "Between Sub-Posts", "Between Posts & Sub-Posts"
ENUM_I_CELL_CLASS(ec_RailFillingV, 2);     // "Low To High", "Between Sub-Rail"
ENUM_I_CELL_CLASS(ec_StepsType, 3);        // "Box", "Slab", "Steps"
ENUM_I_CELL_CLASS(ec_StairPlatf, 4);       // "None", "Corner", "Even", "Odd"
ENUM_I_CELL_CLASS(ec_StairRail, 5);        // "None", "Curve", "Surface", "Preset", "Children"
ENUM_I_CELL_CLASS(ec_StairBeam, 3);        // "None", "Curve", "Surface"
ENUM_I_CELL_CLASS(ec_PolysType, 2);        // polygons, NURBS surfaces
ENUM_I_CELL_CLASS(ec_BoxPrim, 4);          // "Box", "Pyramid"; 2 and 3 unnamed
ENUM_I_CELL_CLASS(ec_HV, 2);               // "Horizontal", "Vertical"
ENUM_I_CELL_CLASS(ec_LRC, 3);              // "Left", "Right", "Center"
ENUM_I_CELL_CLASS(ec_DUC, 3);              // bottom, top, centre of a text in its box
ENUM_I_CELL_CLASS(ec_Corn4, 4);            // "left down", "right down", "right up", "left up"
ENUM_I_CELL_CLASS(ec_LineType, 3);         // "Line", "Curve", "Spline"
ENUM_I_CELL_CLASS(ec_CutMode, 3);          // "Slice", "Sub", "Int"; buttons "Slc", "Sub", "Int"
ENUM_I_CELL_CLASS(ec_UtilMode, 2);         // "Node", "Mesh"
ENUM_I_CELL_CLASS(ec_ScaleType, 3);        // "1D", "2D", "3D"
ENUM_I_CELL_CLASS(ec_TVecMode, 5);         // unnamed
ENUM_I_CELL_CLASS(ec_Suggest, 3);          // "manual", "selected", "picked"
ENUM_I_CELL_CLASS(ec_SetSuggest, 4);       // unnamed
ENUM_I_CELL_CLASS(ec_NetMode, 2);          // unnamed
ENUM_I_CELL_CLASS(ec_ValAdjust, 2);        // unnamed
ENUM_I_CELL_CLASS(ec_ValType, 3);          // "Weight", "Distance", "Angle"
ENUM_I_CELL_CLASS(ec_ValRange, 4);         // "Unlimited", "Not Negative", "Not Positive", "Own Range"
ENUM_I_CELL_CLASS(ec_RadAngMode, 2);       // "Radius", "Angle"
ENUM_I_CELL_CLASS(ec_UVStretchMode, 6);    // unnamed
ENUM_I_CELL_CLASS(ec_UVRectMode, 3);       // "Polygon", "Plane", "Project"; buttons "Pol", "Plane", "Proj"
ENUM_I_CELL_CLASS(ec_RandUvMode, 2);       // unnamed; stored, read by nothing
// The shape library's kinds, in the order of its sub-folders: 1D shapes, 2D
// shapes, 3D shapes, windows, doors, fences, columns, shingles, elements,
// furniture, shingle-roof presets.
ENUM_I_CELL_CLASS(ec_LibType, 11);
ENUM_I_CELL_CLASS(ec_SceneLib, 2);         // unnamed
ENUM_I_CELL_CLASS(ec_CollType, 4);         // unnamed
ENUM_I_CELL_CLASS(ec_CloneColl, 2);        // unnamed
ENUM_I_CELL_CLASS(ec_CloneAlign, 2);       // unnamed
ENUM_I_CELL_CLASS(ec_CloneSpacing, 2);     // unnamed
ENUM_I_CELL_CLASS(ec_ClonePriority, 2);    // unnamed
ENUM_I_CELL_CLASS(ec_CloneSurCount, 2);    // unnamed
ENUM_I_CELL_CLASS(ec_DistUnits, 13);       // automatic metric, automatic imperial, "Mm", "km", "m",
                                           // "dm", "cm", "mm", "um", "nm", "mi", "ft", "in"
ENUM_I_CELL_CLASS(ec_UcsMode, 3);          // "Off", "Auto", "Fix"
ENUM_I_CELL_CLASS(ec_SnapAngle, 4);        // unnamed
ENUM_I_CELL_CLASS(ec_PresetPath, 2);       // the default preset folder, a folder the user chose
ENUM_I_CELL_CLASS(ec_SegFull, 2);          // "Segment", "Full"
// The construction tools' modes: the pop-up labels, then the texts of the
// tools' mode buttons.
ENUM_I_CELL_CLASS(ec_TRectMode, 3);        // "Center", "Corner", "Rotate"; "Cent", "Corn", "Rot"
ENUM_I_CELL_CLASS(ec_TArcMode, 3);         // "3 point", "Tangent", "Angle"; "3pnt", "tan", "angle"
ENUM_I_CELL_CLASS(ec_TCirMode, 4,          // "Radius", "Diameter", "3 points", "Elliptic";
                  static constexpr std::int32_t diameter = 1; // "Rad", "Diam", "3pnt", "Elps"
                  static constexpr std::int32_t point3 = 2;);
ENUM_I_CELL_CLASS(ec_PolInst, 2);          // unnamed
// The windows and library windows and doors.
ENUM_I_CELL_CLASS(ec_DrillMode, 3);        // "Off", "Auto", "User"
ENUM_I_CELL_CLASS(ec_WinDoorType, 2);      // unnamed; nothing reads it
ENUM_I_CELL_CLASS(ec_WinDrill, 3);         // unnamed; nothing reads it
ENUM_I_CELL_CLASS(ec_WinGeom, 3,           // outline curves only; 1 and 2 the same 3D window
                  bool Is3D() const {
                      const std::int32_t e = m_value;
                      ASRT(e != err);
                      return e != 0;
                  });
ENUM_I_CELL_CLASS(ec_WindowTopType, 7);    // "Flat", "Triangle", "Arch", "Triangle Right",
                                           // "Triangle Left", "Arch Right", "Arch Left"
ENUM_I_CELL_CLASS(ec_WinAlign, 2,          // "Window", "Wall": what a depth is measured from
                  bool IsWindow() const {
                      const std::int32_t e = m_value;
                      ASRT(e != err);
                      return e == 0;
                  }
                  bool IsWall() const {
                      const std::int32_t e = m_value;
                      ASRT(e != err);
                      return e == 1;
                  });
ENUM_I_CELL_CLASS(ec_2D3D, 2);             // "2D", "3D"; buttons "2D", "3D"
ENUM_I_CELL_CLASS(ec_FloorMode, 2);        // "Floor", "Ceiling"
// The roofs' shapes and the n-gon roof's start corner.
ENUM_I_CELL_CLASS(ec_RoofType, 3);         // "Gabled", "Hipped", "Side"
ENUM_I_CELL_CLASS(ec_RoofTipEdge, 2);      // "Tip", "Edge"
// The debug document object's displays.
ENUM_I_CELL_CLASS(ec_OffIdPos, 3);         // "Off", "Id", "Pos"
ENUM_I_CELL_CLASS(ec_OffIdNormTan, 4);     // "Off", "Id", "Norm", "Tan"
ENUM_I_CELL_CLASS(ec_OffPntDerAcc, 4);     // "Off", "Pnt", "Der", "Acc"
// Registered so that their keys resolve; no tag holds them.
ENUM_I_CELL_CLASS(ec_Attach, 2);
ENUM_I_CELL_CLASS(ec_CloneLibType, 3);
ENUM_I_CELL_CLASS(ec_Edg4, 4);
ENUM_I_CELL_CLASS(ec_LineCurSpl, 3);
ENUM_I_CELL_CLASS(ec_Slope, 2);
ENUM_I_CELL_CLASS(ec_SurfGroup, 2);
ENUM_I_CELL_CLASS(ec_Top, 3);
// Held by the modify options only and never registered: the cell table knows
// them for ancestry walks alone (RegisterAncestry).
ENUM_I_CELL_CLASS(ec_SelMode, 3);          // unnamed
ENUM_I_CELL_CLASS(ec_DragRefine, 2);       // unnamed
ENUM_I_CELL_CLASS(ec_DragCtrl, 5);         // unnamed

// Used only by the drawing layer and the toolkit; derived from Cell directly.
ENUM_CELL_CLASS(ec_LayHV, 2); // 0 children side by side, 1 children stacked
// 0: the box takes no room; any other value: the box takes its size.
ENUM_CELL_CLASS_ANY(ec_UiBoxVisibility, 2);
// The point of a text's box placed on a screen point: 0 bottom left, 1 bottom
// right, 2 top right, 3 top left, 4 to 7 the middles of the bottom, right, top
// and left edges, 8 the centre; a value above 8 places the text as 3 does.
ENUM_CELL_CLASS_ANY(ec_Cage9, 9);
