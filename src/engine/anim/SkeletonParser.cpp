// Reads a skeleton's clip table (format in docs/anim.md). Every fault names the file and the
// JSON pointer of the value.
#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonError.h"
#include "engine/resources/JsonNumber.h"
#include "engine/resources/JsonUtil.h"

namespace engine {
namespace {

// Thrown by the readers below and turned into a JsonError in Parse. It does not derive from
// std::exception, so it needs its own handler there, and the handler in ColorOf does not intercept
// it.
struct Fault {
    std::string pointer;
    std::string message;
};

std::string At(const std::string& p, std::string_view key) {
    return JsonPointerAppend(p, key);
}
std::string At(const std::string& p, size_t i) {
    return JsonPointerAppend(p, i);
}

// A missing key and an explicit null both give the fallback. A value of another type, or one that
// JsonNumberFault rejects as a float, is a fault rather than a silent default.
float Num(const Json& o, const char* key, float fallback, const std::string& p) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw Fault{At(p, key), "expected a number"};
    if (std::string fault = JsonNumberFault<float>(*it); !fault.empty()) throw Fault{At(p, key), fault};
    return JsonNumberValue<float>(*it);
}

// An optional text that is absent or null comes back empty, so callers test for empty to mean "not
// given". With `required` set, absence is a fault that points at the key that should be there.
std::string Text(const Json& o, const char* key, const std::string& p, bool required) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) {
        if (required) throw Fault{At(p, key), "missing"};
        return {};
    }
    if (!it->is_string()) throw Fault{At(p, key), "expected a text"};
    return it->get<std::string>();
}

// Hands back its own argument, so the check can wrap a value where it is used. The result refers
// into the caller's JSON and lives only as long as that does.
const Json& Obj(const Json& j, const std::string& p) {
    if (!j.is_object()) throw Fault{p, "expected an object"};
    return j;
}

const Json& Arr(const Json& j, const std::string& p) {
    if (!j.is_array()) throw Fault{p, "expected a list"};
    return j;
}

// Any exception from ReadColor becomes a Fault here, because the general handler in Parse has no
// pointer to report and the place of the bad colour would be lost.
Color ColorOf(const Json& o, const char* key, Color fallback, const std::string& p) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    try {
        return ReadColor(*it);
    } catch (const std::exception&) {
        throw Fault{At(p, key), "expected a colour ([r, g, b(, a)] or \"#rrggbb(aa)\")"};
    }
}

// Takes either [x, y] or an object. In the object form a missing coordinate is 0, so {"x": 3}
// reads as (3, 0); a list of any other length than two is a fault at the point itself.
Vector2 PointOf(const Json& j, const std::string& p) {
    auto fits = [](const Json& v) { return JsonNumberFault<float>(v).empty(); };
    if (j.is_array() && j.size() == 2 && fits(j[0]) && fits(j[1]))
        return {JsonNumberValue<float>(j[0]), JsonNumberValue<float>(j[1])};
    if (j.is_object()) return {Num(j, "x", 0, p), Num(j, "y", 0, p)};
    throw Fault{p, "expected a point [x, y]"};
}

// Fills one SkeletonData in a single pass and throws a Fault at the first error, leaving the data
// half filled. It expects data with no bones, slots or skins yet, since indices are taken from
// list positions and the default skin must be the first.
class Parser {
public:
    explicit Parser(SkeletonData& d) : d_(d) {}

