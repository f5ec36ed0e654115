/*
 * Keeps one active and one persistent scene and replaces the active one by running a registered
 * builder on a fresh Scene. LoadScene and LoadSceneAsync only record a request, which EndOfFrame
 * turns into at most one swap per frame, while LoadSceneNow swaps on the spot. All of it shares
 * one process-wide state, whose two scenes exist from first use, so the accessors can return
 * references.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Coroutine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct ManagerState {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    // Empty means no request; a second LoadScene in the same frame overwrites the first.
    std::string pending;
    std::vector<std::shared_ptr<AsyncOperation>> async;
    std::vector<std::function<void(Scene&)>> loaded;
};
ManagerState& M() {
    static ManagerState s;
    return s;
}

// Looks the name up again because its builder may have been unregistered since the request; the
// active scene then stays.
void Swap(const std::string& name) {
    auto& m = M();
    auto it = m.builders.find(name);
    if (it == m.builders.end()) return;
    // The old scene is torn down before the new one is built, and stays the active scene while
    // it is: its objects' OnDestroy still reach its services and what was lent to it. Then it
    // is gone, with everything it owned, before the new scene looks for anything.
    Behaviours::FlushDestroyed();
    m.active->DestroyAll();
    m.active.reset();
    m.active = std::make_unique<Scene>(name);
    // The new scene is already the active one here, so lookups made by the builder reach it.
    it->second(*m.active);
    // Iterates over a copy, so a listener may register another one, which is first called at the
    // next swap.
    auto listeners = m.loaded;
    for (auto& fn : listeners) fn(*m.active);
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    M().builders[name] = std::move(builder);
}
void SceneManager::UnregisterScene(const std::string& name) {
    M().builders.erase(name);
}
bool SceneManager::HasScene(const std::string& name) {
    return M().builders.count(name) > 0;
}
Scene& SceneManager::ActiveScene() {
    return *M().active;
}
Scene& SceneManager::PersistentScene() {
    return *M().persistent;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error(Format("Scene '{0}' couldn't be loaded because it is not registered", {name}));
        return false;
    }
    M().pending = name;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, int loadFrames) {
    if (!HasScene(name)) {
        Log::Error(Format("Scene '{0}' couldn't be loaded because it is not registered", {name}));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    op->framesLeft = loadFrames < 1 ? 1 : loadFrames;
    M().async.push_back(op);
    return op;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error(Format("Scene '{0}' couldn't be loaded because it is not registered", {name}));
        return false;
    }
    Swap(name);
    return true;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    GameObject* root = object->root();
    Scene* from = root->scene();
    if (from == nullptr || from == M().persistent.get()) return;
    auto owned = from->DetachRoot(root);
    if (!owned) return;
    // Hands over ownership directly instead of through Adopt, which would also run its activation
    // step on the object.
    M().persistent->roots_.push_back(std::move(owned));
    GameObject::SetSceneRecursive(root, M().persistent.get());
}

bool SceneManager::IsPersistent(const GameObject* object) {
    return object != nullptr && object->scene() == M().persistent.get();
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> fn) {
    M().loaded.push_back(std::move(fn));
}

void SceneManager::EndOfFrame() {
    auto& m = M();
    // Taking the request out first means one made by a builder or listener during the swap waits
    // for the next frame's end.
    std::string toLoad = std::move(m.pending);
    m.pending.clear();
    for (size_t i = 0; i < m.async.size();) {
        auto op = m.async[i];
        if (op->framesLeft > 0) {
            --op->framesLeft;
            // With 3 frames to load, progress reads 0.3, then 0.45, then 0.9.
            op->progress = 0.9f * (1.0f - static_cast<float>(op->framesLeft) / static_cast<float>(op->framesLeft + 1));
        }
        if (op->framesLeft == 0) op->progress = 0.9f;
        if (op->framesLeft == 0 && op->allowSceneActivation) {
            // A finished async load takes precedence over a LoadScene request, and the last one in
            // the list wins if several finish together.
            toLoad = op->sceneName;
            op->progress = 1.0f;
            op->isDone = true;
            m.async.erase(m.async.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
    // Swaps only after the loop, because a builder or listener may start another async load and so
    // change the list.
    if (!toLoad.empty()) Swap(toLoad);
}

void SceneManager::Shutdown() {
    auto& m = M();
    Behaviours::FlushDestroyed();
    // Each scene is torn down while both still exist, so lookups made from OnDestroy find a
    // scene (the active one first, then the persistent one).
    m.active->DestroyAll();
    m.persistent->DestroyAll();
    m.active->DestroyAll();  // what the persistent objects made in it on their way out
    m.active.reset();
    m.persistent.reset();
    Coroutines::Clear();
    // Fresh empty scenes keep ActiveScene and PersistentScene valid after shutdown. Registered
    // builders are kept, so scenes can be loaded again by name.
    m.active = std::make_unique<Scene>("Untitled");
    m.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    m.pending.clear();
    m.async.clear();
    m.loaded.clear();
}

GameObject* SceneManager::Find(std::string_view pathOrName) {
    if (GameObject* g = M().active->Find(pathOrName)) return g;
    return M().persistent->Find(pathOrName);
}

}  // namespace engine
