#pragma once
// Loads scenes by name. A scene is made by the builder registered under its name. Loading
// replaces the active scene at the end of the frame; persistent objects survive.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

// A scene load in progress: progress climbs to 0.9 and holds there until activation is
// allowed; then the scene is swapped in and isDone turns true (progress 1).
struct AsyncOperation {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    std::string sceneName;
    int framesLeft = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Forgets a builder (tests that need a scene to be missing); the active scene stays.
    static void UnregisterScene(const std::string& name);

    static Scene& ActiveScene();
    static Scene& PersistentScene();

    // Swaps the scene in at the end of the current frame. An unknown name is logged and
    // nothing changes.
    static bool LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, int loadFrames = 3);
    // Swaps at once (start-up and tests; not from inside a frame pass).
    static bool LoadSceneNow(const std::string& name);

    // Moves a root object to the persistent scene, so it survives scene changes.
    static void DontDestroyOnLoad(GameObject* object);
    static bool IsPersistent(const GameObject* object);

    // Called with the scene's name after each swap.
    static void AddSceneLoadedListener(std::function<void(Scene&)> fn);

    // End-of-frame step of the frame loop: advances async loads and performs a pending swap.
    static void EndOfFrame();
    // Destroys every scene and object (tests, shutdown).
    static void Shutdown();

    // Finds an object by name in the active scene, then among the persistent objects.
    static GameObject* Find(std::string_view pathOrName);

    // Interface slots of the running scenes. Provide lends to the active scene; Withdraw takes
    // `impl` back from the active and the persistent scene (only where it is the one lent).
    template <class I>
    static void Provide(I* impl) {
        ActiveScene().Provide<I>(impl);
    }
    template <class I>
    static void Withdraw(const I* impl) {
        ActiveScene().Withdraw<I>(impl);
        PersistentScene().Withdraw<I>(impl);
    }
    // What the active scene was lent for I, else what the persistent scene was, else null.
    template <class I>
    static I* Provided() {
        if (I* i = ActiveScene().Provided<I>()) return i;
        return PersistentScene().Provided<I>();
    }
    // Provided<I>(), else the active scene's own D (made on first use, gone with the scene).
    template <class I, class D = I>
    static I& ProvidedOrDefault() {
        if (I* i = Provided<I>()) return *i;
        return ActiveScene().Service<SceneOwned<D>>();
    }
};

// The accessors of an interface whose implementation a scene is lent: `Current()` answers the
// implementation provided to the running scene (else the persistent scene's), else the active
// scene's own default D; `SetCurrent` provides to the active scene (forgotten when it unloads);
// `ClearCurrent` withdraws, only when `impl` is the one provided. An interface derives from it:
//   class CombatServices : public engine::SceneProvided<CombatServices> { ... };
template <class I, class D = I>
class SceneProvided {
public:
    static I& Current() { return SceneManager::ProvidedOrDefault<I, D>(); }
    static void SetCurrent(I* impl) { SceneManager::Provide<I>(impl); }
    static void ClearCurrent(const I* impl) { SceneManager::Withdraw<I>(impl); }
};

}  // namespace engine
