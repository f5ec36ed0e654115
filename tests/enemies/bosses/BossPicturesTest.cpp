// Pictures of the fights drawn offscreen: a helicopter over the canyon and each boss in its
// arena. Each must show the fight (not an empty sky); with RUSHFIRE_WRITE_DOCS set to a folder
// the pictures are written there (the docs pictures are made this way).
#include <cstdlib>
#include <set>

#include <unistd.h>

#include "enemies/bosses/BossFixture.h"
#include "enemies/bosses/BossMegatank.h"
#include "enemies/bosses/BossMegatron.h"
#include "enemies/vehicles/EnemyHelicopter.h"
#include "enemies/vehicles/VehicleRoster.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "level/MapLoader.h"

namespace enemies_test {
namespace {

class BossPicturesTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        renderer = engine::SdlRenderer::CreateOffscreen(960, 540);
        ASSERT_NE(renderer, nullptr);
        engine::RenderSystem::Install(*renderer);
    }
    void TearDown() override {
        engine::RenderSystem::Uninstall();
        renderer.reset();
        BossTest::TearDown();
    }
    void Camera(Vector2 at, float size) {
        GameObject* g = scene().CreateGameObject("Main Camera");
        g->SetTag("MainCamera");
        g->transform().SetPosition(at);
        g->AddComponent<engine::Camera>()->orthographicSize = size;
        services.edges = CameraEdges{at.x - size * 16 / 9, at.x + size * 16 / 9, at.y - size, at.y + size};
    }
    // The soldier stand-in drawn with the soldier's skeleton.
    TestPlayer* Soldier(Vector2 at) {
        TestPlayer* p = Player(at, 1e9f);
        GameObject* look = scene().CreateGameObject("Skeleton", p->gameObject());
        auto* sk = look->AddComponent<engine::SkeletonAnimation>();
        if (sk->Initialize("Skeleton/devaz_0")) sk->state().SetAnimation(0, "idle", true);
        sk->sortingOrder = 400;
        return p;
    }
    // Distinct colours in a coarse grid of the picture: a drawn fight has many.
    void Shoot(const char* file) {
        engine::Image img;
        const char* dir = std::getenv("RUSHFIRE_WRITE_DOCS");
        // Written to the docs when asked, else to a file of this process (suites may run at once).
        std::string path = dir ? std::string(dir) + "/" + file : "/tmp/" + std::to_string(getpid()) + "-" + file;
        ASSERT_TRUE(engine::SaveScreenshot(*renderer, path));
        ASSERT_TRUE(engine::LoadPng(path, img));
        std::set<uint32_t> colours;
        for (int y = 0; y < img.height; y += 8)
            for (int x = 0; x < img.width; x += 8) {
                const uint8_t* p = &img.rgba[static_cast<size_t>((y * img.width + x) * 4)];
                colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            }
        EXPECT_GE(colours.size(), 8u) << file;
        if (dir == nullptr) std::remove(path.c_str());
    }
    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(BossPicturesTest, AHelicopterFight) {
    ASSERT_NE(MapLoader::Load("Map/1.5"), nullptr);
    Camera({58, 6}, 5);
    TestPlayer* p = Soldier({54, 2});
    auto* h = Spawn<EnemyHelicopter>("Enemy/Vehicles/enemy_helicopter", {66, 8});
    h->SetDestinationMove({61, 7.5f});
    h->SetTarget(p);
    ASSERT_TRUE(StepUntil([&] { return h->missilesFired >= 2; }, 6));
    Frames(12);
    Shoot("helicopter.png");
}

TEST_F(BossPicturesTest, TheTankBoss) {
    ASSERT_NE(MapLoader::Load("Map/1.4"), nullptr);
    Camera({124, 6}, 5);
    TestPlayer* p = Soldier({118, 2});
    auto* b = MakeBoss<BossMegatank>(StaticValue::ID_BOSS_MEGATANK, {134, 2}, {128, 2}, p);
    ASSERT_TRUE(StepUntil([&] { return b->plasmaShots >= 2 || b->cannonShots >= 1; }, 12));
    Frames(20);
    Shoot("boss-megatank.png");
}

TEST_F(BossPicturesTest, TheWalkerBoss) {
    ASSERT_NE(MapLoader::Load("Map/1.8"), nullptr);
    Camera({132, 6}, 5);
    TestPlayer* p = Soldier({126, 2});
    auto* b = MakeBoss<BossMegatron>(StaticValue::ID_BOSS_MEGATRON, {136, 10}, {136, 2}, p);
    ASSERT_TRUE(StepUntil([&] { return b->countShoot >= 1; }, 10));
    Frames(10);
    Shoot("boss-megatron.png");
}

}  // namespace
}  // namespace enemies_test
