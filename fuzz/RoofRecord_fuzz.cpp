// Arbitrary bytes as the stored record of a roof made by key: the first byte
// chooses the class from the table, the next 8 are the data version (so that
// the legacy records run), the rest is the roof's cell stream, read after the
// roof was connected to the option tree, as the host object reads it. A
// refused stream leaves the roof as it was; an accepted one, written again,
// reads back into a new roof as the same bytes. Then the roof is rebuilt: a
// roof with a tool in a phase of it on a placed work UCS, the automatic roof
// under a cube, the extended roof over the scripts' gabled roof: every point
// it writes is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ExtendRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/NGonRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RectRoofObj.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "_KTL_/Lang/MemBlock.h"
#include "fuzz/ExportBytes.h"
#include "fuzz/FuzzHost.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Host.h"
#include "testing/RoofMeshTesting.h"
#include "testing/SolidsTesting.h"

namespace {

template <class R>
bool Rebuild(GObj& obj)
{
    CsTool& tool = static_cast<CsTool&>(obj.ToolM());
    if (tool.Phase().m_value <= 0)
        tool.PhaseM().m_value = 1;
    tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                       Vec3<double>(0.5, -0.5, 0)));
    tool.SetDirtRecur();
    tool.Refresh();
    R& roof = static_cast<R&>(obj);
    roof.FreeMesh();
    return roof.BuildFromTool();
}

bool RebuildUnderCube(GObj& obj)
{
    AutoRoofObj& roof = static_cast<AutoRoofObj&>(obj);
    GObj parent(roof.ElemP());
    orbak_testing::AddSolid(orbak_testing::OutlinePrism({{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}, -0.5, 0.5),
                            parent.m_polys);
    CSys<double> id;
    id.SetIdentity();
    roof.FreeMesh();
    roof.AllocAutoRoof(parent, roof.Data().MaxIter().m_value, FloorObj::LocalFrame(id, roof.PortAxisCode()),
                       roof.Roof().SideSlope().m_value, 0, 1e-4);
    return roof.m_polys.m_pols.Count() > 0;
}

// Over the gabled roof in a frame whose z is the world's +y.
bool RebuildOverRoof(GObj& obj)
{
    ExtendRoofObj& skin = static_cast<ExtendRoofObj&>(obj);
    GObj parent(skin.ElemP());
    orbak_testing::AddGabledRoof(parent.m_polys);
    const CSys<double> w(Vec3<double>(1, 0, 0), Vec3<double>(0, 0, -1), Vec3<double>(0, 1, 0), Vec3<double>());
    const ExtendRoofObjOpt& data = skin.Data();
    skin.FreeMesh();
    DynamicArray<int> roof_polI;
    skin.AllocExtendRoof(roof_polI, parent, data.Reduce().m_value != 0,
                         ExtendRoofObj::CalcUpDir(w, data.ObjPortAxis().PortAxisCode().e), data.Extend().m_value,
                         data.Thickness().m_value);
    return skin.m_polys.m_pols.Count() > 0;
}

// The roof classes, one row each; a seed names its row.
struct RoofRow {
    std::uint64_t key;
    bool (*rebuild)(GObj&);
};
const RoofRow kRoofTable[] = {
    {CellKey::RectRoofObj, Rebuild<RectRoofObj>},
    {CellKey::NGonRoofObj, Rebuild<NGonRoofObj>},
    {CellKey::LineRoofObj, Rebuild<LineRoofObj>},
    {CellKey::AutoRoofObj, RebuildUnderCube},
    {CellKey::ExtendRoofObj, RebuildOverRoof},
};

std::unique_ptr<GObj> NewRoof(const RoofRow& row)
{
    Cell* made = Cell::Create(row.key);
    if (made == nullptr)
        std::abort();
    std::unique_ptr<GObj> roof(static_cast<GObj*>(made));
    roof->ConnectOpt();
    return roof;
}

bool Import(GObj& roof, const std::uint8_t* data, std::size_t size, double version)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    writer.WriteNextRaw(data, size);
    MemBlockReader reader(block);
    return roof.Import(reader, version);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartedFuzzHost();
    double version = 0;
    if (size < 1 + sizeof version)
        return 0;
    const RoofRow& row = kRoofTable[data[0] % (sizeof kRoofTable / sizeof kRoofTable[0])];
    std::memcpy(&version, data + 1, sizeof version);
    const std::uint8_t* stream = data + 1 + sizeof version;
    const std::size_t stream_size = size - 1 - sizeof version;

    std::unique_ptr<GObj> roof = NewRoof(row);
    const std::vector<unsigned char> before = ExportBytes(*roof);
    if (!Import(*roof, stream, stream_size, version)) {
        if (ExportBytes(*roof) != before)
            std::abort();
        return 0;
    }
    const std::vector<unsigned char> again = ExportBytes(*roof);
    std::unique_ptr<GObj> back = NewRoof(row);
    if (!Import(*back, again.data(), again.size(), kCellStreamVersion) || ExportBytes(*back) != again)
        std::abort();

    row.rebuild(*roof);
    const Polys& mesh = roof->m_polys;
    for (int i = 0; i < mesh.m_pnts.Count(); i++) {
        const Vec3<double>& p = mesh.m_pnts.PntsArray().Get(i).m_pos;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            std::abort();
    }
    return 0;
}