    // The order of the sections matters: slots look up bones, skins look up slots, and animations
    // look up both. Names resolve to indices at once, so a section read too early would reject
    // valid names. Attachment names are checked at the end, when all skins are known.
    void Run(const Json& root) {
        Obj(root, "");
        if (auto it = root.find("bones"); it != root.end()) Bones(Arr(*it, "/bones"));
        if (d_.bones.empty()) throw Fault{"/bones", "a skeleton needs at least one bone"};
        if (auto it = root.find("slots"); it != root.end()) Slots(Arr(*it, "/slots"));
        // The default skin is added even when the JSON has none, and before all others, because
        // Skins() reaches it through front().
        d_.skins.push_back(Skin{"default", {}});
        if (auto it = root.find("skins"); it != root.end()) Skins(Obj(*it, "/skins"));
        if (auto it = root.find("animations"); it != root.end()) Animations(Obj(*it, "/animations"));
        CheckSlotAttachments();
    }

private:
    void Bones(const Json& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::string p = At("/bones", i);
            const Json& b = Obj(list[i], p);
            BoneData bone;
            // The index equals the position in d_.bones, as each pass either appends one bone or
            // throws.
            bone.index = static_cast<int>(i);
            bone.name = Text(b, "name", p, true);
            if (d_.FindBone(bone.name) >= 0) throw Fault{At(p, "name"), "bone \"" + bone.name + "\" is named twice"};
            std::string parent = Text(b, "parent", p, false);
            if (!parent.empty()) {
                // Only bones already appended can be found, so a parent's index is below its
                // child's and neither a cycle nor a bone that is its own parent can get in. Bones
                // can therefore be worked through in list order with the parent done first.
                bone.parent = d_.FindBone(parent);
                if (bone.parent < 0)
                    throw Fault{At(p, "parent"), "unknown bone \"" + parent + "\" (parents come first)"};
            } else if (i > 0) {
                // This leaves exactly one root, bone 0. An empty parent text counts as no parent
                // and is rejected here for later bones too.
                throw Fault{At(p, "parent"), "only the first bone may be without a parent"};
            }
            bone.x = Num(b, "x", 0, p);
            bone.y = Num(b, "y", 0, p);
            bone.rotation = Num(b, "rotation", 0, p);
            // Scale falls back to 1 and the other values to 0, so a bone with only a name and
            // parent sits on its parent unchanged.
            bone.scaleX = Num(b, "scaleX", 1, p);
            bone.scaleY = Num(b, "scaleY", 1, p);
            bone.length = Num(b, "length", 0, p);
            d_.bones.push_back(bone);
        }
    }

    // For names that must exist: the caller passes the pointer of the place that used the name, so
    // the fault shows the reference and not the bone list.
    int BoneNamed(const std::string& name, const std::string& p) {
        int i = d_.FindBone(name);
        if (i < 0) throw Fault{p, "unknown bone \"" + name + "\""};
        return i;
    }
    int SlotNamed(const std::string& name, const std::string& p) {
        int i = d_.FindSlot(name);
        if (i < 0) throw Fault{p, "unknown slot \"" + name + "\""};
        return i;
    }

    void Slots(const Json& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::string p = At("/slots", i);
            const Json& s = Obj(list[i], p);
            SlotData slot;
            slot.index = static_cast<int>(i);
            slot.name = Text(s, "name", p, true);
            if (d_.FindSlot(slot.name) >= 0) throw Fault{At(p, "name"), "slot \"" + slot.name + "\" is named twice"};
            slot.bone = BoneNamed(Text(s, "bone", p, true), At(p, "bone"));
            // The name is only stored here, since the skins are not read yet;
            // CheckSlotAttachments() tests it later.
            slot.attachment = Text(s, "attachment", p, false);
            slot.color = ColorOf(s, "color", Color::White(), p);
            d_.slots.push_back(slot);
        }
    }

    // Every field is read whatever the shape is, so a bad radius on a rectangle is still a fault.
    // Only the number of points depends on the type.
    Attachment ReadAttachment(const std::string& name, const Json& a, const std::string& p) {
        Obj(a, p);
        Attachment out;
        out.name = name;
        std::string type = Text(a, "type", p, false);
        if (type.empty() || type == "rect")
            out.type = ShapeType::Rect;
        else if (type == "circle")
            out.type = ShapeType::Circle;
        else if (type == "polygon")
            out.type = ShapeType::Polygon;
        else if (type == "line")
            out.type = ShapeType::Line;
        else
            throw Fault{At(p, "type"), "unknown shape \"" + type + "\" (rect, circle, polygon, line)"};
        out.offset = {Num(a, "x", 0, p), Num(a, "y", 0, p)};
        out.rotation = Num(a, "rotation", 0, p);
        out.width = Num(a, "width", 0, p);
        out.height = Num(a, "height", 0, p);
        out.radius = Num(a, "radius", 0, p);
        // The fallback is the value a new Attachment already holds, so the default line width is
        // set in one place, the struct.
        out.lineWidth = Num(a, "lineWidth", out.lineWidth, p);
        out.color = ColorOf(a, "color", Color::White(), p);
        out.image = Text(a, "image", p, false);
        if (auto it = a.find("points"); it != a.end()) {
            const Json& pts = Arr(*it, At(p, "points"));
            for (size_t i = 0; i < pts.size(); ++i) out.points.push_back(PointOf(pts[i], At(At(p, "points"), i)));
        }
        // A rectangle or circle needs 0 points and can never fail this test, so `type` is not
        // empty when the message uses it. A polygon with two points fails, as 2 < 3.
        size_t need = out.type == ShapeType::Polygon ? 3 : out.type == ShapeType::Line ? 2 : 0;
        if (out.points.size() < need)
            throw Fault{At(p, "points"), "a " + type + " needs at least " + std::to_string(need) + " points"};
        return out;
    }

    void Skins(const Json& skins) {
        for (auto it = skins.begin(); it != skins.end(); ++it) {
            std::string p = At("/skins", it.key());
            // Fetched anew for each skin, because push_back may move the vector's elements and
            // leave an older pointer dangling.
            Skin* skin = nullptr;
            if (it.key() == "default") {
                skin = &d_.skins.front();
            } else {
                d_.skins.push_back(Skin{it.key(), {}});
                skin = &d_.skins.back();
            }
            const Json& slots = Obj(it.value(), p);
            for (auto s = slots.begin(); s != slots.end(); ++s) {
                std::string sp = At(p, s.key());
                // Attachments are keyed by slot index and name, so two slots may each have one of
                // the same name without clashing.
                int slot = SlotNamed(s.key(), sp);
                const Json& atts = Obj(s.value(), sp);
                for (auto a = atts.begin(); a != atts.end(); ++a)
                    skin->attachments[{slot, a.key()}] = ReadAttachment(a.key(), a.value(), At(sp, a.key()));
            }
        }
    }

    // Shared by all timelines: it reads the time itself and leaves the other fields to `read`.
    // `last` is only ever raised, so passing the same variable to several calls collects the
    // latest time among them.
    template <class Key, class Fn>
    std::vector<Key> Keys(const Json& list, const std::string& p, float& last, Fn&& read) {
        Arr(list, p);
        std::vector<Key> keys;
        for (size_t i = 0; i < list.size(); ++i) {
            std::string kp = At(p, i);
            const Json& k = Obj(list[i], kp);
            Key key;
            key.time = Num(k, "time", 0, kp);
            if (key.time < 0) throw Fault{At(kp, "time"), "a time is never negative"};
            read(k, kp, key);
            last = std::max(last, key.time);
            keys.push_back(key);
        }
        // Keys may be listed in any order. The stable sort keeps keys with equal times as they
        // were listed, which decides the order of events that share a time.
        std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
        return keys;
    }

    void ReadAnimation(Animation& anim, const Json& a, const std::string& p) {
        // Gathers the latest key time over bones, slots and events, so all three must be read
        // before the duration is settled.
        float last = 0;
        if (auto it = a.find("bones"); it != a.end()) {
            const Json& bones = Obj(*it, At(p, "bones"));
            for (auto b = bones.begin(); b != bones.end(); ++b) {
                std::string bp = At(At(p, "bones"), b.key());
                int bone = BoneNamed(b.key(), bp);
                const Json& tls = Obj(b.value(), bp);
                for (auto t = tls.begin(); t != tls.end(); ++t) {
                    std::string tp = At(bp, t.key());
                    BoneTimeline tl;
                    tl.bone = bone;
                    if (t.key() == "rotate")
                        tl.property = BoneProperty::Rotate;
                    else if (t.key() == "translate")
                        tl.property = BoneProperty::Translate;
                    else if (t.key() == "scale")
                        tl.property = BoneProperty::Scale;
                    else
                        throw Fault{tp, "unknown bone timeline (rotate, translate, scale)"};
                    // A component left out of a key must change nothing: 1 for scale, 0 for
                    // translation. A scale key with only x = 2 gives (2, 1).
                    float def = tl.property == BoneProperty::Scale ? 1.0f : 0.0f;
                    tl.keys =
                        Keys<BoneKey>(t.value(), tp, last, [&](const Json& k, const std::string& kp, BoneKey& key) {
                            if (tl.property == BoneProperty::Rotate) {
                                // A rotation uses x alone, to hold its angle; y keeps its initial
                                // value.
                                key.x = Num(k, "angle", 0, kp);
                            } else {
                                key.x = Num(k, "x", def, kp);
                                key.y = Num(k, "y", def, kp);
                            }
                        });
                    anim.bones.push_back(std::move(tl));
                }
            }
        }
        if (auto it = a.find("slots"); it != a.end()) {
            const Json& slots = Obj(*it, At(p, "slots"));
            for (auto s = slots.begin(); s != slots.end(); ++s) {
                std::string sp = At(At(p, "slots"), s.key());
                // One timeline per slot holds both its colour and attachment keys, whereas each
                // bone property gets a timeline of its own. The slot is set before any key is
                // read, because the attachment reader below records it.
                SlotTimeline tl;
                tl.slot = SlotNamed(s.key(), sp);
                const Json& tls = Obj(s.value(), sp);
                for (auto t = tls.begin(); t != tls.end(); ++t) {
                    std::string tp = At(sp, t.key());
                    if (t.key() == "color") {
                        tl.colors = Keys<ColorKey>(t.value(), tp, last,
                                                   [&](const Json& k, const std::string& kp, ColorKey& key) {
                                                       key.color = ColorOf(k, "color", Color::White(), kp);
                                                   });
                    } else if (t.key() == "attachment") {
                        tl.attachments = Keys<AttachmentKey>(
                            t.value(), tp, last, [&](const Json& k, const std::string& kp, AttachmentKey& key) {
                                key.name = Text(k, "name", kp, false);
                                // A key without a name hides the slot's attachment. "visible" can
                                // hide a named one but cannot show an unnamed one.
                                key.visible = !key.name.empty();
                                if (auto v = k.find("visible"); v != k.end()) {
                                    if (!v->is_boolean()) throw Fault{At(kp, "visible"), "expected true or false"};
                                    key.visible = v->get<bool>() && !key.name.empty();
                                }
                                // Only keys that show something are noted for the final check, so
                                // a hidden key may carry a name that no skin has.
                                if (key.visible) attachmentRefs_.push_back({tl.slot, key.name, At(kp, "name")});
                            });
                    } else {
                        throw Fault{tp, "unknown slot timeline (color, attachment)"};
                    }
                }
                anim.slots.push_back(std::move(tl));
            }
        }
        if (auto it = a.find("events"); it != a.end()) {
            anim.events =
                Keys<EventData>(*it, At(p, "events"), last, [&](const Json& k, const std::string& kp, EventData& e) {
                    e.name = Text(k, "name", kp, true);
                    e.intValue = static_cast<int>(Num(k, "int", 0, kp));
                    e.floatValue = Num(k, "float", 0, kp);
                    e.stringValue = Text(k, "string", kp, false);
                });
        }
        auto dur = a.find("duration");
        // Without "duration" the animation ends at its latest key: keys at 0.5 and 1.2 give 1.2. A
        // given duration may be shorter than the bone and slot keys.
        anim.duration = dur == a.end() ? last : Num(a, "duration", 0, p);
        if (anim.duration < 0) throw Fault{At(p, "duration"), "a duration is never negative"};
        // Can only fail for a given duration, since the default already covers the latest event.
        // An event exactly at the end is allowed.
        for (size_t i = 0; i < anim.events.size(); ++i)
            if (anim.events[i].time > anim.duration)
                throw Fault{At(At(p, "events"), i),
                            "event \"" + anim.events[i].name + "\" lies after the end of the animation"};
        if (auto l = a.find("loop"); l != a.end()) {
            if (!l->is_boolean()) throw Fault{At(p, "loop"), "expected true or false"};
            anim.loop = l->get<bool>();
        }
    }

    void Animations(const Json& anims) {
        for (auto it = anims.begin(); it != anims.end(); ++it) {
            std::string p = At("/animations", it.key());
            Animation anim;
            anim.name = it.key();
            ReadAnimation(anim, Obj(it.value(), p), p);
            d_.animations.push_back(std::move(anim));
        }
    }

    // Every attachment a slot or a key names must exist in some skin.
    void CheckSlotAttachments() {
        // The slots' own attachments join the list behind those from animation keys, so one loop
        // tests both and a bad key is reported first.
        for (const SlotData& s : d_.slots)
            if (!s.attachment.empty())
                attachmentRefs_.push_back({s.index, s.attachment, At(At("/slots", s.index), "attachment")});
        for (const Ref& r : attachmentRefs_) {
            // A match in any one skin is enough; the name need not exist in the default skin or in
            // all of them.
            bool found =
                std::any_of(d_.skins.begin(), d_.skins.end(), [&](const Skin& k) { return k.Find(r.slot, r.name); });
            if (!found)
                throw Fault{r.pointer,
                            "no skin has attachment \"" + r.name + "\" for slot \"" + d_.slots[r.slot].name + "\""};
        }
    }

    // One use of an attachment name, with the pointer of that use, so a fault found after reading
    // can still name its place.
    struct Ref {
        int slot;
        std::string name;
        std::string pointer;
    };
    SkeletonData& d_;
    std::vector<Ref> attachmentRefs_;
};

}  // namespace

// Returns the finished data or null, never a partly filled object. On failure the error goes to
// `fault` if the caller gave one and to the log otherwise, so a caller that passes `fault` must
// report it itself.
std::shared_ptr<SkeletonData> SkeletonData::Parse(const Json& json, std::string source, JsonError* fault) {
    auto data = std::make_shared<SkeletonData>();
    data->path = source;
    JsonError error{source, "", ""};
    try {
        Parser(*data).Run(json);
        return data;
    } catch (const Fault& f) {
        error.pointer = f.pointer;
        error.message = f.message;
    } catch (const std::exception& e) {
        // Catches what the library or other helpers throw; the pointer is empty, as the place is
        // not known here.
        error = JsonErrorFromException(source, "", e);
    }
    if (fault != nullptr)
        *fault = std::move(error);
    else
        Log::Error("Skeleton not loaded: " + FormatJsonError(error));
    return nullptr;
}

}  // namespace engine
