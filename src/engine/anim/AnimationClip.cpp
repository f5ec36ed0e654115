/*
 * Reads animation clips from JSON and computes a curve's value at a given time. Parse checks the
 * structure, sorts keys and events by time and settles the duration; Sample then relies on that
 * order for its binary search. Inside Parse every fault is thrown, and the catch clauses at its
 * end turn it into a JsonError with file and position. Up to four floats carry a value, whatever
 * the property: two for a point or scale, one for a rotation or switch, four for a colour.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonError.h"
#include "engine/resources/JsonNumber.h"
#include "engine/resources/JsonUtil.h"

namespace engine {
namespace {

// Not derived from std::exception, so ReadValue's catch does not swallow it and Parse can tell it
// from exceptions of the JSON library.
struct Fault {
    std::string pointer;
    std::string message;
};

// A missing or null field gives the fallback, but a present field of the wrong type is an error
// and is never silently replaced.
float Num(const Json& o, const char* key, float fallback, const std::string& p) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw Fault{JsonPointerAppend(p, key), "expected a number"};
    if (std::string fault = JsonNumberFault<float>(*it); !fault.empty()) throw Fault{JsonPointerAppend(p, key), fault};
    return JsonNumberValue<float>(*it);
}

// A bad value gets to the throw at the end in two ways: a break out of the switch, or an exception
// from a reader, which is dropped so that the message can say what was expected here.
void ReadValue(ClipProperty prop, const Json& v, const std::string& p, float out[4]) {
    try {
        switch (prop) {
            case ClipProperty::Position:
            case ClipProperty::Scale: {
                Vector2 x = ReadVector2(v);
                out[0] = x.x;
                out[1] = x.y;
                return;
            }
            case ClipProperty::Rotation:
                if (!JsonNumberFault<float>(v).empty()) break;
                out[0] = JsonNumberValue<float>(v);
                return;
            case ClipProperty::Color: {
                Color c = ReadColor(v);
                out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
                return;
            }
            case ClipProperty::Active:
                if (!v.is_boolean()) break;
                out[0] = v.get<bool>() ? 1.0f : 0.0f;
                return;
        }
    } catch (const std::exception&) {
    }
    // Indexed by the property's enum value, so the order has to match ClipProperty, as does the
    // list of names in Parse.
    static const char* kinds[] = {"a point [x, y]", "a number", "a scale [x, y]", "a colour", "true or false"};
    throw Fault{p, std::string("expected ") + kinds[static_cast<int>(prop)]};
}

}  // namespace

// Before the first key the first value holds, after the last key the last one. An empty curve
// leaves out untouched, so the caller must have filled it. With keys 0 at time 0 and 10 at time 2,
// time 0.5 gives t = 0.25 and the value 2.5.
void AnimationClip::Sample(const ClipCurve& c, float time, float out[4]) {
    if (c.keys.empty()) return;
    const ClipKey* a = &c.keys.front();
    const ClipKey* b = a;
    if (time >= c.keys.back().time) {
        a = b = &c.keys.back();
    } else if (time > a->time) {
        // Finds the first key later than time. The tests above place time after the first key and
        // before the last, so the result is neither the beginning nor the end and both neighbours
        // exist.
        auto it =
            std::upper_bound(c.keys.begin(), c.keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
        b = &*it;
        a = &*(it - 1);
    }
    // A switch has no halfway state, so it keeps the earlier key's value until the next key is
    // reached.
    if (c.property == ClipProperty::Active) {
        out[0] = a->v[0];
        return;
    }
    float span = b->time - a->time;
    // The span is zero when a and b are the same key, as happens at either end of the curve; t = 0
    // then avoids a division by zero.
    float t = span > 0 ? (time - a->time) / span : 0;
    for (int i = 0; i < 4; ++i) out[i] = a->v[i] + (b->v[i] - a->v[i]) * t;
}

// All or nothing: any fault discards the whole clip, fills error and returns nullopt. On success
// error is not touched.
std::optional<AnimationClip> AnimationClip::Parse(const Json& j, const std::string& file, const std::string& pointer,
                                                  JsonError& error) {
    AnimationClip clip;
    try {
        if (!j.is_object()) throw Fault{pointer, "expected an object"};
        auto name = j.find("name");
        if (name == j.end() || !name->is_string())
            throw Fault{JsonPointerAppend(pointer, "name"), "a clip needs a name"};
        clip.name = name->get<std::string>();
        clip.loop = j.value("loop", false);
        // Collects the latest time of any key or event as the default duration. Keys up to 0.8 and
        // an event at 1.2 give 1.2; starting at 0 keeps the default from being negative.
        float last = 0;
        if (auto cs = j.find("curves"); cs != j.end()) {
            std::string cp = JsonPointerAppend(pointer, "curves");
            if (!cs->is_array()) throw Fault{cp, "expected a list"};
            for (size_t i = 0; i < cs->size(); ++i) {
                std::string p = JsonPointerAppend(cp, i);
                const Json& c = (*cs)[i];
                if (!c.is_object()) throw Fault{p, "expected an object"};
                ClipCurve curve;
                curve.path = c.value("path", std::string());
                std::string prop = c.value("property", std::string());
                static const char* names[] = {"position", "rotation", "scale", "color", "active"};
                auto at = std::find(std::begin(names), std::end(names), prop);
                if (at == std::end(names))
                    throw Fault{JsonPointerAppend(p, "property"),
                                "unknown property \"" + prop + "\" (position, rotation, scale, color, active)"};
                // The position in the list becomes the enum value: "scale" is found at index 2 and
                // is cast from 2.
                curve.property = static_cast<ClipProperty>(at - std::begin(names));
                auto keys = c.find("keys");
                if (keys == c.end() || !keys->is_array()) throw Fault{JsonPointerAppend(p, "keys"), "expected a list"};
                for (size_t k = 0; k < keys->size(); ++k) {
                    std::string kp = JsonPointerAppend(JsonPointerAppend(p, "keys"), k);
                    const Json& key = (*keys)[k];
                    if (!key.is_object() || !key.contains("value")) throw Fault{kp, "a key needs a time and a value"};
                    ClipKey out;
                    out.time = Num(key, "time", 0, kp);
                    ReadValue(curve.property, key["value"], JsonPointerAppend(kp, "value"), out.v);
                    last = std::max(last, out.time);
                    curve.keys.push_back(out);
                }
                // Keys may be listed in any order, but Sample needs them ascending. Being stable,
                // the sort keeps keys of equal time in file order, which allows a jump: with 5 and
                // then 9 at time 1 and a later key after them, the value runs up to 5 and is 9
                // from time 1.
                std::stable_sort(curve.keys.begin(), curve.keys.end(),
                                 [](auto& a, auto& b) { return a.time < b.time; });
                clip.curves.push_back(std::move(curve));
            }
        }
        if (auto es = j.find("events"); es != j.end()) {
            std::string ep = JsonPointerAppend(pointer, "events");
            if (!es->is_array()) throw Fault{ep, "expected a list"};
            for (size_t i = 0; i < es->size(); ++i) {
                std::string p = JsonPointerAppend(ep, i);
                const Json& e = (*es)[i];
                if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
                    throw Fault{p, "an event needs a name"};
                ClipEvent ev;
                ev.name = e["name"].get<std::string>();
                ev.time = Num(e, "time", 0, p);
                ev.intValue = static_cast<int>(Num(e, "int", 0, p));
                ev.floatValue = Num(e, "float", 0, p);
                ev.stringValue = e.value("string", std::string());
                last = std::max(last, ev.time);
                clip.events.push_back(std::move(ev));
            }
            std::stable_sort(clip.events.begin(), clip.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
        }
        clip.duration = j.contains("duration") ? Num(j, "duration", 0, pointer) : last;
        if (clip.duration < 0) throw Fault{JsonPointerAppend(pointer, "duration"), "a duration is never negative"};
        // Checked only now because the duration may come from a field read after the events. With
        // a duration of 1, an event at 1.2 is refused, while keys beyond the end are accepted.
        for (auto& ev : clip.events)
            if (ev.time > clip.duration)
                throw Fault{JsonPointerAppend(pointer, "events"),
                            "event \"" + ev.name + "\" lies after the end of the clip"};
        return clip;
    } catch (const Fault& f) {
        error = JsonError{file, f.pointer, f.message};
    } catch (const std::exception& e) {
        // A wrong type met by value(), such as a text for "loop", ends here and is reported at the
        // clip's own pointer, not at the field.
        error = JsonErrorFromException(file, pointer, e);
    }
    return std::nullopt;
}

}  // namespace engine
