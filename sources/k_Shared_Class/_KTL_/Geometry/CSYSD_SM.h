// A frame of doubles that slave references can follow: it embeds its own
// master and attaches itself to it when made. Destroying the frame takes it
// out of the shared record first, so every slave then sees no frame. Copying
// copies the frame only; each object keeps its own master.
#pragma once

#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/CSys.h"

class CSYSD_SM : public CSys<double>
{
public:
    CSYSD_SM() { thisSM.MoveObjM(this); }
    CSYSD_SM(const CSys<double>& cs) : CSys<double>(cs) { thisSM.MoveObjM(this); }
    CSYSD_SM(const CSYSD_SM& src) : CSys<double>(src) { thisSM.MoveObjM(this); }

    CSYSD_SM& operator=(const CSys<double>& cs)
    {
        CSys<double>::operator=(cs);
        return *this;
    }
    CSYSD_SM& operator=(const CSYSD_SM& src)
    {
        CSys<double>::operator=(src);
        return *this;
    }

    // The master's destruction excludes the frame from the record rather than
    // deleting it, since the frame answers IsThisSM while its members go.
    virtual ~CSYSD_SM() {}

    virtual bool IsThisSM() const { return true; }
    virtual const SMaster<CSYSD_SM>& ThisSM() const { return thisSM; }
    virtual SMaster<CSYSD_SM>& ThisSMM() { return thisSM; }
    virtual const SMaster<CSYSD_SM>* ThisSMP() const { return &thisSM; }
    virtual SMaster<CSYSD_SM>* ThisSMMP() { return &thisSM; }

    SMaster<CSYSD_SM> thisSM;
};
