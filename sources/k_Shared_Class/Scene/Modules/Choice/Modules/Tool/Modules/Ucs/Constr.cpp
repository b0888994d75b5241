#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Constr.h"

#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"

Constr::Constr()
{
    thisSM.MoveObjM(this);
}

Constr::~Constr() = default;

bool Constr::IsThisSM() const
{
    return true;
}

const SMaster<Constr>& Constr::ThisSM() const
{
    return thisSM;
}

SMaster<Constr>& Constr::ThisSMM()
{
    return thisSM;
}

const SMaster<Constr>* Constr::ThisSMP() const
{
    return &thisSM;
}

SMaster<Constr>* Constr::ThisSMMP()
{
    return &thisSM;
}

const BRay<double>* Constr::CalcRay(const BRay<double>&, bool, const CSys<double>*)
{
    return nullptr;
}

const Vec3<double>* Constr::CalcPoint(const BRay<double>&, bool, const CSys<double>*)
{
    return nullptr;
}

bool Constr::HasRefHnd() const
{
    return false;
}

bool Constr::IsChain() const
{
    return false;
}

const Vec3<double>& Constr::RefPnt() const
{
    AsrtInvalidRef();
}

SSlave<Hnd> Constr::RefHnd() const
{
    AsrtInvalidRef();
}

SSlave<Hnd> Constr::PrevHnd() const
{
    return SSlave<Hnd>();
}

SSlave<Hnd> Constr::NextHnd() const
{
    return SSlave<Hnd>();
}
