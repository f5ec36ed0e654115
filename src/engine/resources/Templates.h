#pragma once
// Templates (prefabs): authored JSON object trees turned into game objects. The format is
// described in docs/content.md ("Templates"). A tree is built outside any scene, so nothing
// wakes while it is assembled; it is then adopted whole, parents and components waking in
// order. Any fault (unknown component type, bad field, unknown layer, missing or cyclic nested
// template) drops the whole tree, logs one error naming the file and JSON path, and answers null.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/resources/JsonError.h"

namespace engine {

using Json = nlohmann::ordered_json;

class Templates {
public:
    // Instantiates the template at `resourcePath` under `parent` (or at the root of the active
    // scene). With `position`, the root is placed there in world space; otherwise the template's
    // own position is taken relative to the parent.
    static GameObject* Instantiate(std::string_view resourcePath, GameObject* parent = nullptr,
                                   std::optional<Vector2> position = std::nullopt);
    // The same from JSON in hand; `sourceName` names it in messages.
    static GameObject* InstantiateFromJson(const Json& json, std::string_view sourceName, GameObject* parent = nullptr,
                                           std::optional<Vector2> position = std::nullopt);

    // Builds the tree without adopting it into a scene (pools, tools, the content checker).
    // Null on a fault, which is written to `error` when given and logged otherwise.
    static std::unique_ptr<GameObject> Build(std::string_view resourcePath, JsonError* error = nullptr);
    static std::unique_ptr<GameObject> BuildFromJson(const Json& json, std::string_view sourceName,
                                                     JsonError* error = nullptr);

    // Forgets parsed templates (they are cached per path with the other JSON resources).
    static void ClearCache();
};

}  // namespace engine
