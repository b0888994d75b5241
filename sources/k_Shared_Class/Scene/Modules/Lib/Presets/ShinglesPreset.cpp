#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"

#include "Scene/Modules/Lib/Presets/ShinglesPresetCell.h"
#include "_KTL_/Lang/Asrt.h"
#include "system/SysIO.h"
#include "system/TextFile.h"

void ShinglesPreset::Reset()
{
    ParamPreset::Reset();
    m_flags = 0;
    m_overlay_x = 0;
    m_drift_x = 0;
    for (double* v : m_lengths)
        *v = 0;
}

void ShinglesPreset::CopyFrom(const ParamPreset& src)
{
    ShinglesPreset* preset = const_cast<ParamPreset&>(src).AsShinglesPreset();
    ASRT(preset!=nullptr);
    ParamPreset::CopyFrom(src);
    m_flags = preset->m_flags;
    m_overlay_x = preset->m_overlay_x;
    m_drift_x = preset->m_drift_x;
    for (int i = 0; i < 12; i++)
        *m_lengths[i] = *preset->m_lengths[i];
}

void ShinglesPreset::CopyToLegacy(const ShinglesPresetCell& cell)
{
    m_flags = (cell.Scaling().m_value ? 1u : 0u) | (cell.OverlayYFix().m_value ? 2u : 0u);
    m_overlay_x = cell.Real(0);
    m_drift_x = cell.Real(1);
    for (int i = 0; i < 12; i++)
        *m_lengths[i] = cell.Real(2 + i);
}

void ShinglesPreset::CopyFromLegacy(ShinglesPresetCell& cell) const
{
    cell.ScalingDirt().m_value = (m_flags & 1u) != 0;
    cell.OverlayYFixDirt().m_value = (m_flags & 2u) != 0;
    cell.RealDirt(0).m_value = m_overlay_x;
    cell.RealDirt(1).m_value = m_drift_x;
    for (int i = 0; i < 12; i++)
        cell.RealDirt(2 + i).m_value = *m_lengths[i];
}

bool ShinglesPreset::LoadFile(const char* root_path, const char* folder, const char* file)
{
    TextFile in;
    return OpenForRead(root_path, folder, file, in) && ReadPsr(in);
}

bool ShinglesPreset::ReadPsr(TextFile& in)
{
    int version = 0;
    if (FileScanf(in, "version %d\n", &version) != 1 || (version != 1 && version != 2))
        return false;
    Reset();
    int flags = 0;
    bool ok = ReadParamPart(in, version) && (version == 1 || FileScanf(in, "%d\n", &flags) == 1) &&
              SysIO::ReadDbl(&in, m_overlay_x) && FileScanf(in, "%lf\n", &m_drift_x) == 1;
    for (int i = 0; ok && i < 12; i++)
        ok = SysIO::ReadDbl(&in, *m_lengths[i]);
    if (!ok) {
        Reset();
        return false;
    }
    m_flags = static_cast<std::uint32_t>(flags);
    SetLoaded();
    return true;
}

void ShinglesPreset::WritePsr(TextFile& out) const
{
    FilePrintf(out, "version %d\n", 2);
    WriteParamPart(out);
    FilePrintf(out, "%d\n", static_cast<int>(m_flags));
    SysIO::WriteDbl(&out, m_overlay_x);
    FilePrintf(out, "%lf\n", m_drift_x);
    for (const double* v : m_lengths)
        SysIO::WriteDbl(&out, *v);
}

bool ShinglesPreset::SaveFile(const char* path)
{
    TextFile out;
    WritePsr(out);
    return out.WriteTo(path);
}
