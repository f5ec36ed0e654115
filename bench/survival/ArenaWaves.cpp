// How many waves the built-in player clears on one arena and seed: one JSON line. The soldier is
// the one a profile folder holds (a copy of it is played, e.g. one that played map 1 with
// `rushfire --headless --bot --stages 8 --profile-dir DIR`), or a fresh profile's at the levels
// given (by default level 5 with the starting rifle at level 4).
//   arena_waves ARENA SEED [WAVES] [PROFILE_DIR | SOLDIER_LEVEL GUN_LEVEL]
// ARENA_TRACE=1 prints a line a second (the soldier, its health, the enemies with theirs),
// ARENA_BLAME=1 the health lost put down to the nearest enemy's kind, ARENA_VERBOSE=1 the log.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "ArenaSetup.h"
#include "bot/ArenaTrial.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "gameplay/GameController.h"
#include "soldier/Devaz.h"
#include "units/BaseUnit.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ARENA SEED [WAVES] [SOLDIER_LEVEL GUN_LEVEL]\n", argv[0]);
        return 2;
    }
    game::ArenaTrialSettings s;
    s.arena = std::atoi(argv[1]);
    s.seed = std::strtoull(argv[2], nullptr, 10);
    s.waves = argc > 3 ? std::atoi(argv[3]) : 30;
    std::string profile;
    if (argc > 4 && std::filesystem::is_directory(argv[4])) {
        profile = argv[4];
    } else {
        s.soldierLevel = argc > 4 ? std::atoi(argv[4]) : 5;
        s.gunLevel = argc > 5 ? std::atoi(argv[5]) : 4;
    }
    // ARENA_TRACE: a line a second of where the soldier is and what is left of the wave.
    if (std::getenv("ARENA_TRACE") != nullptr)
        s.onFrame = [](int64_t frame) {
            if (frame % 60 != 0) return;
            game::GameController* gc = game::GameController::Current();
            auto* u = gc != nullptr ? dynamic_cast<game::BaseUnit*>(gc->Player()) : nullptr;
            if (u == nullptr) return;
            const engine::Vector2 at = u->transform().position();
            std::string foes;
            gc->ForEachUnit([&](game::BaseUnit& e) {
                if (&e == u || e.isDead || !e.gameObject()->activeInHierarchy()) return;
                const engine::Vector2 p = e.transform().position();
                foes += " " + std::to_string(e.id) + "@" + std::to_string(static_cast<int>(p.x)) + "," +
                        std::to_string(static_cast<int>(p.y)) + "(" + std::to_string(static_cast<int>(e.stats.hp)) +
                        ")";
            });
            const auto* d = dynamic_cast<const game::Devaz*>(u);
            std::printf("t=%lld at %.1f,%.1f hp %.0f/%.0f shots %d foes%s\n", static_cast<long long>(frame / 60), at.x,
                        at.y, u->stats.hp, u->stats.maxHp, d != nullptr ? d->shotsFired : -1, foes.c_str());
        };
    // ARENA_BLAME: the soldier's health lost, put down to the nearest enemy at each loss.
    static std::map<int, float> blame;
    static float lastHp = -1;
    if (std::getenv("ARENA_BLAME") != nullptr)
        s.onFrame = [](int64_t) {
            game::GameController* gc = game::GameController::Current();
            auto* u = gc != nullptr ? dynamic_cast<game::BaseUnit*>(gc->Player()) : nullptr;
            if (u == nullptr) return;
            const float hp = u->stats.hp;
            if (lastHp >= 0 && hp < lastHp) {
                int id = -1;
                float best = 1e9f;
                gc->ForEachUnit([&](game::BaseUnit& e) {
                    if (&e == u || e.isDead || !e.gameObject()->activeInHierarchy()) return;
                    const float d = (e.transform().position() - u->transform().position()).Magnitude();
                    if (d < best) {
                        best = d;
                        id = e.id;
                    }
                });
                blame[id] += lastHp - hp;
            }
            lastHp = hp;
        };
    if (!survival_bench::Start(std::getenv("ARENA_VERBOSE") == nullptr, profile)) return 1;
    const game::ArenaTrialResult r = game::ArenaTrial::Run(s);
    std::printf("%s\n", r.ToJsonLine(s).c_str());
    for (auto [id, hp] : blame) std::printf("blame %d %.0f\n", id, hp);
    engine::SceneManager::Shutdown();
    survival_bench::Stop();
    return r.built ? 0 : 1;
}
