// LegacyTag: a Tag recreated while data of an older version is read. It holds
// a parameter in the form an older version stored it, the last version whose
// data stored it so, and the tag path of the parameter's current place.
//
// A class's AllocLegacyTag makes one for a record it recognises
// (FindLegacyTag), with the class's cell as owner; the reader puts the stored
// value into it, hands the value over to the tag that the path reaches when
// resolved for the target version, and deletes it. A target version of 0
// means the parameter has no current place: the value is read and dropped.
// Otherwise it behaves as a Tag, and Create by key answers nothing.
#pragma once

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"

class HCell;

class LegacyTag : public Tag {
    CELL_HEAD_CLASS_ABSTRACT(LegacyTag, Tag)

    // Takes value, which the tag then owns; an HCell value gets the tag as
    // its parent, as in a tag block. The path starts empty.
    LegacyTag(const char* name, HCell* owner, Cell* value, double last_version, double target_version);
    ~LegacyTag() override;

    double LastVersion() const { return m_last_version; }
    double TargetVersion() const { return m_target_version; }
    const TagPath& TagPathC() const { return m_tag_path; }
    TagPath& TagPathM() { return m_tag_path; }

protected:
    double m_last_version;
    double m_target_version;
    TagPath m_tag_path;
};
