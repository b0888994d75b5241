// A file path: a string whose parts are separated by "/".
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class Path : public DynamicString<T> {
public:
    Path() = default;
    Path(const T* str) : DynamicString<T>(str) {}
    Path(const Path& src) = default;
    ~Path() override = default;

    // Appends part with exactly one "/" at the joint; an empty path takes
    // part unchanged, an empty part leaves the path unchanged.
    void AddPath(const DynamicString<T>& part)
    {
        if (&part == this) {
            DynamicString<T> copy(part);
            AddPath(copy);
            return;
        }
        if (!this->IsEmpty() && !part.IsEmpty()) {
            bool path_sep = LastChar() == '/';
            bool part_sep = part.String()[0] == '/';
            if (path_sep && part_sep) {
                DynamicString<T>::m_array.DeleteLast();
                DynamicString<T>::m_array.GetM(DynamicString<T>::m_array.LastI()) = 0;
            } else if (!path_sep && !part_sep) {
                this->AddString("/");
            }
        }
        this->AddString(part);
    }

    // count_plus is the growth step handed to Add: a caller that appends a
    // text right after passes its length plus 2, so one allocation serves both.
    void AddEndSeparator(int count_plus)
    {
        ASRT(count_plus>=1);
        ASRT(DynamicString<T>::m_array.IsValid());
        if (!this->IsEmpty() && LastChar() != '/')
            this->Add('/', count_plus);
    }

    // Appends the parts between separators to parts: a leading "/" gives an
    // empty first part, "//" an empty part between, a trailing "/" nothing.
    void DecomposePath(Container<DynamicString<T>>& parts) const
    {
        if (DynamicString<T>::m_array.Count() <= 1)
            return;
        ASRT(DynamicString<T>::IsValid());
        const T* text = DynamicString<T>::m_array.m_array;
        int count = DynamicString<T>::m_array.Count() - 1;
        int start = 0;
        int len = 0;
        for (int i = 0; i < count; i++) {
            if (text[i] != '/' && text[i] != 0) {
                len++;
                continue;
            }
            parts.AddNew(16).SetStringN(text + start, len);
            start = i + 1;
            len = 0;
        }
        if (len > 0)
            parts.AddNew(16).SetStringN(text + start, len);
    }

private:
    T LastChar() const { return this->String()[this->StrCount() - 1]; }
};
