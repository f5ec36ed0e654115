// Every gun and projectile template builds, and each gun template carries its own kind and id.
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "weapons/WeaponFixture.h"

namespace weapons_test {
namespace {

class TemplateTest : public WeaponTest {};

TEST_F(TemplateTest, TheEighteenGunsAndEveryProjectileBuild) {
    const std::pair<int, const char*> guns[] = {
        {0, "GunUzi"},         {1, "GunM4"},       {2, "GunScarH"},          {3, "GunAWP"},
        {4, "Shotgun"},        {5, "GunP100"},     {6, "GunBullpup"},        {7, "GunSniperRifle"},
        {8, "GunTeslaMini"},   {100, "GunSpread"}, {101, "GunRocketChaser"}, {102, "GunFamas"},
        {103, "GunLaser"},     {104, "GunSplit"},  {105, "GunFireBall"},     {106, "GunTesla"},
        {107, "GunKamePower"}, {108, "GunFlame"}};
    // Capturing starts before the first build, so the check at the end covers both loops. A
    // template that builds but logs a warning still fails.
    engine::LogCapture log;
    for (auto [id, kind] : guns) {
        SCOPED_TRACE(kind);
        auto tree = engine::Templates::Build("Gun/gun_" + std::to_string(id));
        ASSERT_NE(tree, nullptr);
        auto* gun = tree->GetComponent<BaseGun>();
        ASSERT_NE(gun, nullptr);
        // Kind and id are checked separately, because a template copied from another gun could
        // keep either one: gun_104 must be a GunSplit and also carry 104.
        EXPECT_EQ(gun->TypeName(), kind);
        EXPECT_EQ(gun->id, id);
        EXPECT_NE(tree->FindDescendant("FirePoint"), nullptr);
    }
    // Projectile paths come from the resource listing, so a new template is tested without
    // touching this code. A new gun has to be added to the table above by hand.
    for (const std::string& path : engine::Resources::List("Bullet", engine::ResourceKind::Template)) {
        SCOPED_TRACE(path);
        auto tree = engine::Templates::Build(path);
        ASSERT_NE(tree, nullptr);
        EXPECT_NE(tree->GetComponent<BaseBullet>(), nullptr);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace weapons_test
