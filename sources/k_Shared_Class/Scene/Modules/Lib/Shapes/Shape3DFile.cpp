// The ".s3d" file of a 3D shape: versions 1 to 4 read, 4 written. Every
// count is checked against the bytes left (an item takes at least two) and
// every index against its list before anything is built on it; a refused
// file leaves the shape empty and the shared material list untouched, since
// the materials are applied only once the whole file was read.
#include "Scene/Modules/Lib/Shapes/Shape3D.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "system/SysIO.h"
#include "system/TextFile.h"

namespace {

// A version-1 outline segment holds at most this many points.
constexpr int kMaxV1SegPnts = 1024;

struct FileMaterial {
    DynamicString<char> m_name;
    Vec3<double> m_color;
};

class S3dReader {
public:
    explicit S3dReader(TextFile& in) : m_in(in) {}

    // "%d\n" and "%lf %lf %lf\n", the lines of the long lists.
    bool Int(int& v)
    {
        if (!m_in.ScanInt(v))
            return false;
        m_in.SkipBlanks();
        return true;
    }
    // A count of items of at least two bytes each.
    bool Count(int& n) { return Int(n) && n >= 0 && static_cast<std::size_t>(n) <= m_in.Remaining() / 2; }
    bool Vec(Vec3<double>& v)
    {
        if (!m_in.ScanDouble(v.x) || !m_in.ScanDouble(v.y) || !m_in.ScanDouble(v.z))
            return false;
        m_in.SkipBlanks();
        return true;
    }
    bool Vecs(VectorArray<Vec3<double>, double>& out)
    {
        int n = 0;
        if (!Count(n))
            return false;
        out.ReAllocArrayMem(out.Count() + n);
        for (int i = 0; i < n; i++) {
            Vec3<double> v;
            if (!Vec(v))
                return false;
            out.AddFastToArray(v);
        }
        return true;
    }
    bool Text(DynamicString<char>& out) { return FileScanStr(m_in, out, static_cast<int>(m_in.Remaining())); }

    TextFile& m_in;
};

// The loop of a polygon as the file gives it, each index below pnt_count.
bool ReadLoop(S3dReader& r, DynamicArray<int>& loop, int pnt_count)
{
    int n = 0;
    if (!r.Count(n))
        return false;
    loop.Reset();
    loop.ReAllocArrayMem(n);
    for (int i = 0; i < n; i++) {
        int index = 0;
        if (!r.Int(index) || index < 0 || index >= pnt_count)
            return false;
        loop.AddFastToArray(index);
    }
    return true;
}

// A polygon over the loop, with its colour attribute; false for a loop that
// keeps fewer than two corners once runs of one index are taken once.
bool AddLoopPol(Polys& mesh, const DynamicArray<int>& loop, int color, int polcount)
{
    int corners = 0;
    for (int i = 0; i < loop.Count(); i++)
        corners += i == 0 || loop.Get(i) != loop.Get(i - 1);
    if (corners < 2)
        return false;
    mesh.AddPolFromIndexes(loop, polcount);
    mesh.m_pols.GetM(mesh.m_pols.LastI()).Attr2 = color;
    return true;
}

bool ReadMaterials(S3dReader& r, Container<FileMaterial>& mats, bool counted_text)
{
    int m = 0;
    if (counted_text ? !r.Count(m) : FileScanf(r.m_in, "surf count %d\n", &m) != 1 || m < 0 ||
                                         static_cast<std::size_t>(m) > r.m_in.Remaining() / 2)
        return false;
    for (int i = 0; i < m; i++) {
        FileMaterial& mat = mats.AddNew(m);
        if (counted_text) {
            if (!r.Text(mat.m_name))
                return false;
        } else {
            // The oldest form: the length line skips the white space after it.
            int len = 0;
            if (!r.Int(len) || len < 0 || static_cast<std::size_t>(len) > r.m_in.Remaining())
                return false;
            std::string name(static_cast<std::size_t>(len), ' ');
            for (int c = 0; c < len; c++)
                if (FileScanf(r.m_in, "%c", &name[static_cast<std::size_t>(c)]) != 1 || name[static_cast<std::size_t>(c)] == 0)
                    return false;
            FileScanf(r.m_in, "\n");
            mat.m_name.SetStringN(name.data(), len);
        }
        if (!r.Vec(mat.m_color))
            return false;
    }
    return true;
}

} // namespace

bool Shape3D::LoadFile(const char* root_path, const char* folder, const char* file)
{
    TextFile in;
    if (!OpenForRead(root_path, folder, file, in))
        return false;
    return ReadS3d(in);
}

