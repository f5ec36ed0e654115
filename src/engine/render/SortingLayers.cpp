/*
 * Keeps one process-wide list of layer names, back to front, and turns a name into its distance
 * from "Default" in that list.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}
int DefaultIndex() {
    auto& n = Names();
    auto it = std::find(n.begin(), n.end(), "Default");
    return it == n.end() ? 0 : static_cast<int>(it - n.begin());
}
}  // namespace

// Ids handed out earlier are plain numbers and do not follow the new table.
void SortingLayers::Set(const std::vector<std::string>& backToFront) {
    Names() = backToFront;
    if (std::find(Names().begin(), Names().end(), "Default") == Names().end())
        Names().insert(Names().begin(), "Default");
}

int SortingLayers::Id(std::string_view name) {
    auto& n = Names();
    auto it = std::find(n.begin(), n.end(), name);
    if (it == n.end()) {
        Log::Warning("Unknown sorting layer \"" + std::string(name) + "\", drawn in front");
        // The name stays in the list, so it warns once until Set or Reset.
        n.emplace_back(name);
        it = n.end() - 1;
    }
    // For Sky, Default, Fx this gives -1, 0 and 1.
    return static_cast<int>(it - n.begin()) - DefaultIndex();
}

void SortingLayers::Reset() {
    Names() = {"Default"};
}

}  // namespace engine
