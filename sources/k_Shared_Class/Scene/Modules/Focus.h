// Focus: the scene's record of what the user creates or edits now: the class
// by its key, a template cell of that class for the time before a real
// object exists, the link to the focus choice once there is one, the
// situation of that choice (its type) and the suggested parent, the wrap of
// the node under which a new or edited object is to be linked.
//
// Types: 0 the template only, 1 a new object just created, 2 an existing
// object opened for editing, 3 a utility at work. The scene and the host
// adapter read the members directly; a wrap or choice they link to may be
// gone, so every reader tests the link first.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Choice.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class Scene;
class Viewport;

class Focus {
public:
    // Makes the template by key; a class without a create function of its
    // own leaves it empty.
    explicit Focus(std::uint64_t key);
    Focus(const Focus&) = delete;
    Focus& operator=(const Focus&) = delete;
    // Releases the suggested parent and the choice link, then deletes the template.
    virtual ~Focus();

    std::uint64_t ChoiceSKey() const { return m_choice_skey; }

    // Follows choice, stores type and recomputes the suggested parent by the
    // type; answers whether the choice accepts the result (type 3: whether
    // anything is selected; types 0 and others: false).
    bool Refresh(int type, const SSlave<Choice>& choice, Scene& scene);
    // The suggested parent by an auto-parent mode (1 selected; 2 picked, the
    // wrap under the scene's current event; others keep it), climbed to one
    // that choice accepts; answers the choice's verdict on it.
    bool SetSuggestedParent(int mode, const Choice& choice, Scene& scene);
    // The parent marks, the choice's own drawing and the cursor caption.
    void Draw(Viewport& vp, Scene& scene);

    std::uint64_t m_choice_skey;
    SObject<Choice> m_template;
    SSlave<Choice> m_choice;
    int m_type = 0;
    SSlave<Wrap> m_suggest_parent;

private:
    // While the choice refuses the suggested parent, climbs to its parent
    // wrap; answers the verdict on where the climb ended.
    bool ClimbToValidParent(const Choice& choice);
    // The first selected wrap, after the invalid entries were purged.
    void SuggestFirstSelected(Scene& scene);
};

// Removes the entries of the scene's selection list whose wrap is gone or no
// longer valid; the last entry fills each hole.
void PurgeInvalidSelectedWraps(Scene& scene);
