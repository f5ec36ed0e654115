// Hit rules by tag, piercing decay, blast falloff, the rocket's target, the fire ball's burns
// and projectiles going back to their pools.
#include "foundation/EventDispatcher.h"
#include "weapons/AreaFalloff.h"
#include "weapons/BulletPiercing.h"
#include "weapons/BulletRocketChaser.h"
#include "weapons/BulletShotgun.h"
#include "weapons/FireBall.h"
#include "weapons/WeaponFixture.h"

namespace weapons_test {
namespace {

class ProjectileTest : public WeaponTest {};

TEST_F(ProjectileTest, VictimsByTagForTheSoldiersAndTheEnemiesShots) {
    struct Case {
        const char* shooterTag;
        const char* rootTag;
        const char* partTag;  // tag of the struck child; null: the root itself is struck
        bool damaged;
    } cases[] = {
        {StaticValue::TAG_PLAYER, StaticValue::TAG_ENEMY, nullptr, true},
        {StaticValue::TAG_PLAYER, StaticValue::TAG_ENEMY, "Untagged", true},  // a child of an enemy
        {StaticValue::TAG_PLAYER, "Untagged", StaticValue::TAG_ENEMY_BODY_PART, true},
        {StaticValue::TAG_PLAYER, "Untagged", StaticValue::TAG_DESTRUCTIBLE_OBSTACLE, true},
        {StaticValue::TAG_PLAYER, StaticValue::TAG_PLAYER, nullptr, false},
        {StaticValue::TAG_ENEMY, StaticValue::TAG_PLAYER, nullptr, true},
        {StaticValue::TAG_ENEMY, StaticValue::TAG_ENEMY, nullptr, false},
        {StaticValue::TAG_ENEMY, "Untagged", StaticValue::TAG_ENEMY_BODY_PART, false},
    };
    int hitsPosted = 0;
    // The listener captures locals by reference, so it has to be removed before this test returns;
    // a later post would otherwise write to dead variables.
    auto token = EventDispatcher::Instance().RegisterListener<EventID::EnemyShootHitPlayer>(
        nullptr, [&](const AttackData&) { ++hitsPosted; });
    // Counted from the table as it runs, so new rows need no change here. With the present rows
    // only the enemy's shot at the player adds to it, giving 1.
    int expectedPosts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shooterTag) + " -> " + c.rootTag + "/" + (c.partTag ? c.partTag : "-"));
        TestUnit* shooter = Unit("shooter", {-5, 0}, c.shooterTag);
        TestUnit* target = Unit("target", {0, 0}, c.rootTag);
        GameObject* struck = target->gameObject();
        if (c.partTag) {
            struck = scene().CreateGameObject("part", target->gameObject());
            struck->SetTag(c.partTag);
            // An untagged child gets no unit of its own, so `target` stays the root and the damage
            // must travel up to it. A child with a telling tag becomes the unit that is expected
            // to take the damage.
            if (std::string(c.partTag) != "Untagged") {
                // A part is a unit of its own in the table.
                auto* part = struck->AddComponent<TestUnit>();
                part->Active(0, 1, {0, 0});
                registry.AddUnit(part);
                target = part;
            }
        }
        auto* solid = Box(struck);
        BaseBullet* b = Fire("Bullet/bullet_rifle", shooter, 2);
        // The contact is delivered by hand and the shot has speed 0, so the outcome depends on the
        // tags alone and not on physics steps.
        b->OnTriggerEnter2D(*solid);
        EXPECT_EQ(target->damageTaken.size(), c.damaged ? 1u : 0u);
        EXPECT_FALSE(b->IsInFlight()) << "a solid contact always ends the shot";
        if (c.damaged && std::string(c.shooterTag) == StaticValue::TAG_ENEMY) ++expectedPosts;
    }
    EventDispatcher::Instance().RemoveListener(EventID::EnemyShootHitPlayer, token);
    EXPECT_EQ(hitsPosted, expectedPosts);
}

