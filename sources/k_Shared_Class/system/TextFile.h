// TextFile: a line-oriented text file of the shape library, held in memory.
// A file to read is taken whole from the disk (or handed over as bytes) and
// read from the front; a file to write is built in memory and put on the disk
// in one replacing write, so that a save that fails leaves the old file.
//
// FileScanf and FilePrintf are the formatted reading and writing of these
// files. They know the directives the library's formats use: "%d", "%lf",
// "%c", "%s" (writing only) and "%%"; a blank in a format skips any white
// space in the input, other characters must match. Numbers are C-locale text
// whatever the process locale: a file reads and writes byte for byte as the
// C library's fscanf and fprintf would read and write it there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

template <class T>
class DynamicString;

class TextFile {
public:
    // An empty file to write into.
    TextFile() = default;
    // A file to read: the bytes, which the caller keeps alive.
    TextFile(const char* data, std::size_t size) : m_pos(data), m_end(data + size) {}
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // The whole regular file at path, to read; false (nothing to read) when
    // it is missing, no regular file, empty or cannot be read.
    bool ReadFrom(const char* path);
    // The written text replaces the file at path (whose folder must exist);
    // false, the old file unchanged, when any step of the write failed.
    bool WriteTo(const char* path) const;

    bool AtEnd() const { return m_pos == m_end; }

    // What FileScanf and FilePrintf are made of, for the long lists of the
    // readers and writers: "%d" and "%lf" with the white space before them
    // skipped (false, nothing assigned, for text that is no such number), a
    // blank of a format; and the written forms of "%d", "%lf" and text.
    bool ScanInt(int& out);
    bool ScanDouble(double& out);
    void SkipBlanks();
    void PutInt(int v);
    void PutFixed6(double v);
    void PutText(const char* text, std::size_t n);
    // Room for n more bytes ahead, for a writer that knows about how much
    // it writes.
    void Reserve(std::size_t n)
    {
        if (m_out.size() - m_written < n)
            m_out.resize(m_written + n);
    }
    void PutChar(char c)
    {
        if (m_written == m_out.size())
            Grow(1);
        m_out[m_written++] = c;
    }
    std::size_t Remaining() const { return static_cast<std::size_t>(m_end - m_pos); }
    // What was written.
    std::string Written() const { return std::string(m_out.data(), m_written); }
    const char* WrittenData() const { return m_out.data(); }
    std::size_t WrittenSize() const { return m_written; }

    // Reading position and end.
    const char* m_pos = nullptr;
    const char* m_end = nullptr;
private:
    // At least n free bytes after what was written; their start.
    char* Room(std::size_t n)
    {
        if (m_out.size() - m_written < n)
            Grow(n);
        return m_out.data() + m_written;
    }
    void Grow(std::size_t n);

    // The written bytes are the first m_written of m_out, which grows
    // ahead of them.
    std::string m_out;
    std::size_t m_written = 0;
    std::string m_read;
};

// What fscanf answers: the number of values assigned, or -1 when the input
// ended before the first conversion. A number that does not fit its type
// stops the reading like text that is no number.
int FileScanf(TextFile& file, const char* format, ...);
// What fprintf answers: the number of characters written.
int FilePrintf(TextFile& file, const char* format, ...);

// A counted text: "%d" its length n, exactly one blank, n characters, then
// "\n" (which skips white space). False, out unchanged, when the length is
// negative, above max_length or above the bytes left, when no blank follows
// it, or when the text holds a zero character. Written as "%d %s\n".
bool FileScanStr(TextFile& file, DynamicString<char>& out, int max_length);

// "%lf" of value, as the C library prints it in the C locale: the characters
// written to out (at least 350 long); no terminating zero.
int PrintFixed6(char* out, double value);
