/*
 * Builds trees of game objects from JSON templates, which may nest other templates, and places
 * them in a scene. In Builder, FromResource opens a template file and FromNode turns one JSON
 * object into a game object; they call each other for nested templates. The first fault stops the
 * whole build, and Finish passes it to the caller or the log. A finished tree is in no game scene
 * until Place, used by the Instantiate functions, adopts it under a parent or into the active
 * scene.
 */
#include "engine/resources/Templates.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/JsonNumber.h"
#include "engine/resources/JsonUtil.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Counts template files open at one time, not levels of children: with 32 on the stack, a
// reference to a 33rd is refused.
constexpr size_t kMaxNesting = 32;

// Scene::Adopt with a parent only links the child under it; a tree outside any scene is
// assembled through this one, so nothing in it wakes.
Scene& Workbench() {
    static Scene bench("Templates");
    return bench;
}

std::string LastSegment(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

class Builder {
public:
    std::optional<JsonError> error;

    // Builds the object of one template file. fromFile and fromPointer say where the reference
    // stands; Build passes them empty, and a bad path is then reported under its own name.
    std::unique_ptr<GameObject> FromResource(std::string_view resourcePath, const std::string& fromFile,
                                             const std::string& fromPointer) {
        // A missing or bad reference is the fault of the file that names it.
        auto fail = [&](std::string message) -> std::unique_ptr<GameObject> {
            if (fromFile.empty())
                Fail(std::string(resourcePath), "", std::move(message));
            else
                Fail(fromFile, fromPointer, std::move(message));
            return nullptr;
        };
        std::string quoted = "template \"" + std::string(resourcePath) + "\"";
        if (!Resources::IsSafePath(resourcePath)) return fail(quoted + " is not a path inside the assets folder");
        if (!Resources::Exists(resourcePath, ResourceKind::Template)) {
            return fail(quoted + " not found under " + Resources::Root().string());
        }
        std::string file = Resources::DisplayName(resourcePath, ResourceKind::Template);
        // Files are compared by their name under the assets folder, so "A" and "A.json" count as
        // the same. If A.json nests B.json and B.json nests A.json, the message reads "template
        // cycle: A.json -> B.json -> A.json".
        if (std::find(stack_.begin(), stack_.end(), file) != stack_.end()) {
            std::string chain;
            for (const auto& f : stack_) chain += f + " -> ";
            return fail("template cycle: " + chain + file);
        }
        if (stack_.size() >= kMaxNesting) return fail(quoted + " is nested too deeply");
        JsonError loadError;
        std::shared_ptr<const Json> doc = Resources::LoadJsonShared(resourcePath, ResourceKind::Template, &loadError);
        if (!doc) {
            Fail(std::move(loadError));
            return nullptr;
        }
        stack_.push_back(file);
        // The shared_ptr in doc keeps the nodes alive during the walk, whatever happens to the
        // cache. The file leaves the stack afterwards, so two siblings may use the same template
        // without counting as a cycle.
        auto object = FromNode(*doc, file, "", LastSegment(resourcePath));
        stack_.pop_back();
        return object;
    }

    // Builds one object from its JSON node, or answers null with the fault recorded. defaultName
    // serves only a node without "template"; a nested template keeps the name from its own file
    // unless this node has a "name".
    std::unique_ptr<GameObject> FromNode(const Json& node, const std::string& file, const std::string& pointer,
                                         const std::string& defaultName) {
        if (!node.is_object()) {
            Fail(file, pointer, std::string("expected object, got ") + node.type_name());
            return nullptr;
        }
        std::unique_ptr<GameObject> object;
        if (auto it = node.find("template"); it != node.end()) {
            std::string at = JsonPointerAppend(pointer, "template");
            if (!it->is_string()) {
                Fail(file, at, std::string("expected template path, got ") + it->type_name());
                return nullptr;
            }
            object = FromResource(it->get_ref<const std::string&>(), file, at);
        } else {
            object = std::make_unique<GameObject>(defaultName);
        }
        // The order counts. A nested template is complete by now; this node's properties overwrite
        // its values, and the node's components and children are added to what it brought.
        // Configure therefore runs with this node's name and transform set, but before its
        // children exist.
        if (!object || !ApplyProperties(*object, node, file, pointer) || !AddComponents(*object, node, file, pointer) ||
            !AddChildren(*object, node, file, pointer))
            return nullptr;
        return object;
    }

    bool Fail(std::string file, std::string pointer, std::string message) {
        return Fail(JsonError{std::move(file), std::move(pointer), std::move(message)});
    }
    // Keeps the first fault and drops later ones. It answers false so that a bool step can record
    // a fault and return in one statement.
    bool Fail(JsonError e) {
        if (!error) error = std::move(e);
        return false;
    }

private:
    // The object's own members; a nested template's values are overridden by those given here.
    bool ApplyProperties(GameObject& g, const Json& node, const std::string& file, const std::string& pointer) {
        Transform& t = g.transform();
        // Members are applied in the order they were written. A key with no branch is passed over,
        // which is how "template", "components" and "children" get through to the code that reads
        // them.
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = it.value();
            try {
                if (key == "name") {
                    g.SetName(v.get<std::string>());
                } else if (key == "tag") {
                    g.SetTag(v.get<std::string>());
                } else if (key == "layer") {
                    g.SetLayer(ReadLayer(v, file, JsonPointerAppend(pointer, key)));
                } else if (key == "active") {
                    g.SetActive(v.get<bool>());
                } else if (key == "position") {
                    t.SetLocalPosition(ReadVector2(v));
                } else if (key == "z") {
                    t.SetLocalZ(ReadJsonNumber<float>(v));
                } else if (key == "rotation") {
                    t.SetLocalRotation(ReadJsonNumber<float>(v));
                } else if (key == "scale") {
                    t.SetLocalScale(v.is_number() ? Vector2{ReadJsonNumber<float>(v), ReadJsonNumber<float>(v)}
                                                  : ReadVector2(v));
                } else if (key == "flip") {
                    t.SetLocalFlip(v.get<bool>());
                }
            } catch (const JsonFault& f) {
                // Caught ahead of std::exception, its base class, because it already carries the
                // file and pointer handed to ReadLayer.
                return Fail(f.error());
            } catch (const std::exception& e) {
                return Fail(JsonErrorFromException(file, JsonPointerAppend(pointer, key), e));
            }
        }
        return true;
    }

    bool AddComponents(GameObject& g, const Json& node, const std::string& file, const std::string& pointer) {
        auto it = node.find("components");
        if (it == node.end() || it->is_null()) return true;
        std::string listAt = JsonPointerAppend(pointer, "components");
        if (!it->is_array()) return Fail(file, listAt, std::string("expected array, got ") + it->type_name());
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& entry = (*it)[i];
            std::string at = JsonPointerAppend(listAt, i);
            if (!entry.is_object()) return Fail(file, at, std::string("expected object, got ") + entry.type_name());
            auto type = entry.find("type");
            if (type == entry.end() || !type->is_string()) {
                return Fail(file, JsonPointerAppend(at, "type"), "a component needs a \"type\" name");
            }
            const std::string& typeName = type->get_ref<const std::string&>();
            std::unique_ptr<Component> made = ComponentRegistry::Create(typeName);
            if (!made) return Fail(file, JsonPointerAppend(at, "type"), "unknown component type \"" + typeName + "\"");
            // Attached first, so Configure may look at its object and the components before it.
            Component* component = g.AttachComponent(std::move(made));
            try {
                if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
                    component->SetEnabled(enabled->get<bool>());
                }
                component->Configure(entry);
            } catch (const JsonFault& f) {
                // A component's reader knows the field, the loader the file and the component.
                JsonError e = f.error();
                // An empty file means that the reader knew only the place inside its own entry:
                // "/mask/1" in the first component becomes "/components/0/mask/1". A fault that
                // names its file is taken as complete.
                if (e.file.empty()) {
                    e.file = file;
                    e.pointer = at + e.pointer;
                }
                return Fail(std::move(e));
            } catch (const std::exception& e) {
                return Fail(JsonErrorFromException(file, at, e));
            } catch (...) {
                return Fail(file, at, typeName + " could not read its fields");
            }
        }
        return true;
    }

    bool AddChildren(GameObject& g, const Json& node, const std::string& file, const std::string& pointer) {
        auto it = node.find("children");
        if (it == node.end() || it->is_null()) return true;
        std::string listAt = JsonPointerAppend(pointer, "children");
        if (!it->is_array()) return Fail(file, listAt, std::string("expected array, got ") + it->type_name());
        for (size_t i = 0; i < it->size(); ++i) {
            auto child = FromNode((*it)[i], file, JsonPointerAppend(listAt, i), "GameObject");
            // One bad child fails its parent too, up to the root, so a caller does not receive a
            // partial tree. A child is linked only once it is complete.
            if (!child) return false;
            Workbench().Adopt(std::move(child), &g);
        }
        return true;
    }

    std::vector<std::string> stack_;  // files being built, outermost first
};