TEST_F(ProjectileTest, TriggersWithoutVictimsAndTheShooterItselfArePassedThrough) {
    TestUnit* player = Unit("player", {0, 0}, StaticValue::TAG_PLAYER);
    auto* zone = Box(scene().CreateGameObject("zone trigger"), true);
    // This collider is solid, unlike the zone. It is passed because it belongs to the shooter,
    // while the zone is passed because it is a trigger without a victim.
    auto* own = Box(player->gameObject());
    BaseBullet* b = Fire("Bullet/bullet_uzi", player, 1);
    b->OnTriggerEnter2D(*zone);
    b->OnTriggerEnter2D(*own);
    EXPECT_TRUE(b->IsInFlight());
    auto* wall = Box(scene().CreateGameObject("wall"));
    b->OnTriggerEnter2D(*wall);
    EXPECT_FALSE(b->IsInFlight());
    EXPECT_EQ(services.Count("effect BulletImpactNormal"), 1);
    EXPECT_EQ(pools().Count("Bullet/bullet_uzi"), 1) << "back in its own pool";
    // The pool held exactly one bullet, so taking from it must give back the same object and not a
    // new one.
    EXPECT_EQ(pools().Take("Bullet/bullet_uzi"), b) << "and handed out again";
}

TEST_F(ProjectileTest, PiercingShotDecaysOverThreeVictimsAndStopsAtTheThird) {
    TestUnit* player = Unit("player", {0, 0}, StaticValue::TAG_PLAYER);
    std::vector<TestUnit*> enemies;
    // Four enemies for a shot that ends at its third victim, so the last one can show that nothing
    // reaches it.
    for (int i = 0; i < 4; ++i)
// GCC 12 at -O3 takes the text put in front of a string for an overlapping copy (a false
// -Wrestrict inside std::string's operator+).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        enemies.push_back(Unit("e" + std::to_string(i), {float(i + 1), 0}, StaticValue::TAG_ENEMY, 1000));
#pragma GCC diagnostic pop
    auto* b = Fire<BulletPiercing>("Bullet/bullet_awp", player, 100);
    auto* wall = Box(scene().CreateGameObject("crate"));
    b->OnTriggerEnter2D(*wall);
    EXPECT_TRUE(b->IsInFlight()) << "contacts without a victim never stop it";
    // Contacts are passed on only while the shot flies. It ends at the third enemy, so the fourth
    // gets none and its damage list stays empty.
    for (TestUnit* e : enemies)
        if (b->IsInFlight()) b->OnTriggerEnter2D(*Box(e->gameObject()));
    ASSERT_EQ(enemies[2]->damageTaken.size(), 1u);
    EXPECT_FLOAT_EQ(enemies[0]->damageTaken[0], 100);
    // Each reduction works on the damage already reduced: 100 * 0.85 = 85, then 85 * 0.7 = 59.5.
    // Taking both from the original 100 would give 70 for the third enemy.
    EXPECT_FLOAT_EQ(enemies[1]->damageTaken[0], 85);
    EXPECT_FLOAT_EQ(enemies[2]->damageTaken[0], 59.5f);
    EXPECT_TRUE(enemies[3]->damageTaken.empty());
    EXPECT_FALSE(b->IsInFlight());
    // One for the crate and one for each of the three victims, so a contact that does no damage
    // still shows its effect.
    EXPECT_EQ(services.Count("effect BulletImpactExplodeSmall"), 4);
}

