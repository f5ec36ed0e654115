/*
 * Keeps the layer names and the tag set in two process-wide tables, each built by its accessor on
 * first use, so calls made during static start-up find them filled. An empty string marks a free
 * layer slot, and both registration and lookup rely on that. Registering looks the name up first,
 * so a name never takes two slots.
 */
#include "engine/core/Layers.h"

#include <array>
#include <set>

namespace engine {
namespace {
std::array<std::string, Layers::kMaxLayers>& Table() {
    static std::array<std::string, Layers::kMaxLayers> t = [] {
        std::array<std::string, Layers::kMaxLayers> a{};
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return t;
}
std::set<std::string, std::less<>>& TagSet() {
    static std::set<std::string, std::less<>> s{"Untagged", "MainCamera", "Player", "Finish", "EditorOnly"};
    return s;
}
}  // namespace

int Layers::Register(std::string_view name, int preferred) {
    if (name.empty()) return -1;
    int known = NameToLayer(name);
    if (known >= 0) return known;
    auto& t = Table();
    // A taken or out-of-range `preferred` is not an error: the search below picks a number
    // instead.
    if (preferred >= 0 && preferred < kMaxLayers && t[preferred].empty()) {
        t[preferred] = std::string(name);
        return preferred;
    }
    for (int i = 8; i < kMaxLayers; ++i)
        if (t[i].empty()) {
            t[i] = std::string(name);
            return i;
        }
    return -1;
}

int Layers::NameToLayer(std::string_view name) {
    auto& t = Table();
    // Skipping empty slots makes an empty name answer -1 instead of the first free slot.
    for (int i = 0; i < kMaxLayers; ++i)
        if (!t[i].empty() && t[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kMaxLayers) return {};
    return Table()[layer];
}

void Layers::Reset() {
    auto& t = Table();
    for (int i = 8; i < kMaxLayers; ++i) t[i].clear();
}

void Tags::Register(std::string_view tag) {
    TagSet().emplace(tag);
}
bool Tags::Exists(std::string_view tag) {
    return TagSet().find(tag) != TagSet().end();
}
void Tags::Reset() {
    TagSet() = {"Untagged", "MainCamera", "Player", "Finish", "EditorOnly"};
}

}  // namespace engine
