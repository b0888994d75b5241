// The master hooks every draw class opens its virtual operations with: the
// class embeds its own master, so that slave references can follow it and
// owners hold it through SObject. The constructor attaches the object with
// GX_ATTACH_SELF_MASTER; the master takes it out of the record as it goes.
#pragma once

#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

#define GX_SELF_MASTER(Class)                                              \
public:                                                                    \
    virtual bool IsThisSM() const { return true; }                         \
    virtual const SMaster<Class>* ThisSMP() const { return &thisSM; }      \
    virtual SMaster<Class>* ThisSMMP() { return &thisSM; }                 \
    virtual const SMaster<Class>& ThisSM() const { return thisSM; }        \
    virtual SMaster<Class>& ThisSMM() { return thisSM; }                   \
                                                                           \
private:                                                                   \
    SMaster<Class> thisSM;                                                 \
                                                                           \
public:

#define GX_ATTACH_SELF_MASTER() thisSM.MoveObjM(this)