TEST_F(ProjectileTest, ShotgunBlastHitsEverythingOnItsWayAndEndsAtItsRange) {
    TestUnit* player = Unit("player", {0, 0}, StaticValue::TAG_PLAYER);
    TestUnit* a = Unit("a", {1, 0});
    TestUnit* c = Unit("c", {2, 0});
    auto* b = Fire<BulletShotgun>("Bullet/bullet_shotgun", player, 3, {0, 0}, 30);
    b->OnTriggerEnter2D(*Box(a->gameObject()));
    b->OnTriggerEnter2D(*Box(c->gameObject()));
    // Both colliders are solid, yet the blast goes on. Unlike an ordinary bullet it is ended by
    // distance and not by contact, and it leaves no impact effect.
    EXPECT_TRUE(b->IsInFlight());
    EXPECT_EQ(a->damageTaken.size() + c->damageTaken.size(), 2u);
    EXPECT_EQ(services.Count("effect"), 0);
    Frames(10);  // 30 units per second: past 3.5 within 10 frames
    EXPECT_FALSE(b->IsInFlight());
}

TEST(AreaFalloffTest, FractionOfTheSpanWithNoFalloffForTinyRadii) {
    struct Case {
        float d, r, f;
    } cases[] = {{0, 3, 0},    {0.5f, 3, 0}, {1.75f, 3, 0.5f}, {3, 3, 1}, {9, 3, 1},
                 {2, 0.5f, 0}, {2, 0.3f, 0}, {2, 0, 0},        {2, -1, 0}};
    // The fraction runs from 0 at distance 0.5 to 1 at the radius and is held within those ends:
    // 1.75 in 3 gives (1.75 - 0.5) / (3 - 0.5) = 0.5. A radius of 0.5 or less leaves no span to
    // divide by, so the answer is 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.d) + " in " + std::to_string(c.r));
        EXPECT_FLOAT_EQ(AreaFalloff::Fraction(c.d, c.r), c.f);
    }
    AttackData blast(nullptr, 10, 3);
    // Apply takes off 40 percent times the fraction and writes the result back into the same
    // record. At distance 3 the fraction is 1, so 10 becomes 6; at 1.75 it is 0.5, so 6 becomes
    // 4.8. The order of the victims therefore decides what each one gets.
    AreaFalloff::Apply(blast, 3);
    AreaFalloff::Apply(blast, 1.75f);
    EXPECT_FLOAT_EQ(blast.damage, 10 * 0.6f * 0.8f) << "the second victim carries the first one's reduction";
}

TEST_F(ProjectileTest, RocketPicksTheNearestLiveEnemyWithinRangeTiesToTheLater) {
    // Three candidates that must all be refused, each for another reason: this one is out of
    // range, the next is dead, and the player is closest of all but no enemy.
    Unit("far", {16, 0});
    TestUnit* dead = Unit("dead", {1, 0});
    dead->isDead = true;
    Unit("player", {0.5f, 0}, StaticValue::TAG_PLAYER);
    EXPECT_EQ(BulletRocketChaser::FindNearestEnemy({0, 0}), nullptr);
    // Both a and b are 4 units from the origin, so only their order of creation separates them.
    // Unit c at distance 3 then beats both, which shows that distance comes before order.
    TestUnit* a = Unit("a", {0, 4});
    TestUnit* b = Unit("b", {4, 0});
    EXPECT_EQ(BulletRocketChaser::FindNearestEnemy({0, 0}), b->gameObject()) << "a tie goes to the later unit";
    TestUnit* c = Unit("c", {-3, 0});
    EXPECT_EQ(BulletRocketChaser::FindNearestEnemy({0, 0}), c->gameObject());
    (void)a;
}

TEST_F(ProjectileTest, RocketWithoutTargetFliesStraightAfterPreparing) {
    TestUnit* player = Unit("player", {0, 0}, StaticValue::TAG_PLAYER);
    auto* rocket = pools().Take<BulletRocketChaser>("Bullet/bullet_rocket_chaser");
    ASSERT_NE(rocket, nullptr);
    GameObject* point = scene().CreateGameObject("release");
    // The rocket has its own Active with a start position, so the Fire helper of the fixture does
    // not fit and the steps are written out here.
    rocket->Active(MakeAttack(player, 5.0f, 2.0f), point->transform(), {1, 1}, 6, nullptr);
    Frames(20);
    EXPECT_TRUE(rocket->isReady);
    EXPECT_FALSE(rocket->target.IsValid());
    // Height stays at the launch value of 1 while x grows past 1.1: with no target there is
    // nothing to turn towards.
    EXPECT_NEAR(rocket->transform().position().y, 1, 1e-4);
    EXPECT_GT(rocket->transform().position().x, 1.1f);
}

