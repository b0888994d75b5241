// OldLibFile: the payload of one file of the shape library (a shape or a
// preset), read from its text file once and owned by the library item that
// made it. It answers the class key and name of Cell and is never
// registered: its users create it directly.
//
// The file lies at root path + the library type's folder + "/" + folder +
// "/" + file. Folder and file texts come from the user's folders and from
// references inside other files: a name holding "/" or being "." or ".." is
// never made into a path, so a file can only name files inside its
// library-type folder.
//
// State 0 at construction, 1 after a successful LoadFile; a failed LoadFile
// leaves the payload as it was, with the folder and file texts replaced.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Arrays/String/Derived/Path.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Geometry/Vec.h"

template <class T>
class BBox;
class Elements;
class Shape3D;
class ShinglesPreset;
class TextFile;

class OldLibFile : public Cell {
public:
    explicit OldLibFile(int lib_type) : m_lib_type(lib_type) {}
    OldLibFile(const OldLibFile&) = delete;
    OldLibFile& operator=(const OldLibFile&) = delete;
    ~OldLibFile() override = default;

    // Payloads report themselves unchanged: no operation sets state 2.
    bool IsDirt() const override { return m_state == 2; }

    // Reads the payload from its file (root path, folder and file as above);
    // true when the whole file was read.
    virtual bool LoadFile(const char* root_path, const char* folder, const char* file) = 0;
    // Reads the payload from the whole text of its file, wherever that lies;
    // true when all of it was read.
    virtual bool ReadText(TextFile& in) = 0;
    // Writes the payload to the file at path, replacing it only once all of
    // it was written; false, the old file unchanged, otherwise.
    virtual bool SaveFile(const char* path) = 0;
    virtual bool IsShape() const { return false; }
    virtual bool HasData() const = 0;
    // With its dot.
    virtual const char* FileExt() const = 0;
    // The kinds' own answers; neutral here.
    virtual int ShapeTypeIndex() const { return -1; }
    virtual Shape3D* AsShape3D() { return nullptr; }
    virtual ShinglesPreset* AsShinglesPreset() { return nullptr; }
    // A shape's size vector; null for payloads without one.
    virtual const Vec3<double>* ShapeSizeP() const { return nullptr; }
    // The preview of the payload written into sink; box receives its
    // bounds. Nothing happens for a payload with nothing to show (presets).
    virtual void OutPreview(BBox<double>& box, Elements& sink) { (void)box, (void)sink; }

    // The payload of a file of library type lib_type (0 .. 10), writing into
    // sink: a 1D, 2D or 3D shape of that type, or a reset shingles preset of
    // type 10. Made by the library layer, which has the payload classes.
    static OldLibFile* NewByLibType(Elements* sink, int lib_type);
    // A name a path may be built from: not "." nor "..", no "/".
    static bool IsSafeName(const char* name);
    // The full path of a library file; false, path empty, when the type is
    // none of the library's or a name is not safe.
    static bool FilePath(int lib_type, const char* folder, const char* file, const char* root_path,
                         Path<char>& path);

    const char* RootPath() const { return m_root_path.String(); }

    // The members, in this order.
    bool m_is_loaded = false;
    // A copy of the root path LoadFile was given last.
    DynamicString<char> m_root_path;
    std::int32_t m_lib_type;
    DynamicString<char> m_dir_name;
    DynamicString<char> m_file_name;
    std::int32_t m_state = 0;

protected:
    // The first step of every LoadFile: the root path kept, the names taken
    // over (null clears), the path built and the whole file read into in.
    bool OpenForRead(const char* root_path, const char* folder, const char* file, TextFile& in);
    // Success of a LoadFile.
    void SetLoaded()
    {
        m_is_loaded = true;
        m_state = 1;
    }
};
