#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RandUVUtil.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CVolumes.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/C4DNumPanel_RandUVUtil.h"
#include "Scene/Modules/Opt/Opt.h"

int (*RandUVUtil::s_rand)() = &std::rand;

RandUVUtil::RandUVUtil()
{
    AllocTags();
    DataTagM().ConnectOptRecur(g_opt->RandUVTagM());
    IniPanel();
}

RandUVUtil::~RandUVUtil() = default;

int RandUVUtil::TagIndexByName(const char* name)
{
    return std::strcmp(name, "Data") == 0 ? TAGS_BLOCK_INDEX_1195 : UVUtil::TagIndexByName(name);
}

void RandUVUtil::Refresh()
{
    if (!IsDirt())
        return;
    UVUtil::Refresh();
}

void RandUVUtil::IniPanel()
{
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(C4DNumPanel_RandUVUtil::Instance());
}

bool RandUVUtil::MapWrapUV(SSlave<GObj>& copy, Wrap&, const char* name)
{
    GObj& edit = copy.ObjM();
    const RandUVOpt& lim = Data();
    MapVolumesUV(edit.m_volumes, edit.ElemM(), name, lim.PosU().m_value, lim.PosV().m_value, lim.Rotate().m_value,
                 lim.Scale().m_value);
    return true;
}

double RandUVUtil::DrawUnit()
{
    return s_rand() / 2147483647.0;
}

void RandUVUtil::MapVolumesUV(CVolumes& volumes, Elements& sink, const char* name, double pos_u, double pos_v,
                              double rotate, double scale)
{
    for (int v = 0; v < volumes.obj.Count(); v++) {
        Polys& vol = volumes.obj.GetM(v);
        const int n = vol.m_pols.Count();
        DynamicArray<int> polIs;
        for (int p = 0; p < n; p++)
            polIs.AddItemToArray(p, n);
        MeshUVMap& map = UVMaps::FindOrAddUVMap(vol.m_uvmaps, name);
        DynamicArray<int> used;
        DynamicArray<bool> flags;
        map.CalcObjUv(used, flags, polIs);

        const double du = (pos_u + pos_u) * DrawUnit() - pos_u;
        const double dv = (pos_v + pos_v) * DrawUnit() - pos_v;
        const double a = (rotate + rotate) * DrawUnit() - rotate;
        const double s = (scale + scale) * DrawUnit() - scale + 1;
        // Limits near the largest double overflow: such a group keeps its
        // coordinates rather than take infinite or undefined ones.
        DynamicArray<Vec2<double>> moved;
        bool finite = std::isfinite(du) && std::isfinite(dv) && std::isfinite(a) && std::isfinite(s);
        const double ca = std::cos(a);
        const double sa = std::sin(a);
        const double k = s > 0 ? s : 0;
        for (int i = 0; i < used.Count() && finite; i++) {
            const Vec2<double>& uv = map.m_uv.Get(used.Get(i));
            const double u = uv.x + du;
            const double w = uv.y + dv;
            const Vec2<double> out(k * (ca * u - sa * w), k * (ca * w + sa * u));
            finite = std::isfinite(out.x) && std::isfinite(out.y);
            moved.AddItemToArray(out, used.Count());
        }
        if (finite)
            for (int i = 0; i < used.Count(); i++)
                map.m_uv.GetM(used.Get(i)) = moved.Get(i);

        for (int p = 0; p < n; p++)
            if (vol.m_pols.IsObj(p) && vol.m_pols.Get(p).Attr1 != -1)
                sink.DeleteElem(vol.m_pols.Get(p).Attr1);
        sink.WritePolys(vol.m_pols, vol.m_uvmaps, nullptr);
    }
}
