// The unit's life: renew, death once, stale attackers, delayed actions, numbers, off screen.
#include "engine/core/Log.h"
#include "units/UnitFixture.h"

namespace units_test {
namespace {

class BaseUnitTest : public UnitTest {};

TEST_F(BaseUnitTest, RenewClearsPerLifeFlagsAndRefills) {
    TestUnit* u = Unit("enemy", {0, 0});
    // The state a past life could leave behind: all three flags set and 1 hit point. Active has to
    // clear the flags and refill to the asset's 10.
    u->isDead = u->isStun = u->isKnockBack = true;
    u->stats.hp = 1;
    u->Active(5, 3, {4, 2});
    EXPECT_FALSE(u->isDead || u->isStun || u->isKnockBack);
    EXPECT_FLOAT_EQ(u->stats.hp, 10);
    EXPECT_EQ(u->id, 5);
    EXPECT_EQ(u->level, 3);
    EXPECT_EQ(u->transform().position(), Vector2(4, 2));
    EXPECT_FLOAT_EQ(u->HpPercent(), 1);
}

TEST_F(BaseUnitTest, DiesOnceAndPostsUnitDieWithTheKillingRecord) {
    TestUnit* player = Unit("player", {0, 0}, StaticValue::TAG_PLAYER);
    TestUnit* enemy = Unit("enemy", {1, 0});
    std::vector<UnitDieData> deaths;
    auto token = EventDispatcher::Instance().RegisterListener<EventID::UnitDie>(
        nullptr, [&](const UnitDieData& d) { deaths.push_back(d); });
    // 25 damage against 10 hit points, so the hit points must stop at 0 and not fall to -15.
    AttackRecord a = MakeAttack(player, 25.0f, 0.0f, true, WeaponType::NormalGun, 3);
    enemy->TakeDamage(*a);
    // The unit is dead by now, so this hit must change nothing: no second Die and no second event.
    enemy->TakeDamage(*a);
    // The listener writes to a local vector, so it is removed before the assertions that could
    // leave the test early.
    EventDispatcher::Instance().RemoveListener(EventID::UnitDie, token);
    EXPECT_FLOAT_EQ(enemy->stats.hp, 0);
    EXPECT_EQ(enemy->dieCount, 1);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].Unit(), enemy);
    ASSERT_TRUE(deaths[0].attackData.has_value());
    EXPECT_EQ(deaths[0].attackData->weaponId, 3);
}

TEST_F(BaseUnitTest, AnAttackerReusedFromItsPoolOrDestroyedIsGone) {
    TestUnit* shooter = Unit("shooter", {0, 0});
    TestUnit* player = Unit("player", {1, 0}, StaticValue::TAG_PLAYER);
    AttackRecord inFlight = MakeAttack(shooter, 3.0f);
    EXPECT_FALSE(inFlight->IsAttackerDead());
    // The object lives on, but the handle inside the record no longer resolves. Without this, a
    // bullet still in flight would count as fired by the unit's next life.
    shooter->gameObject()->RenewHandles();  // taken from its pool again for another life
    EXPECT_TRUE(inFlight->IsAttackerDead());
    EXPECT_EQ(inFlight->Attacker(), nullptr);
    player->TakeDamage(*inFlight);
    // TestUnit drops a record whose attacker is gone, so the 3 damage never arrives.
    EXPECT_FLOAT_EQ(player->stats.hp, 10);

    TestUnit* other = Unit("other", {2, 0});
    AttackRecord second = MakeAttack(other, 3.0f);
    other->isDead = true;
    EXPECT_TRUE(second->IsAttackerDead());
    // The flag alone made the attacker count as dead. It is reset so that the next check depends
    // on the destruction and nothing else.
    other->isDead = false;
    engine::Destroy(other->gameObject());
    Frames(1);
    EXPECT_TRUE(second->IsAttackerDead());
}

TEST_F(BaseUnitTest, DeactiveDropsPendingDelayedActions) {
    TestUnit* u = Unit("enemy", {0, 0});
    int calls = 0;
    u->DelayAction([&] { ++calls; }, 0.1f);
    u->DelayAction([&] { ++calls; }, 0.2f);
    // Nine frames of 1/60 s make 0.15 s, between the two delays, so one action has run and the
    // other is still pending.
    Frames(9);
    EXPECT_EQ(calls, 1);
    u->Deactive();
    // Another half second goes well past the 0.2 s delay, so the second action would have run by
    // now had Deactive kept it.
    Frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(BaseUnitTest, DamageNumbersNeedAShowPoint) {
    TestUnit* player = Unit("player", {0, 0}, StaticValue::TAG_PLAYER);
    TestUnit* silent = Unit("silent", {1, 0});
    GameObject* g = scene().CreateGameObject("shown");
    // The child's name is what matters: the silent unit has no such child and shows no number for
    // the same record.
    scene().CreateGameObject("ShowDamagePoint", g)->transform().SetLocalPosition({0, 1});
    auto* shown = g->AddComponent<TestUnit>();
    shown->Active(0, 1, {2, 0});
    AttackRecord a = MakeAttack(player, 2.0f);
    silent->TakeDamage(*a);
    EXPECT_EQ(services.Count("damage"), 0);
    shown->TakeDamage(*a);
    // A plain amount is shown as text at ten times its value, so 0.35 becomes 3.5 and rounds to 4.
    // The record above reaches the services unscaled, as 2.
    shown->ShowTextDamageTaken(0.35f);
    EXPECT_EQ(services.Count("damage 2"), 1);
    EXPECT_EQ(services.Count("text 4"), 1);
}

TEST_F(BaseUnitTest, OffScreenBeyondHalfAUnitOnAnySide) {
    TestUnit* u = Unit("enemy", {0, 0});
    EXPECT_FALSE(u->IsOutOfScreen()) << "without a camera nothing is off screen";
    // With the half unit of margin the limits are 5.5 to the sides and 3.5 up and down: x = -5.5
    // still counts as on screen, -5.51 does not.
    services.edges = CameraEdges{-5, 5, -3, 3};
    struct Case {
        Vector2 p;
        bool out;
    } cases[] = {{{0, 0}, false},     {{-5.5f, 0}, false}, {{-5.51f, 0}, true}, {{5.6f, 0}, true},
                 {{0, -3.4f}, false}, {{0, -3.6f}, true},  {{0, 3.6f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        u->transform().SetPosition(c.p);
        EXPECT_EQ(u->IsOutOfScreen(), c.out);
    }
}

TEST_F(BaseUnitTest, SoundsWithoutSourceOrClipAreLogged) {
    TestUnit* u = Unit("enemy", {0, 0});
    engine::LogCapture log;
    u->PlaySound("sfx_explosive");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Audio source NULL"));
    u->soundDie = {"sfx_die"};
    u->Die();
    // PlaySound needs the unit's own source, whereas the death sound goes through CombatServices
    // and so still plays.
    EXPECT_EQ(services.Count("sfx sfx_die"), 1) << "a unit without a source dies through the sound manager";
}

TEST_F(BaseUnitTest, FreezeAndStunStopThinking) {
    TestUnit* u = Unit("enemy", {0, 0});
    EXPECT_TRUE(u->CanThink());
    services.frozen = true;
    EXPECT_FALSE(u->CanThink());
    // Lifted before the stun is set, so that each cause is shown to stop the thinking by itself.
    services.frozen = false;
    u->isStun = true;
    EXPECT_FALSE(u->CanThink());
    EXPECT_TRUE(u->IsDisableAction());
}

}  // namespace
}  // namespace units_test
