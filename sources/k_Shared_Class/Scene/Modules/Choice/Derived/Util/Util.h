// Util: the base of every utility, a Choice that lives while its host tool
// is active. On each mouse event the scene asks it to modify the objects
// selected in the document (Modify), one at a time (ModifyWrap); with nothing
// selected, the object under the work UCS (UcsWrap), when there is one.
//
// m_clone_wraps holds one list per entry of the scene's selection: the host
// clones the utility made of that object. The lists own their references, not
// the clones: deleting a list leaves its clones in the document.
#pragma once

#include "Scene/Modules/Choice/Choice.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"

class Util : public Choice {
    CELL_HEAD_CLASS_ABSTRACT(Util, Choice)

    Util();
    ~Util() override;

    // The tool's reset, then the clone lists go (their clones stay).
    bool ResetTool() override;

    // Takes the scene to work in. The scene held already changes nothing;
    // another while a live one is held is a programming error.
    virtual void IniScene(const SSlave<Scene>& scene);
    // Lets the scene go (the host tool ends).
    void ReleaseScene() { ex_scene.Release(); }
    // The action on one object: wrap, its index in the scene's selection
    // (-1 for the object under the work UCS) and the scene.
    virtual void ModifyWrap(SSlave<Wrap>& wrap, int index, Scene& scene);
    // The object under the work UCS when nothing is selected; none until the
    // work UCS keeps what it was placed on.
    virtual SSlave<Wrap> UcsWrap();
    // The panel's root cells and its controls from the utility's template;
    // each utility knows its own.
    virtual void IniPanel() = 0;
    // The on-screen buttons, made once when the host tool has made the
    // utility; the base has none.
    virtual void CreateButtons() {}

    // One modification step: refreshes, drops the last pass's data, sizes
    // the clone lists to the selection and runs the action on each selected
    // object in selection order, or on the object under the work UCS. Without
    // a live scene only the first two.
    void Modify();

    int CloneListCount() const { return m_clone_wraps.Count(); }
    // The scene the utility works in; empty until IniScene.
    const SSlave<Scene>& SceneSL() const { return ex_scene; }

protected:
    SSlave<Scene> ex_scene;
    Container<Container<SSlave<Wrap> > > m_clone_wraps;
};
