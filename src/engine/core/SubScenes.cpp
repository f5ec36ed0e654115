/*
 * Keeps the scenes nested in a holder scene inside a service of that holder. One vector owns them
 * and a second holds the same pointers in the same order for callers to read, so adding and
 * removing must change both together. Removal matches by address.
 */
#include "engine/core/SubScenes.h"

#include <algorithm>

namespace engine {

SubScenes::~SubScenes() {
    // A scene leaves both vectors before it is destroyed, so neither still names it while its
    // teardown runs.
    while (!owned_.empty()) {
        std::unique_ptr<Scene> last = std::move(owned_.back());
        owned_.pop_back();
        list_.pop_back();
        last.reset();  // ~Scene tears its objects and services down
    }
}

Scene& SubScenes::Create(Scene& holder, std::string name) {
    SubScenes& self = holder.Service<SubScenes>();
    self.owned_.push_back(std::make_unique<Scene>(std::move(name)));
    self.list_.push_back(self.owned_.back().get());
    return *self.owned_.back();
}

const std::vector<Scene*>& SubScenes::Of(const Scene& holder) {
    // Static, so the returned reference outlives the call.
    static const std::vector<Scene*> none;
    const SubScenes* self = holder.FindService<SubScenes>();
    return self == nullptr ? none : self->list_;
}

bool SubScenes::Remove(Scene& holder, Scene& sub) {
    SubScenes* self = holder.FindService<SubScenes>();
    if (self == nullptr) return false;
    auto it = std::find_if(self->owned_.begin(), self->owned_.end(), [&](const auto& s) { return s.get() == &sub; });
    if (it == self->owned_.end()) return false;
    std::unique_ptr<Scene> gone = std::move(*it);
    self->owned_.erase(it);
    self->list_.erase(std::find(self->list_.begin(), self->list_.end(), &sub));
    gone.reset();
    return true;
}

}  // namespace engine