bool Shape3D::SaveFile(const char* path)
{
    TextFile out;
    WriteS3d(out);
    return out.WriteTo(path);
}

bool Shape3D::ReadS3d(TextFile& in)
{
    Empty();
    S3dReader r(in);
    int version = 0;
    if (FileScanf(in, "shape library 3D version %d\n", &version) != 1 || version < 1 || version > 4) {
        Empty();
        return false;
    }
    Container<FileMaterial> mats;
    // Per polygon the file's material number, and its fourth attribute.
    DynamicArray<int> pol_mat;
    DynamicArray<int> pol_attr4;
    DynamicArray<int> loop;
    // The file's loops of the polygons that took a repeated corner once.
    std::map<int, std::vector<int>> repeated_loops;
    const bool shingle = m_lib_type == e_LibType::shingle;
    int mode = 2;
    int shape_type = -1;
    Vec3<double> dims;
    int polcount = 0;
    int pntcount = 0;

    auto refuse = [&]() {
        Empty();
        return false;
    };

    if (version == 1) {
        int color = 0;
        int segs = 0;
        if (FileScanf(in, "origin dim %lf %lf %lf\n", &dims.x, &dims.y, &dims.z) != 3 ||
            FileScanf(in, "sketch color %d\n", &color) != 1 || FileScanf(in, "segcount %d\n", &segs) != 1 || segs < 0 ||
            static_cast<std::size_t>(segs) > in.Remaining() / 2)
            return refuse();
        const double scale = GetMasterScale();
        dims = Vec3<double>(dims.x / scale, dims.y / scale, dims.z / scale);
        for (int s = 0; s < segs; s++) {
            int n = 0;
            if (FileScanf(in, "segpntcount %d\n", &n) != 1 || n <= 0 || n > kMaxV1SegPnts)
                return refuse();
            for (int i = 0; i < n; i++) {
                double w = 0;
                Vec3<double> p;
                if (FileScanf(in, "%lf %lf %lf %lf\n", &w, &p.x, &p.y, &p.z) != 4)
                    return refuse();
                if (i == 0)
                    m_outline.AddItemToArray(p, 8);
            }
        }
        if (segs != 0)
            m_outline.AddItemToArray(Vec3<double>(m_outline.Get(0)), 1);
        if (FileScanf(in, "pol count %d\n", &polcount) != 1 || polcount < 0 ||
            static_cast<std::size_t>(polcount) > in.Remaining() / 2 || FileScanf(in, "pnt count %d\n", &pntcount) != 1 ||
            pntcount < 0 || static_cast<std::size_t>(pntcount) > in.Remaining() / 2)
            return refuse();
        m_polys.m_pnts.PntsArrayM().ReAllocArrayMem(pntcount);
        for (int i = 0; i < pntcount; i++) {
            Vec3<double> p;
            if (!r.Vec(p))
                return refuse();
            m_polys.m_pnts.AddPnt(Vec3<double>(p.x, p.y, -p.z));
        }
        for (int p = 0; p < polcount; p++) {
            int n = 0;
            if (FileScanf(in, "sketch color %d\n", &color) != 1 || FileScanf(in, "polpnt count %d\n", &n) != 1 || n < 0 ||
                static_cast<std::size_t>(n) > in.Remaining() / 2)
                return refuse();
            loop.Reset();
            loop.ReAllocArrayMem(n);
            for (int i = 0; i < n; i++) {
                int index = 0;
                if (FileScanf(in, "%d \n", &index) != 1 || index < 0 || index >= pntcount)
                    return refuse();
                loop.AddFastToArray(index);
            }
            if (!AddLoopPol(m_polys, loop, color, polcount))
                return refuse();
        }
        if (!ReadMaterials(r, mats, false))
            return refuse();
        if (mats.Count() > 0) {
            for (int p = 0; p < polcount; p++) {
                int m = 0;
                if (!r.Int(m) || m < -1 || m >= mats.Count())
                    return refuse();
                pol_mat.AddItemToArray(m, polcount);
                pol_attr4.AddItemToArray(-2, polcount);
            }
        }
    } else {
        if (!r.Int(mode))
            return refuse();
        if ((version >= 3 || shingle) && !r.Int(shape_type))
            return refuse();
        if (!SysIO::ReadVec3(&in, dims))
            return refuse();
        if (version >= 3) {
            double lo = 0;
            double hi = 1;
            if (FileScanf(in, "%lf %lf\n", &lo, &hi) != 2 || !r.Vecs(m_outline))
                return refuse();
            m_repeat_lo = lo < hi ? lo : hi;
            m_repeat_hi = lo < hi ? hi : lo;
        } else {
            int present = 0;
            if (!r.Int(present))
                return refuse();
            if (present != 0) {
                int color = 0;
                int segs = 0;
                if (!r.Int(color) || !r.Count(segs))
                    return refuse();
                for (int s = 0; s < segs; s++) {
                    int n = 0;
                    if (!r.Count(n) || n == 0)
                        return refuse();
                    for (int i = 0; i < n; i++) {
                        double w = 0;
                        Vec3<double> p;
                        if (FileScanf(in, "%lf %lf %lf %lf\n", &p.x, &p.y, &p.z, &w) != 4)
                            return refuse();
                        if (i == 0)
                            m_outline.AddItemToArray(p, 8);
                    }
                }
                if (m_outline.Count() >= 3)
                    m_outline.AddItemToArray(Vec3<double>(m_outline.Get(0)), 1);
            }
        }
        if (!r.Count(polcount) || !r.Count(pntcount))
            return refuse();
        m_polys.m_pnts.PntsArrayM().ReAllocArrayMem(pntcount);
        for (int i = 0; i < pntcount; i++) {
            Vec3<double> p;
            if (!r.Vec(p))
                return refuse();
            m_polys.m_pnts.AddPnt(p);
        }
        for (int p = 0; p < polcount; p++) {
            int color = 0;
            if (!r.Int(color) || !ReadLoop(r, loop, pntcount) || !AddLoopPol(m_polys, loop, color, polcount))
                return refuse();
            if (m_polys.m_pols.Get(p).Count() != loop.Count())
                repeated_loops.emplace(p, std::vector<int>(loop.m_array, loop.m_array + loop.Count()));
        }
        if (version >= 3) {
            int insts = 0;
            if (!r.Count(insts))
                return refuse();
            for (int i = 0; i < insts; i++) {
                int type = 0;
                DynamicString<char> folder;
                DynamicString<char> file;
                CSys<double> frame;
                Vec3<double> size;
                VectorArray<Vec3<double>, double> pnts;
                if (!r.Int(type) || type < -e_LibType::count || !r.Text(folder) || !r.Text(file) || !r.Vec(frame.m_o) ||
                    !r.Vec(frame.m_i) || !r.Vec(frame.m_j) || !r.Vec(frame.m_k) || !r.Vec(size) || !r.Vecs(pnts))
                    return refuse();
                ShpInst* inst = new ShpInst(frame, size, &pnts, nullptr, e_LibType(type), folder.String(), file.String());
                m_polys.m_shpinsts.m_array = MoveItemToCont(m_polys.m_shpinsts.m_array, m_polys.m_shpinsts.m_count,
                                                            m_polys.m_shpinsts.m_count_mem, inst, insts);
            }
        }
        if (!ReadMaterials(r, mats, true))
            return refuse();
        for (int p = 0; p < polcount; p++) {
            int m = 0;
            int attr4 = -1;
            if (!r.Int(m) || m < -1 || m >= mats.Count() || (version == 4 && !r.Int(attr4)))
                return refuse();
            pol_mat.AddItemToArray(m, polcount);
            pol_attr4.AddItemToArray(attr4, polcount);
        }
        int maps = 0;
        if (!r.Count(maps))
            return refuse();
        for (int u = 0; u < maps; u++) {
            DynamicString<char> name;
            int uvcount = 0;
            if (!r.Text(name) || !r.Count(uvcount))
                return refuse();
            MeshUVMap& map = m_polys.m_uvmaps.GetM(UVMaps::AddUVMap(m_polys.m_uvmaps, name.String(), polcount));
            map.m_uv.ReAllocArrayMem(uvcount);
            for (int i = 0; i < uvcount; i++) {
                Vec2<double> uv;
                if (FileScanf(in, "%lf %lf\n", &uv.x, &uv.y) != 2)
                    return refuse();
                map.m_uv.AddFastToArray(uv);
            }
            for (int p = 0; p < polcount; p++) {
                DynamicArray<int>& entry = map.m_pols.GetM(p);
                // One index per corner of the file's loop; a repeated corner
                // the polygon took once keeps its first index.
                const auto repeated = repeated_loops.find(p);
                const std::vector<int>* file_loop = repeated != repeated_loops.end() ? &repeated->second : nullptr;
                const int corners = file_loop != nullptr ? static_cast<int>(file_loop->size()) : m_polys.m_pols.Get(p).Count();
                entry.ReAllocArrayMem(corners);
                for (int c = 0; c < corners; c++) {
                    int index = 0;
                    if (!r.Int(index) || index < -1 || index >= uvcount)
                        return refuse();
                    if (file_loop == nullptr || c == 0 || (*file_loop)[static_cast<std::size_t>(c)] != (*file_loop)[static_cast<std::size_t>(c - 1)])
                        entry.AddFastToArray(index);
                }
            }
        }
        for (int k = 0; k < 3; k++) {
            int n = 0;
            if (!r.Count(n))
                return refuse();
            for (int i = 0; i < n; i++) {
                Range<double> range;
                if (FileScanf(in, "%lf %lf\n", &range.m_start, &range.m_end) != 2)
                    return refuse();
                m_fix_ranges[k].AddItemToArray(range, n);
            }
        }
        if ((version >= 3 || shingle) && !r.Vecs(m_pivots))
            return refuse();
    }

    // The whole file was read: only now the shared material list changes.
    DynamicArray<int> mat_index;
    for (int i = 0; i < mats.Count(); i++) {
        const FileMaterial& mat = mats.Get(i);
        mat_index.AddItemToArray(m_materials != nullptr ? m_materials->SetMaterialColor(mat.m_name.String(), mat.m_color) : -1,
                                 mats.Count());
    }
    for (int p = 0; p < pol_mat.Count(); p++) {
        const int m = pol_mat.Get(p);
        if (m == -1)
            continue;
        Pol& pol = m_polys.m_pols.GetM(p);
        pol.Attr3 = mat_index.Get(m);
        // The oldest version sets the material only.
        if (pol_attr4.Get(p) != -2) {
            pol.Attr1 = -1;
            pol.Attr4 = pol_attr4.Get(p);
        }
    }
    m_mode = version == 1 ? 2 : mode;
    m_shape_type_index = shape_type;
    m_dims = dims;
    m_polys.CalcBox(m_box);
    m_polys.ReversePols();
    SetLoaded();
    return true;
}

