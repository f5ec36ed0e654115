/*
 * Feeds the assets through the game's own loaders and gathers what they report into one list of
 * faults. The engine is set up first, then come the config file, the screens, the skeletons, the
 * templates with the sounds they name, the sounds the program names, and last the stages. Faults
 * arrive in two ways: a loader that hands back an error has it added directly, while code that
 * logs its errors runs under Logged, which listens to the log. Both ways share `faults`, which is
 * how a log line that repeats an earlier fault is left out.
 */
#include "tools/content/ContentLoads.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "bot/StageRunner.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/JsonError.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/UiCanvas.h"
#include "foundation/StaticValue.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/hud/Joystick.h"
#include "gameplay/sound/SoundManager.h"
#include "level/MapData.h"
#include "level/MapLoader.h"
#include "level/MapUtils.h"
#include "level/TiledMap.h"
#include "profile/prefs/ProfileSettings.h"
#include "profile/static/GameData.h"
#include "weapons/BaseGun.h"

namespace game {

namespace {

using engine::Json;
using SV = StaticValue;
constexpr auto kTextFile = engine::ResourceKind::Text;

// Top folders of the assets whose files are no templates.
const std::set<std::string, std::less<>> kNotTemplates = {"Audio",    "JSON", "Map", "Scriptable Object",
                                                          "Skeleton", "UI"};

// The flag outlives the Loads object, so a second run in the same process finds the installs and
// registrations done and skips them.
void SetUpEngine() {
    static bool done = false;
    if (done) return;
    done = true;
    StaticValue::Init();
    engine::PhysicsSystem::Install();
    engine::AnimationSystem::Install();
    engine::TweenSystem::Install();
    engine::PhysicsSystem::RegisterComponents();
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    engine::ui::RegisterUiComponents();
    engine::RegisterAnimComponents();
    StageRunner::RegisterGameComponents();
    Joystick::RegisterKind();
}

// One pass over the content. A check that finds a fault adds it and returns, so a broken file does
// not keep the files after it from being checked.
class Loads {
public:
    // Grows through the whole pass in the order of the checks and is never cleared, because Logged
    // searches the earlier entries. Each entry must hold some text: every log line ends with the
    // empty string, so an empty entry would match them all.
    std::vector<std::string> faults;

    void Run() {
        SetUpEngine();
        Config();
        for (const auto& path : engine::Resources::List("UI", kTextFile)) Screen(path);
        for (const auto& path : engine::Resources::List("Skeleton", kTextFile)) Skeleton(path);
        for (const auto& path : engine::Resources::List("", engine::ResourceKind::Template)) {
            // A path without a slash makes find return npos, so `top` becomes the whole path; the
            // npos test below is what keeps files at the root of the assets out. "Enemies/Tank"
            // gives "Enemies" and is built, "UI/Menu" gives "UI" and is not.
            std::string top = path.substr(0, path.find('/'));
            if (path.find('/') != std::string::npos && !kNotTemplates.contains(top)) Template(path);
        }
        ProgramSounds();
        Stages();
    }

private:
    void Add(const engine::JsonError& e) { faults.push_back(e.ToString()); }

    // Runs `load` with every error the game logs meanwhile taken as a fault, but for a line that
    // repeats a fault already found ("Skeleton not loaded: <the fault>").
    void Logged(const std::function<void()>& load) {
        // The sink is active only while `load` runs. It compares by ending, not by equality,
        // because the log may put words in front of a fault: with "a.json: /x: bad" in the list,
        // "Skeleton not loaded: a.json: /x: bad" is dropped.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Error) return;
            for (const auto& known : faults)
                if (text.ends_with(known)) return;
            faults.emplace_back(text);
        });
        load();
        // The sink above holds `this`, so it has to be replaced before this object goes. The new
        // one drops every line: from here on, a loader called outside Logged is heard only through
        // the error or report it hands back.
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }

