#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// Four bytes, least significant first, whatever the machine's order.
std::uint64_t CrcInt32(std::int32_t value, std::uint64_t crc)
{
    const std::uint32_t v = static_cast<std::uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    return Crc64WE(bytes, 4, crc);
}

} // namespace

WrapPick::WrapPick(const GeomPick<double>& pick, const SSlave<Wrap>& wrap)
{
    m_pick.MoveObj(pick.Clone());
    // A wrap whose node the module has freed (a collapse's old objects, whose
    // picks an event may still hold) is as gone as a deleted wrap: it has no
    // matrix to keep.
    if (wrap.IsEmpty() || !wrap.Obj().IsValid())
        return;
    m_wrap = wrap;
    m_csys.MoveObj(new CSys<double>(m_wrap.Obj().CalcCSys()));
    m_snap_obj = m_wrap.ObjM().BuffM().PickObj();
    ASRT(m_snap_obj.IsObj());
    m_crc = CalcCrc();
}

WrapPick::~WrapPick() = default;

void WrapPick::Copy(const WrapPick& other)
{
    ASRT(other.m_pick.IsObj());
    m_wrap = other.m_wrap;
    m_snap_obj = other.m_snap_obj;
    m_csys.ResetObj();
    if (other.m_csys.IsObj())
        m_csys.MoveObj(new CSys<double>(other.m_csys.Obj()));
    m_pick.ResetObj();
    m_pick.MoveObj(other.m_pick->Clone());
    m_crc = other.m_crc;
}

std::uint64_t WrapPick::CalcCrc() const
{
    ASRT(m_snap_obj.IsObj());
    if (!m_pick->IsPolPick())
        ASRT(false);
    const int polI = m_pick->ElemI();
    std::uint64_t crc = CrcInt32(polI, 0);
    const ::Pol& pol = m_snap_obj.Obj().m_polys.m_pols.Get(polI);
    for (int k = 0; k < pol.Count(); k++)
        crc = CrcInt32(pol.PntI(k), crc);
    return crc;
}

bool WrapPick::IsValidSnap() const
{
    if (m_snap_obj.IsEmpty() || m_csys.IsEmpty() || m_pick.IsEmpty())
        return false;
    const Polys& mesh = m_snap_obj.Obj().m_polys;
    const GeomPick<double>& pick = m_pick.Obj();
    if (pick.IsPolPick()) {
        const int polI = pick.ElemI();
        // A slot emptied by an edit names no polygon either.
        if (polI >= mesh.m_pols.Count() || !mesh.m_pols.IsObj(polI))
            return false;
    }
    if (pick.IsESurfPick() && pick.ElemI() >= mesh.m_surfs.Count())
        return false;
    return m_crc == 0 || CalcCrc() == m_crc;
}

bool WrapPick::IsValidPolPick() const
{
    return IsValidSnap() && m_pick->IsPolPick();
}

void WrapPick::SetEdgT(double t)
{
    ASRT(IsValidSnap() && m_pick->IsEdgI());
    m_pick->SetT(t);
}

bool WrapPick::CalcEdgPnt(Vec3<double>& start, Vec3<double>& end) const
{
    ASRT(IsValidSnap());
    if (!m_pick->IsPolEdgI())
        return false;
    const ::Pol& pol = Pol();
    const int e = m_pick->EdgI();
    start = pol.PntPos(e);
    end = pol.PntPos((e + 1) % pol.Count());
    if (m_csys.IsObj()) {
        const CSys<double>& cs = m_csys.Obj();
        start = cs.m_i * start.x + cs.m_j * start.y + cs.m_k * start.z + cs.m_o;
        end = cs.m_i * end.x + cs.m_j * end.y + cs.m_k * end.z + cs.m_o;
    }
    return true;
}

const ::Pol& WrapPick::Pol() const
{
    return m_snap_obj.Obj().m_polys.m_pols.Get(m_pick->ElemI());
}
