// Node and document names made into file names.
//
// ReduceName keeps the characters A-Z, a-z, 0-9, '.', '_' and '-' and puts
// one '_' for every other character (a UTF-8 sequence counts as one); an
// empty name becomes "_", and so does every dot of a name made of dots only,
// so that no name means the folder itself or its parent. Names are cut to
// kMaxNameBytes so that any suffix still fits a file name.
//
// UniqueNames hands out each reduced name once: the second "name" becomes
// "name-2", the third "name-3", skipping any suffixed form already taken;
// a name at the length limit is cut to make room for its suffix, so that
// every name given out is its own ReduceName.
// The result depends only on the order of the names given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace orbak_host {

constexpr std::size_t kMaxNameBytes = 128;

std::string ReduceName(std::string_view name);

class UniqueNames {
public:
    // The reduced form of name, suffixed if an earlier call gave it out.
    std::string Take(std::string_view name);

private:
    std::unordered_set<std::string> m_taken;
    // The next suffix to try for each reduced name.
    std::unordered_map<std::string, int> m_next;
};

} // namespace orbak_host
