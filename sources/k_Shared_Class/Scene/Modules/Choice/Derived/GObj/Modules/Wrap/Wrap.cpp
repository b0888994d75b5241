#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"

Wrap::Wrap(Scene& scene, const SSlave<GObj>& obj) : ex_scene(&scene), m_buff(*this)
{
    thisSM.MoveObjM(this);
    if (obj.IsEmpty()) {
        m_type = e_Wrap::nodeM;
        return;
    }
    SSlave<GObj> o = obj;
    m_type = o->CellSKey() == CellKey::OrbakObj ? e_Wrap::ownObjM : e_Wrap::objM;
    o->WrapSLM() = this;
}

Wrap::~Wrap() = default;

SSlave<Wrap> Wrap::ParentSL() const
{
    ASRT(false);
    __builtin_unreachable();
}

CSys<double> Wrap::CalcCSys() const
{
    const CSys<double>* snap = m_buff.SnapCSysP();
    return snap != nullptr ? *snap : GetPlatfObjCSys();
}

namespace {

// The host's box under cs (the node's own matrix when null), made active.
BBox<double> ActiveBox(const Wrap& wrap, const CSys<double>* cs)
{
    BBox<double> box = wrap.CalcPlatfBox(cs);
    if (!box.IsActive())
        box.Set2Pnt(Vec3<double>(), Vec3<double>());
    return box;
}

} // namespace

BBox<double> Wrap::WorldBox(const CSys<double>& cs) const
{
    return ActiveBox(*this, &cs);
}

BBox<double> Wrap::WorldBox() const
{
    return ActiveBox(*this, m_buff.SnapCSysP());
}
