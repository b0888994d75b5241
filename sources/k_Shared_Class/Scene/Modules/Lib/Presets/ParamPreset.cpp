#include "Scene/Modules/Lib/Presets/ParamPreset.h"

#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "system/SysIO.h"
#include "system/TextFile.h"

namespace {

// The longest folder and file names a reference may hold.
constexpr int kMaxDirName = 259;
constexpr int kMaxFileName = 255;

} // namespace

ParamPreset::ParamPreset(int lib_type) : OldLibFile(lib_type)
{
    m_index.IdxM().Set(-1);
}

ParamPreset::~ParamPreset()
{
    m_list.DeleteItems();
}

void ParamPreset::Reset()
{
    m_list.DeleteItems();
    m_index.IdxM().Set(-1);
}

void ParamPreset::CopyFrom(const ParamPreset& src)
{
    while (m_list.Count() > src.m_list.Count())
        m_list.DeleteLast();
    while (m_list.Count() < src.m_list.Count())
        m_list.AddNew(src.m_list.Count());
    for (int i = 0; i < m_list.Count(); i++)
        m_list.GetM(i).CopyRef(src.m_list.Get(i));
    m_index.IdxM().Set(IndexValue(src.m_index.Idx()));
    m_is_loaded = true;
}

bool ParamPreset::ReadParamPart(TextFile& in, int version)
{
    if (version != 1 && version != 2)
        return false;
    int n = 0;
    // Each reference takes at least its two name lines.
    if (FileScanf(in, "%d\n", &n) != 1 || n < 0 || static_cast<std::size_t>(n) > in.Remaining() / 4) {
        Reset();
        return false;
    }
    for (int i = 0; i < n; i++) {
        DynamicString<char> dir;
        DynamicString<char> file;
        int type = 0;
        double length = 0;
        if (!FileScanStr(in, dir, kMaxDirName) || !FileScanStr(in, file, kMaxFileName) ||
            (version == 2 && (FileScanf(in, "%d\n", &type) != 1 || !SysIO::ReadDbl(&in, length)))) {
            Reset();
            return false;
        }
        m_list.m_array = MoveItemToCont(m_list.m_array, m_list.m_count, m_list.m_count_mem,
                                        new PFile(dir.String(), file.String(), e_LibType::shingle), n);
    }
    if (version == 2) {
        int position = -1;
        // A position names a reference read, or none.
        if (FileScanf(in, "%d\n", &position) != 1 || position < -1 || position >= m_list.Count()) {
            Reset();
            return false;
        }
        m_index.IdxM().Set(position);
    }
    return true;
}

void ParamPreset::WriteParamPart(TextFile& out) const
{
    FilePrintf(out, "%d\n", m_list.Count());
    for (int i = 0; i < m_list.Count(); i++) {
        const PFile& ref = m_list.Get(i);
        FilePrintf(out, "%d %s\n", ref.m_dir_name.StrCount(), ref.m_dir_name.String());
        FilePrintf(out, "%d %s\n", ref.m_file_name.StrCount(), ref.m_file_name.String());
        FilePrintf(out, "%d\n", ref.m_lib_type);
        SysIO::WriteDbl(&out, 0);
    }
    FilePrintf(out, "%d\n", IndexValue(m_index.Idx()));
}

Shape3D* ParamPreset::LoadShape3D(int index, const char* root_path, Elements* sink) const
{
    const PFile& ref = m_list.Get(index);
    Shape3D* shape = new Shape3D(sink, ref.m_lib_type);
    shape->LoadFile(root_path, ref.m_dir_name.String(), ref.m_file_name.String());
    return shape;
}
