// RandUVUtil: the random UV utility. Every run moves, turns and scales the
// coordinates of one UV map of each selected editable mesh, by amounts drawn
// anew per polygon group (the polygons that hang together through shared
// points) within limits the user sets.
#pragma once

#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RandUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"

class CVolumes;
class Elements;

class RandUVUtil : public UVUtil {
    CELL_HEAD_CLASS(RandUVUtil, UVUtil)

    TAGS_BLOCK(UVUtil)
    TAG_GROUP(1195, 1192, Data, RandUVOpt)
    TAG_GROUP_OVERRIDE(1196, 1195, Pan, NumPanel)
    TAGS_BLOCK_END(1196)

    // The tags, "Data" tied to the stored limits, the panel.
    RandUVUtil();
    ~RandUVUtil() override;

    // "Data" 8, else the base's names.
    static int TagIndexByName(const char* name);

    void Refresh() override;
    // The utility and the option tree as the panel's roots: no tool.
    void IniPanel() override;
    // Never an object under the work UCS: only the selection is mapped.
    SSlave<Wrap> UcsWrap() override { return SSlave<Wrap>(); }
    bool MapWrapUV(SSlave<GObj>& copy, Wrap& wrap, const char* name) override;
    EditCopyFlags EditFlags() const override { return 24; }

    // The random source, 0 to 2147483647: the C library's rand(), never
    // seeded here; tests put a scripted one in its place.
    static int (*s_rand)();
    // One draw as a fraction of 0..1.
    static double DrawUnit();

    // Per volume the coordinates of the map named name (added when the
    // volume lacks it) moved by du, dv, turned by a and scaled by s about
    // the UV origin, each drawn within its limit; the volume's polygons are
    // then written into sink again. Four draws per volume, whatever it holds.
    static void MapVolumesUV(CVolumes& volumes, Elements& sink, const char* name, double pos_u, double pos_v,
                             double rotate, double scale);
};
