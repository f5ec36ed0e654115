#pragma once
// Per-scene pools of one component kind, one last-in-first-out pool per template path. An object
// taken when its pool is empty is made from its template (under `parent`); Store puts it back.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Templates.h"
#include "foundation/KindName.h"
#include "foundation/ObjectPooling.h"

namespace game {

template <class T>
class TemplatePools : public engine::SceneService {
public:
    explicit TemplatePools(engine::Scene&) {}
    static TemplatePools& Current() { return engine::SceneManager::ActiveScene().Service<TemplatePools<T>>(); }

    // Inactive: the caller sets it up and shows it. `key` on T records the template.
    T* Take(std::string_view templatePath, engine::GameObject* parent = nullptr) {
        if (auto it = pools_.find(templatePath); it != pools_.end())
            if (T* t = it->second.New()) return t;
        engine::GameObject* go = engine::Templates::Instantiate(templatePath, parent);
        if (go == nullptr) return nullptr;
        T* t = go->GetComponent<T>();
        if (t == nullptr) {
            engine::Log::Error(std::string(KindName<T>()) + " : template \"" + std::string(templatePath) +
                               "\" has none");
            engine::Destroy(go);
            return nullptr;
        }
        t->poolKey = std::string(templatePath);
        go->SetActive(false);
        return t;
    }

    bool Store(T* t) {
        if (t == nullptr) return false;
        if (t->poolKey.empty()) {
            t->gameObject()->SetActive(false);
            return false;
        }
        auto it = pools_.find(t->poolKey);
        if (it == pools_.end()) it = pools_.emplace(t->poolKey, ObjectPooling<T>()).first;
        if (it->second.Contains(t)) return false;
        return it->second.Store(t);
    }

    int Count(std::string_view templatePath) const {
        auto it = pools_.find(templatePath);
        return it == pools_.end() ? 0 : it->second.Count();
    }

private:
    std::map<std::string, ObjectPooling<T>, std::less<>> pools_;
};

}  // namespace game