    void Config() {
        std::vector<engine::JsonError> found;
        ProfileSettings::Read(engine::Resources::Root() / ProfileSettings::kConfigFile, &found);
        for (auto& e : found) {
            // Replaces whatever file name the error carries, so the fault reads the same wherever
            // the assets folder lies.
            e.file = ProfileSettings::kConfigFile;
            Add(e);
        }
    }

    void Screen(const std::string& path) {
        // The report holds finished lines, not JsonError values, so they go into the list without
        // Add.
        engine::ui::LoadReport report = engine::ui::ScreenLoader::Check(path);
        faults.insert(faults.end(), report.errors.begin(), report.errors.end());
    }

    void Skeleton(const std::string& path) {
        engine::JsonError error;
        auto json = engine::Resources::LoadJsonShared(path, kTextFile, &error);
        // Parse runs only when the file could be read, and both steps write to the same `error`,
        // so a skeleton adds at most one fault here.
        if (!json || !engine::SkeletonData::Parse(*json, engine::Resources::DisplayName(path, kTextFile), &error))
            Add(error);
    }

    void Template(const std::string& path) {
        constexpr auto kTemplate = engine::ResourceKind::Template;
        engine::JsonError error;
        Logged([&] {
            if (!engine::Templates::Build(path, &error)) Add(error);
        });
        // Building the template does not show which members name a sound, so the document is
        // walked as plain JSON too. This happens even when the build failed; if the document
        // cannot be read, there is nothing to walk.
        if (auto doc = engine::Resources::LoadJsonShared(path, kTemplate, &error))
            TemplateSounds(*doc, engine::Resources::DisplayName(path, kTemplate), "");
    }

