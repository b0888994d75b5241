#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/DependentWraps.h"

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"

namespace {

// The slave reaches a wrap whose object is alive.
bool IsObjWrap(const SSlave<Wrap>& wrap)
{
    return wrap.IsObj() && wrap.Obj().HasGObj();
}

bool Holds(const Container<SSlave<Wrap>>& list, const Wrap& wrap)
{
    for (int i = 0; i < list.Count(); i++)
        if (list[i].ObjP() == &wrap)
            return true;
    return false;
}

} // namespace

void CollectDependentWraps(const Container<SSlave<Wrap>>& wraps, Container<SSlave<Wrap>>& geom,
                           Container<SSlave<Wrap>>& mods)
{
    for (int i = 0; i < wraps.Count(); i++) {
        const SSlave<Wrap>& w = wraps[i];
        if (!IsObjWrap(w))
            continue;
        const GObj& obj = w.Obj().GObjC();
        if (obj.HasOwnGeom())
            geom.AddNew(16) = w;
        if (obj.IsModifier())
            mods.AddNew(16) = w;
    }
    for (int i = 0; i < mods.Count(); i++) {
        SSlave<Wrap> parent = mods[i].Obj().ParentSL();
        if (IsObjWrap(parent) && parent.Obj().GObjC().HasOwnGeom() && !Holds(geom, parent.Obj()))
            geom.AddNew(16) = parent;
    }
    // geom grows while it is walked, so the walk reaches every descendant.
    for (int i = 0; i < geom.Count(); i++) {
        SSlave<Wrap> wrap = geom[i];
        if (wrap.IsEmpty())
            continue;
        Container<SSlave<Wrap>> children = wrap.ObjM().ChildrenSL();
        for (int c = 0; c < children.Count(); c++) {
            const SSlave<Wrap>& child = children[c];
            if (!IsObjWrap(child))
                continue;
            const GObj& obj = child.Obj().GObjC();
            if (obj.HasOwnGeom() && !Holds(geom, child.Obj()))
                geom.AddNew(16) = child;
            if (obj.IsModifier() && !Holds(mods, child.Obj()))
                mods.AddNew(16) = child;
        }
    }
}
