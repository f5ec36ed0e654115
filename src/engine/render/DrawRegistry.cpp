/*
 * Keeps one program-wide list of drawables, without duplicates and in the order added; it owns
 * none of them, so each must be removed before it dies.
 */
#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {
namespace {
std::vector<Drawable*>& List() {
    static std::vector<Drawable*> list;
    return list;
}
}  // namespace

void DrawRegistry::Add(Drawable* d) {
    auto& l = List();
    if (std::find(l.begin(), l.end(), d) == l.end()) l.push_back(d);
}
void DrawRegistry::Remove(Drawable* d) {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), d), l.end());
}
const std::vector<Drawable*>& DrawRegistry::All() {
    return List();
}

}  // namespace engine