void Shape3D::WriteS3d(TextFile& out) const
{
    FilePrintf(out, "shape library 3D version %d\n", 4);
    FilePrintf(out, "%d\n", m_mode);
    FilePrintf(out, "%d\n", m_shape_type_index);
    SysIO::WriteVec3(&out, m_dims);
    FilePrintf(out, "%lf %lf\n", m_repeat_lo, m_repeat_hi);
    FilePrintf(out, "%d\n", m_outline.Count());
    for (int i = 0; i < m_outline.Count(); i++)
        FilePrintf(out, "%lf %lf %lf\n", m_outline.Get(i).x, m_outline.Get(i).y, m_outline.Get(i).z);
    const Container<Pol>& pols = m_polys.m_pols;
    const int pntcount = m_polys.m_pnts.Count();
    FilePrintf(out, "%d\n", pols.Count());
    FilePrintf(out, "%d\n", pntcount);
    // About a point's line per point and, for a quad, eight short lines per
    // polygon (a hint: the text grows as it needs).
    out.Reserve(static_cast<std::size_t>(pntcount) * 30 + static_cast<std::size_t>(pols.Count()) * 56);
    // The long lists line by line as FilePrintf would write them.
    auto int_line = [&out](int v) {
        out.PutInt(v);
        out.PutChar('\n');
    };
    for (int i = 0; i < pntcount; i++) {
        const Vec3<double>& p = m_polys.m_pnts.PntsArray().Get(i).m_pos;
        out.PutFixed6(p.x);
        out.PutChar(' ');
        out.PutFixed6(p.y);
        out.PutChar(' ');
        out.PutFixed6(p.z);
        out.PutChar('\n');
    }
    // The polygons are walked once: what the material part needs of each is
    // kept on the way, the material indices in use marked with 0.
    std::vector<int> number;
    std::vector<std::pair<int, int>> pol_mats(static_cast<std::size_t>(pols.Count()));
    for (int p = 0; p < pols.Count(); p++) {
        const Pol& pol = pols.Get(p);
        int_line(pol.Attr2);
        int_line(pol.Count());
        for (int c = 0; c < pol.Count(); c++)
            int_line(pol.PntI(c));
        pol_mats[static_cast<std::size_t>(p)] = {pol.Attr3, pol.Attr4};
        if (pol.Attr3 >= 0) {
            if (static_cast<std::size_t>(pol.Attr3) >= number.size())
                number.resize(static_cast<std::size_t>(pol.Attr3) + 1, -1);
            number[static_cast<std::size_t>(pol.Attr3)] = 0;
        }
    }
    const Container<ShpInst>& insts = m_polys.m_shpinsts;
    FilePrintf(out, "%d\n", insts.Count());
    for (int i = 0; i < insts.Count(); i++) {
        const ShpInst& inst = insts.Get(i);
        FilePrintf(out, "%d\n", inst.m_libtype);
        FilePrintf(out, "%d %s\n", inst.m_name1.StrCount(), inst.m_name1.String());
        FilePrintf(out, "%d %s\n", inst.m_name2.StrCount(), inst.m_name2.String());
        for (const Vec3<double>* v : {&inst.m_frame.m_o, &inst.m_frame.m_i, &inst.m_frame.m_j, &inst.m_frame.m_k, &inst.m_size})
            FilePrintf(out, "%lf %lf %lf\n", v->x, v->y, v->z);
        FilePrintf(out, "%d\n", inst.m_pnts.Count());
        for (int k = 0; k < inst.m_pnts.Count(); k++)
            FilePrintf(out, "%lf %lf %lf\n", inst.m_pnts.Get(k).x, inst.m_pnts.Get(k).y, inst.m_pnts.Get(k).z);
    }

    // The materials the polygons use, ascending, numbered from 0.
    const int top = static_cast<int>(number.size()) - 1;
    int used = 0;
    for (int& n : number)
        if (n == 0)
            n = used++;
    FilePrintf(out, "%d\n", used);
    for (int m = 0; m <= top; m++) {
        if (number[static_cast<std::size_t>(m)] < 0)
            continue;
        const BMaterial* mat = m_materials != nullptr && m_materials->m_mat.IsObj(m) ? m_materials->m_mat.GetP(m) : nullptr;
        const char* name = mat != nullptr ? mat->Name() : "Default";
        const Vec3<double> color = mat != nullptr ? mat->Color() : Vec3<double>(0.7, 0.7, 0.7);
        FilePrintf(out, "%d %s\n", static_cast<int>(std::char_traits<char>::length(name)), name);
        FilePrintf(out, "%lf %lf %lf\n", color.x, color.y, color.z);
    }
    for (const auto& [mat, attr4] : pol_mats) {
        int_line(mat >= 0 ? number[static_cast<std::size_t>(mat)] : -1);
        int_line(attr4);
    }

    const MeshUVMaps& maps = m_polys.m_uvmaps;
    int written = 0;
    for (int u = 0; u < maps.Count(); u++)
        written += maps.IsObj(u) && maps.Get(u).m_uv.Count() > 0 && maps.Get(u).m_pols.Count() > 0;
    FilePrintf(out, "%d\n", written);
    for (int u = 0; u < maps.Count(); u++) {
        if (!(maps.IsObj(u) && maps.Get(u).m_uv.Count() > 0 && maps.Get(u).m_pols.Count() > 0))
            continue;
        const MeshUVMap& map = maps.Get(u);
        FilePrintf(out, "%d %s\n", map.m_name.StrCount(), map.m_name.String());
        FilePrintf(out, "%d\n", map.m_uv.Count());
        for (int i = 0; i < map.m_uv.Count(); i++)
            FilePrintf(out, "%lf %lf\n", map.m_uv.Get(i).x, map.m_uv.Get(i).y);
        for (int p = 0; p < pols.Count(); p++) {
            // An entry the map lacks, or one shorter than the loop, has
            // corners without coordinates.
            const DynamicArray<int>* entry = map.m_pols.IsObj(p) ? map.m_pols.GetP(p) : nullptr;
            for (int c = 0; c < pols.Get(p).Count(); c++)
                int_line(entry != nullptr && c < entry->Count() ? entry->Get(c) : -1);
        }
    }
    for (int k = 0; k < 3; k++) {
        FilePrintf(out, "%d\n", m_fix_ranges[k].Count());
        for (int i = 0; i < m_fix_ranges[k].Count(); i++)
            FilePrintf(out, "%lf %lf\n", m_fix_ranges[k].Get(i).m_start, m_fix_ranges[k].Get(i).m_end);
    }
    FilePrintf(out, "%d\n", m_pivots.Count());
    for (int i = 0; i < m_pivots.Count(); i++)
        FilePrintf(out, "%lf %lf %lf\n", m_pivots.Get(i).x, m_pivots.Get(i).y, m_pivots.Get(i).z);
}
