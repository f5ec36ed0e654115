#pragma once
// Small worlds inside a scene: a sub-scene has objects and services of its own (its own physics
// world, its own pools) and lives exactly as long as the scene that holds it. Its objects take
// part in the frame passes like any other; they are never found by the holding scene's finds,
// and the holding scene's services are never theirs. The physics system steps the sub-scenes'
// worlds with the scene's own, and a camera with a viewport draws a sub-scene into a rectangle
// of the screen (engine/render/Camera.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class SubScenes : public SceneService {
public:
    explicit SubScenes(Scene& holder) : holder_(holder) {}
    // Tears the sub-scenes down, newest first (the holder's objects are gone by then).
    ~SubScenes() override;

    // A new empty sub-scene of `holder`.
    static Scene& Create(Scene& holder, std::string name);
    // The sub-scenes of `holder` (none when it never made one); nothing is created.
    static const std::vector<Scene*>& Of(const Scene& holder);
    // Tears one sub-scene down now (not from inside its own objects' passes). False when it is
    // not one of this holder's.
    static bool Remove(Scene& holder, Scene& sub);

    Scene& holder() const { return holder_; }

private:
    Scene& holder_;
    std::vector<std::unique_ptr<Scene>> owned_;
    std::vector<Scene*> list_;
};

}  // namespace engine