TEST_F(ProjectileTest, ShotsBelowTheScreenOrTooOldReturnToTheirPools) {
    services.edges = CameraEdges{-10, 10, -5, 5};
    TestUnit* player = Unit("player", {0, 0}, StaticValue::TAG_PLAYER);
    BaseBullet* down = Fire("Bullet/bullet_uzi", player, 1, {0, -4});
    down->transform().SetRotation(-90);
    // Fire passed speed 0, so the speed is set here after the turn. At 60 units per second six
    // frames carry the shot from y = -4 to about -10, well past the lower edge at -5.
    down->moveSpeed = 60;
    Frames(6);
    EXPECT_FALSE(down->IsInFlight()) << "fired down into a gap";
    // With speed 0 this shot never nears an edge, so only its age can end it. The wait below is
    // eight seconds plus two frames of margin.
    BaseBullet* still = Fire("Bullet/bullet_pistol", Unit("enemy", {3, 0}), 1, {0, 0}, 0);
    Frames(60 * 8 + 2);
    EXPECT_FALSE(still->IsInFlight());
    EXPECT_EQ(pools().Count("Bullet/bullet_uzi"), 1);
    EXPECT_EQ(pools().Count("Bullet/bullet_pistol"), 1);
}

TEST_F(ProjectileTest, SurvivalLifetimeOnlyInSurvival) {
    TestUnit* player = Unit("player", {0, 0}, StaticValue::TAG_PLAYER);
    // Both modes get the same bullet, the same flag and the same 125 frames, a little over two
    // seconds, so the mode alone explains the different outcome.
    for (GameMode mode : {GameMode::Campaign, GameMode::Survival}) {
        services.mode = mode;
        BaseBullet* b = Fire("Bullet/bullet_uzi", player, 1);
        b->isTrackingLifeTime = true;
        Frames(125);
        EXPECT_EQ(b->IsInFlight(), mode == GameMode::Campaign) << EnumName(mode);
        // The campaign shot is still flying at this point and has to be ended before the next mode
        // takes its bullet.
        b->Deactive();
    }
}

TEST_F(ProjectileTest, FireBallBurnsWithAFreshRecordEachTick) {
    TestUnit* player = Unit("player", {0, 0}, StaticValue::TAG_PLAYER);
    TestUnit* enemy = Unit("enemy", {1, 0}, StaticValue::TAG_ENEMY, 1000);
    auto* ball = pools().Take<FireBall>("Bullet/fire_ball");
    ASSERT_NE(ball, nullptr);
    GameObject* point = scene().CreateGameObject("release");
    // The debuff with 100 doubles the damage of 1 to 2. It is what makes a reused record visible:
    // applied again and again to one record, the burns would read 2, 4, 8 and so on.
    AttackRecord shot = MakeAttack(player, 1.0f, 0.0f, false, WeaponType::SpecialGun, 105,
                                   std::vector<DebuffData>{{DebuffType::TakeMoreDamageWhenHighHP, 0, 100}});
    ball->Active(shot, point->transform(), 0, 0.1f, 5, nullptr);
    // Only one contact is reported by hand, so the five or more damage entries must come from the
    // burn's own ticks.
    ball->OnTriggerEnter2D(*Box(enemy->gameObject()));
    Frames(60);
    ASSERT_GE(enemy->damageTaken.size(), 5u);
    for (float d : enemy->damageTaken) EXPECT_FLOAT_EQ(d, 2);
    EXPECT_FLOAT_EQ(shot->damage, 1) << "the shot's own record never grows";
    EXPECT_NEAR(ball->transform().localScale().x, 2, 1e-4);
}

}  // namespace
}  // namespace weapons_test
