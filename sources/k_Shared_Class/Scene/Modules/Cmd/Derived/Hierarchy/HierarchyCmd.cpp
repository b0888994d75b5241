#include "Scene/Modules/Cmd/Derived/Hierarchy/HierarchyCmd.h"

#include "C4D/PlatfC4d/C4dWrap.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObjWraps.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/DependentWraps.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Scene.h"

namespace {

void FreeNodes(const Container<SSlave<Wrap>>& wraps)
{
    for (int i = 0; i < wraps.Count(); i++)
        C4dWrap::FreePlatfNode(wraps[i]);
}

// The copy into the source's place, and the source into the list of the
// replaced; a failed copy leaves the source alone.
bool Replace(SSlave<Wrap>& src, const SSlave<Wrap>& copy, Container<SSlave<Wrap>>& replaced)
{
    if (!copy.IsObj())
        return false;
    SSlave<Wrap> made = copy;
    Wrap::TakeOverHierarchy(made.ObjM(), src.ObjM());
    replaced.AddNew(16) = src;
    return true;
}

} // namespace

void CollapseWraps(const Container<SSlave<Wrap>>& sel)
{
    Container<SSlave<Wrap>> objs;
    Container<SSlave<Wrap>> meshes;
    for (int i = 0; i < sel.Count(); i++) {
        if (!sel[i].IsObj())
            continue;
        const e_Wrap type = sel[i].Obj().Type();
        if (type.IsGObj())
            objs.AddNew(16) = sel[i];
        else if (type.e == e_Wrap::cacheM || type.e == e_Wrap::meshM)
            meshes.AddNew(16) = sel[i];
    }
    Container<SSlave<Wrap>> geom;
    Container<SSlave<Wrap>> mods;
    CollectDependentWraps(objs, geom, mods);

    SSlave<Wrap> last;
    Container<SSlave<Wrap>> replaced;
    bool all_copied = true;
    for (int i = 0; i < geom.Count(); i++) {
        SSlave<Wrap> src = geom[i];
        if (src.Obj().Type().IsOrbakObj()) {
            SinkOutToIn(src.ObjM().GObjM().ElemM());
            AllocOrbakObjMeshFromInElem(src.ObjM());
            continue;
        }
        const SSlave<Wrap> copy = CloneOrbakObj(src.ObjM());
        if (Replace(src, copy, replaced))
            last = copy;
        else
            all_copied = false;
    }
    FreeNodes(replaced);
    if (all_copied)
        FreeNodes(mods);

    for (int i = 0; i < meshes.Count(); i++) {
        SSlave<Wrap> src = meshes[i];
        const SSlave<Wrap> copy = CloneOrbakObj(src.ObjM());
        Container<SSlave<Wrap>> done;
        if (Replace(src, copy, done)) {
            FreeNodes(done);
            last = copy;
        }
    }
    if (last.IsObj())
        last.ObjM().SelectNodeInScene();
}

void ConvertWraps(const Container<SSlave<Wrap>>& sel)
{
    Container<SSlave<Wrap>> geom;
    Container<SSlave<Wrap>> mods;
    CollectDependentWraps(sel, geom, mods);

    SSlave<Wrap> last;
    Container<SSlave<Wrap>> replaced;
    for (int i = 0; i < geom.Count(); i++) {
        SSlave<Wrap> src = geom[i];
        const SSlave<Wrap> copy = ClonePlatfMesh(src.ObjM());
        if (Replace(src, copy, replaced))
            last = copy;
    }
    if (last.IsObj())
        last.ObjM().SelectNodeInScene();
    FreeNodes(replaced);
    if (replaced.Count() == geom.Count())
        FreeNodes(mods);
}

void CleanupWraps(const Container<SSlave<Wrap>>& sel)
{
    Container<SSlave<Wrap>> marked;
    for (int i = 0; i < sel.Count(); i++) {
        if (!sel[i].IsObj())
            continue;
        SSlave<Wrap> wrap = sel[i];
        if (wrap.Obj().HasGObj() && !wrap.Obj().HasParent() && !wrap.ObjM().GObjM().HasOwnGeom())
            marked.AddNew(16) = wrap;
    }
    FreeNodes(marked);
}

const char* ConvertCmd::Apply(Scene& scene)
{
    ConvertWraps(scene.m_sel_wrap);
    return "Convert";
}

const char* CollapseCmd::Apply(Scene& scene)
{
    CollapseWraps(scene.m_sel_wrap);
    return "Collapse";
}

const char* CleanupCmd::Apply(Scene& scene)
{
    CleanupWraps(scene.m_sel_wrap);
    return "Cleanup";
}