    // The clips a template names: members "sound..." holding a clip name or a list of them.
    void TemplateSounds(const Json& j, const std::string& file, const std::string& pointer) {
        if (j.is_array()) {
            for (size_t i = 0; i < j.size(); ++i) TemplateSounds(j[i], file, engine::JsonPointerAppend(pointer, i));
            return;
        }
        if (!j.is_object()) return;
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string at = engine::JsonPointerAppend(pointer, it.key());
            // Tests for the start of the name: "sound", "sounds" and "soundHit" match, "hitSound"
            // does not. Entries of a list that are not strings are passed over.
            if (it.key().rfind("sound", 0) == 0) {
                if (it->is_string()) Sound(it->get<std::string>(), file, at);
                if (it->is_array())
                    for (size_t i = 0; i < it->size(); ++i)
                        if ((*it)[i].is_string())
                            Sound((*it)[i].get<std::string>(), file, engine::JsonPointerAppend(at, i));
            }
            // Goes down into every member, the "sound..." ones included, since an object there can
            // hold more of them. Names checked above are not checked twice, because a bare string
            // ends the recursion at once. In {"gun": {"soundShots": ["a", "b"]}} a missing "b" is
            // reported at /gun/soundShots/1.
            TemplateSounds(*it, file, at);
        }
    }

    void Sound(const std::string& clip, const std::string& file, const std::string& pointer) {
        // An empty name passes as no sound at all.
        if (clip.empty() || SoundManager::HasClip(clip)) return;
        Add({file, pointer, "no sound \"" + clip + "\" (" + SoundManager::kAudioFolder + clip + ".ogg or .wav)"});
    }

    // The clips the program plays by name.
    void ProgramSounds() {
        // Kept by hand: a clip the program starts to play is checked here only once its constant
        // is in this list.
        const char* clips[] = {SV::SOUND_MUSIC_MENU,          SV::SOUND_MUSIC_MAP_1,
                               SV::SOUND_MUSIC_MAP_2,         SV::SOUND_MUSIC_MAP_3,
                               SV::SOUND_MUSIC_SURVIVAL,      SV::SOUND_MUSIC_BOSS,
                               SV::SOUND_MUSIC_WIN,           SV::SOUND_MUSIC_LOSE,
                               SV::SOUND_SFX_CARTOUCHE,       SV::SOUND_SFX_EXPLOSIVE,
                               SV::SOUND_SFX_THROW_GRENADE,   SV::SOUND_SFX_MILITARY_ALARM,
                               SV::SOUND_SFX_WARNING,         SV::SOUND_SFX_DOOR_OPEN,
                               SV::SOUND_SFX_DOOR_CLOSE,      SV::SOUND_SFX_TRIGGER_WATER,
                               SV::SOUND_SFX_PLANE_MOVE,      SV::SOUND_SFX_VOICE_VICTORY,
                               SV::SOUND_SFX_VOICE_GAME_OVER, SV::SOUND_SFX_TEXT_TYPING,
                               SV::SOUND_SFX_GET_REWARD,      SV::SOUND_SFX_PURCHASE_SUCCESS,
                               SV::SOUND_SFX_SHOW_DIALOG,     SV::SOUND_SFX_UPGRADE_SUCCESS,
                               SV::SOUND_SFX_SHOW_DAILY_GIFT, SV::SOUND_SFX_EQUIP_WEAPON,
                               SV::SOUND_SFX_START_MISSION,   SV::SOUND_SFX_ONE_STAR,
                               SV::SOUND_SFX_TWO_STAR,        SV::SOUND_SFX_THREE_STAR,
                               SV::SOUND_SFX_CRITICAL_HIT,    SoundManager::kClickClip,
                               BaseGun::SOUND_CARTOUCHE};
        for (const char* clip : clips)
            if (!SoundManager::HasClip(clip))
                Add({SoundManager::kAudioFolder + std::string(clip), "",
                     "the program plays this sound: no .ogg or .wav file"});
    }

    // Every map file (a stage of the table without one is not played: the program falls back to
    // the first stage): the map as the loader plans it, the enemy data as the stage reads it,
    // then the stage built as a run builds it. A survival arena is planned.
    void Stages() {
        for (const auto& map : engine::Resources::List("Map", kTextFile))
            Stage(std::filesystem::path(map).filename().string());
    }

    // Each step needs the result of the one before, so the first fault ends the check of this
    // stage and later ones show up only once it is mended.
    void Stage(const std::string& stage) {
        std::string mapPath = MapUtils::GetMapPrefab(stage);
        engine::JsonError error;
        auto json = engine::Resources::LoadJsonShared(mapPath, kTextFile, &error);
        if (!json) return Add(error);
        std::string file = engine::Resources::DisplayName(mapPath, kTextFile);
        auto tiled = ParseTiledMap(*json, file, error);
        if (!tiled) return Add(error);
        std::string planError;
        auto plan = MapLoader::Plan(*tiled, file, stage, planError);
        if (!plan) {
            // The plan's error is already a full line, so it is not passed through Add.
            faults.push_back(planError);
            return;
        }
        // A survival arena has no spawn data: its plan holds every check (markers, a location for
        // every kind, locations inside the camera's margins).
        if (plan->isSurvivalArena) return;
        std::string dataPath = std::string(SV::PATH_JSON_MAP_ENEMY_DATA) + stage;
        auto dataJson = engine::Resources::LoadJsonShared(dataPath, kTextFile, &error);
        if (!dataJson) return Add(error);
        // Only the success of the parse counts here; its result is dropped.
        if (!ParseMapData(*dataJson, engine::Resources::DisplayName(dataPath, kTextFile), error)) return Add(error);
        // The objects the map places, its enemies and their kinds are checked as they are made.
        Logged([&] {
            // Emptied before each build, so a stage does not start from map data cached for an
            // earlier one.
            MapUtils::ClearMapDataCache();
            SmokeResult run = RunGamePlaySmoke(stage, 1);
            // Added besides whatever was logged, so a failed build leaves a fault even when it
            // logged no error.
            if (!run.ok) faults.push_back(file + ": stage " + stage + " could not be built");
        });
    }
};

}  // namespace

std::vector<std::string> ContentLoads::Run() {
    Loads loads;
    loads.Run();
    // The stages' scenes go while the systems they use are still there.
    engine::Runtime::Reset();
    return loads.faults;
}

}  // namespace game
