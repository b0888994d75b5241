// AddToLibUtil: the host utility "Add to Lib". It copies the meshes of the
// objects selected when it first finds its scene into one library mesh in
// world coordinates, lets the user place the shape's frame with its
// AddLibTool, previews the shape in that frame and saves it as a library
// file into the folder its library view ("Lib", following the option tree's
// "AddLib") chooses. It changes no object.
//
// The four message cells are the panel's buttons.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Building/AddLibView.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/AddLibTool.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class Shape3D;

class AddToLibUtil : public Util {
    CELL_HEAD_CLASS(AddToLibUtil, Util)

    TAGS_BLOCK(Util)
    TAG_GROUP(1186, Base, AddLibT, AddLibTool)
    TAG_GROUP(1187, 1186, Lib, AddLibView)
    TAG_GROUP_OVERRIDE(1188, 1187, Pan, NumPanel)
    TAGS_BLOCK_END(1188)

    // The tags, "Lib" following the option tree's "AddLib", the tool reading
    // its library type from "Lib", the panel.
    AddToLibUtil();
    ~AddToLibUtil() override;

    // When marked: a changed library type rebinds the view and the tool's
    // buttons, a changed shape type reaches the tool; the library mesh is
    // made once the scene has made the utility its focus choice; then the
    // base's refresh.
    void Refresh() override;
    // The four buttons' messages; every other message is nothing to it.
    SSlave<Cell> Processing(const Cell& msg) override;
    // The base's draw, the tool's pick, and the shape in the tool's frame.
    void Draw(Viewport& vp, Scene& scene) override;

    bool IsTool() const override { return true; }
    const char* CursorCaption() const override { return "Choose viewport!"; }
    const BTool& Tool() const override { return AddLibT(); }
    BTool& ToolM() override { return AddLibTM(); }
    void IniPanel() override;
    void ModifyWrap(SSlave<Wrap>&, int, Scene&) override {}

    // The shape made of the library mesh in the tool's frame, written by the
    // view into its chosen folder; true when a file was written.
    bool SaveShape();

    // The library mesh: null until a refresh found the scene.
    const GObj* LibObjP() const { return m_lib_obj.IsObj() ? &m_lib_obj.Obj() : nullptr; }
    const Elements& LibElements() const { return *m_lib_elements; }

private:
    // The meshes of the scene's selection appended to the library mesh.
    void AllocLibObj(Scene& scene);
    // The shape of the library mesh in the tool's frame with that shape
    // type, made for the library type the view shows, and the frame that
    // maps it back onto the scene; null when none is made.
    Shape3D* BuildShape(int shape_type, bool report, CSys<double>& placed);

    // The members, in this order.
    SObject<Elements> m_lib_elements;
    SObject<GObj> m_lib_obj;
};

// The buttons "New Dir", "Delete Dir", "Delete Shape" and "Save Shape".
class AddToLibUtil_AddDir : public Cell {
    CELL_HEAD_CLASS(AddToLibUtil_AddDir, Cell)
};
class AddToLibUtil_DelDir : public Cell {
    CELL_HEAD_CLASS(AddToLibUtil_DelDir, Cell)
};
class AddToLibUtil_DelShape : public Cell {
    CELL_HEAD_CLASS(AddToLibUtil_DelShape, Cell)
};
class AddToLibUtil_SaveShape : public Cell {
    CELL_HEAD_CLASS(AddToLibUtil_SaveShape, Cell)
};
