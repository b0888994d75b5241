#include "Scene/Modules/Choice/Derived/Util/Util.h"

#include "Scene/Scene.h"
#include "_KTL_/Lang/Asrt.h"

// Out of line: the scene reference needs the whole scene.
Util::Util() = default;

Util::~Util() = default;

bool Util::ResetTool()
{
    const bool reset = Choice::ResetTool();
    m_clone_wraps.DeleteItems();
    return reset;
}

void Util::IniScene(const SSlave<Scene>& scene)
{
    if (ex_scene.IsObj() && ex_scene.ObjP() == scene.ObjP())
        return;
    {
        // The check reads as the held reference.
        const bool ex_scene = this->ex_scene.IsObj();
        ASRT(!ex_scene);
    }
    ex_scene = scene;
}

void Util::ModifyWrap(SSlave<Wrap>&, int, Scene&) {}

SSlave<Wrap> Util::UcsWrap()
{
    return SSlave<Wrap>();
}

void Util::Modify()
{
    Refresh();
    FreeEditData();
    if (ex_scene.IsEmpty())
        return;
    Scene& scene = ex_scene.ObjM();
    const Container<SSlave<Wrap> >& sel = scene.m_sel_wrap;
    m_clone_wraps.ReAllocNew(sel.Count());
    SSlave<Wrap> ucs_wrap = UcsWrap();
    if (ucs_wrap.IsObj()) {
        ModifyWrap(ucs_wrap, -1, scene);
        return;
    }
    // The action may change the selection: its count is read again each time,
    // and the action gets a reference of its own, which its deleting the wrap
    // leaves empty.
    for (int i = 0; i < sel.Count(); i++) {
        if (sel.IsEmpty(i) || sel.Get(i).IsEmpty())
            continue;
        SSlave<Wrap> wrap = sel.Get(i);
        ModifyWrap(wrap, i, scene);
    }
}