// Turns the outcome of a build into the caller's result. Success leaves the caller's error
// untouched, so test the returned pointer and not the error. The "?" entry serves a null result
// for which no fault was recorded.
std::unique_ptr<GameObject> Finish(Builder& builder, std::unique_ptr<GameObject> built, JsonError* error) {
    if (built) return built;
    JsonError e = builder.error.value_or(JsonError{"?", "", "template could not be built"});
    if (error != nullptr)
        *error = std::move(e);
    else
        Log::Error(FormatJsonError(e));
    return nullptr;
}

GameObject* Place(std::unique_ptr<GameObject> root, GameObject* parent, std::optional<Vector2> position) {
    if (!root) return nullptr;
    // The given position is in world space, so under a parent it is converted before it is stored
    // as the local one. Without it the template's own position stays. It is set before Adopt, so
    // the object enters the scene already in place.
    if (position) {
        root->transform().SetLocalPosition(parent != nullptr ? parent->transform().InverseTransformPoint(*position)
                                                             : *position);
    }
    Scene* scene = parent != nullptr ? parent->scene() : &SceneManager::ActiveScene();
    if (scene == nullptr) scene = &Workbench();  // under a parent that is itself outside a scene
    return scene->Adopt(std::move(root), parent);
}

// A null parent is usable and means a root object. The Instantiate functions ask this before they
// build, so a destroyed parent costs no build and runs no Configure.
bool ParentUsable(GameObject* parent, std::string_view what) {
    if (parent == nullptr || (parent->IsAlive() && !parent->IsDestroying())) return true;
    Log::Error("Templates: cannot instantiate " + std::string(what) + ": its parent is destroyed");
    return false;
}
}  // namespace

