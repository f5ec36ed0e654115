/*
 * Supplies a four-bone skeleton parsed from inline JSON and a Recorder that turns animation
 * callbacks into text lines, so a test can compare a whole playback with one expected list. Listen
 * has to come before the calls whose callbacks are wanted, and whatever is logged before the first
 * Run carries frame 0.
 */
#pragma once
// A small skeleton for the timing tests, and a recorder of every callback with its frame.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"

namespace animtest {

// Tests address the arm as bone 1 and the item as slot 1, so the order of these arrays matters.
// The item slot has no attachment of its own; the gun appears only while "raise" shows it. The
// events of "once" sit at 0, 0.5 and 1, which steps of 0.25 hit exactly.
inline std::shared_ptr<engine::SkeletonData> TestData() {
    static const char* text = R"({
      "bones": [
        {"name": "root"},
        {"name": "arm", "parent": "root", "x": 1, "y": 0, "length": 1},
        {"name": "hand", "parent": "arm", "x": 1},
        {"name": "aim", "parent": "root", "x": 0, "y": 2}
      ],
      "slots": [
        {"name": "body", "bone": "root", "attachment": "torso"},
        {"name": "item", "bone": "hand"}
      ],
      "skins": {
        "default": {"body": {"torso": {"type": "rect", "width": 1, "height": 2, "color": "#808080"}},
                    "item": {"gun": {"type": "rect", "width": 0.5, "height": 0.2}}},
        "red": {"body": {"torso": {"type": "rect", "width": 1, "height": 2, "color": "#ff0000"}}}
      },
      "animations": {
        "once": {"duration": 1, "events": [{"time": 0, "name": "e0"}, {"time": 0.5, "name": "mid", "int": 7,
                 "float": 1.5, "string": "s"}, {"time": 1, "name": "end"}],
                 "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
        "loop": {"duration": 1, "loop": true, "events": [{"time": 0, "name": "e0"}, {"time": 0.5, "name": "mid"}]},
        "raise": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 90}]}},
                  "slots": {"item": {"attachment": [{"time": 0, "name": "gun"}]}}},
        "slide": {"duration": 1, "bones": {"arm": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 2}]}}},
        "short": {"duration": 0.25, "events": [{"time": 0.25, "name": "hit"}]}
      }
    })";
    return engine::SkeletonData::Parse(nlohmann::ordered_json::parse(text), "test_skeleton");
}

// "start:once", "event:once:mid", "complete:once", "end:once", tagged with the frame number.
struct Recorder {
    std::vector<std::string> log;
    int frame = 0;

    // The callbacks keep a pointer to this recorder, so it must stay in place for as long as the
    // state may call them.
    void Listen(engine::AnimationState& state) {
        engine::AnimationStateListener l;
        l.start = [this](engine::TrackEntry& e) { Add("start:" + e.animationName()); };
        l.complete = [this](engine::TrackEntry& e) { Add("complete:" + e.animationName()); };
        l.end = [this](engine::TrackEntry& e) { Add("end:" + e.animationName()); };
        l.event = [this](engine::TrackEntry& e, const engine::EventData& ev) {
            Add("event:" + e.animationName() + ":" + ev.name);
        };
        state.AddListener(std::move(l));
    }
    void Add(const std::string& s) { log.push_back(std::to_string(frame) + " " + s); }
    // Steps the state `n` times by `dt`, numbering frames from 1.
    void Run(engine::AnimationState& state, int n, float dt) {
        for (int i = 0; i < n; ++i) {
            // Counted before the update, so callbacks carry the number of the step that caused
            // them; a later Run continues the count.
            ++frame;
            state.Update(dt);
        }
    }
};

}  // namespace animtest
