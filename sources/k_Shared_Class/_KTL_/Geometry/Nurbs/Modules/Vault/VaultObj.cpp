#include "_KTL_/Geometry/Nurbs/Modules/Vault/VaultObj.h"

#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/MemBlock.h"

static_assert(sizeof(std::int32_t) + sizeof(double) + 3 * sizeof(std::uint64_t) == 36);

VaultObj::VaultObj(std::uint64_t edit_skey, Cell* opt, Cell* sel, Cell* src, Cell* res, double thresh)
    : m_thresh(thresh), m_edit_skey(edit_skey)
{
    MoveOpt(opt);
    MoveSel(sel);
    m_src.MoveObj(src);
    m_res.MoveObj(res);
}

VaultObj::~VaultObj() = default;

void VaultObj::MoveOpt(Cell* opt)
{
    ASRT(opt && m_opt.IsEmpty() && m_opt_skey==0);
    m_opt.MoveObj(opt);
    m_opt_skey = opt->CellSKey();
}

void VaultObj::MoveSel(Cell* sel)
{
    ASRT(sel && m_sel.IsEmpty() && m_sel_skey==0);
    m_sel.MoveObj(sel);
    m_sel_skey = sel->CellSKey();
}

// Read aside first, so that a short stream leaves the vault as it was.
bool VaultObj::Import(MemBlockReader& reader, double)
{
    std::int32_t reserved = 0;
    double thresh = 0;
    std::uint64_t edit_skey = 0, opt_skey = 0, sel_skey = 0;
    if (!reader.ReadNext(reserved) || !reader.ReadNext(thresh) || !reader.ReadNext(edit_skey) ||
        !reader.ReadNext(opt_skey) || !reader.ReadNext(sel_skey))
        return false;
    m_reserved = reserved;
    m_thresh = thresh;
    m_edit_skey = edit_skey;
    m_opt_skey = opt_skey;
    m_sel_skey = sel_skey;
    return true;
}

bool VaultObj::Export(MemBlockWriter& writer) const
{
    return writer.WriteNextRaw(&m_reserved, sizeof(m_reserved)) && writer.WriteNextRaw(&m_thresh, sizeof(m_thresh)) &&
           writer.WriteNextRaw(&m_edit_skey, sizeof(m_edit_skey)) &&
           writer.WriteNextRaw(&m_opt_skey, sizeof(m_opt_skey)) && writer.WriteNextRaw(&m_sel_skey, sizeof(m_sel_skey));
}