std::unique_ptr<GameObject> Templates::Build(std::string_view resourcePath, JsonError* error) {
    Builder builder;
    return Finish(builder, builder.FromResource(resourcePath, "", ""), error);
}

// sourceName need not be a file: it labels the faults, and its last segment is the default name
// ("Gun/gun_uzi" gives "gun_uzi"). It is not put on the stack of open files.
std::unique_ptr<GameObject> Templates::BuildFromJson(const Json& json, std::string_view sourceName, JsonError* error) {
    Builder builder;
    std::string file(sourceName);
    const Json root = json;  // a root of its own, so the library's paths start at it
    return Finish(builder, builder.FromNode(root, file, "", LastSegment(sourceName)), error);
}

GameObject* Templates::Instantiate(std::string_view resourcePath, GameObject* parent, std::optional<Vector2> position) {
    if (!ParentUsable(parent, resourcePath)) return nullptr;
    // Build gets no error slot here, so Finish logs a fault, and Place passes the null on.
    return Place(Build(resourcePath), parent, position);
}

GameObject* Templates::InstantiateFromJson(const Json& json, std::string_view sourceName, GameObject* parent,
                                           std::optional<Vector2> position) {
    if (!ParentUsable(parent, sourceName)) return nullptr;
    return Place(BuildFromJson(json, sourceName), parent, position);
}

// Built objects are not cached, only the documents they are made from, so this empties the lookups
// of every resource kind.
void Templates::ClearCache() {
    Resources::ClearCache();
}

}  // namespace engine
