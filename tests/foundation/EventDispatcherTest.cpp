/*
 * Exercises the process-wide event dispatcher: who gets called, in which order, and what is left
 * registered afterwards. Listeners append tags to one shared list, so order and skipped calls are
 * read by comparing that list after a post, while a log capture shows what the dispatcher
 * reported. Much of it concerns changes made while a dispatch is running: listeners that throw,
 * register, remove, post again or destroy owners. The expected counts hold only if the bus has no
 * registrations when a test starts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "fixtures/sandbox/GameSandbox.h"
#include "foundation/EventDispatcher.h"
#include "foundation/EventDispatcherExtension.h"

namespace {

using game::EventDispatcher;
using game::EventID;
using game::ListenerToken;
using game::OwnerScope;

// Has no behaviour; it gives a registration an owner whose object can be destroyed, pooled or left
// behind by a scene change.
struct Owner : engine::Component {};

class EventDispatcherTest : public game::test::GameSandboxTest {
protected:
    static EventDispatcher& bus() { return EventDispatcher::Instance(); }
    static Owner* MakeOwner(const std::string& name = "owner") {
        return engine::SceneManager::ActiveScene().CreateGameObject(name)->AddComponent<Owner>();
    }
    // Registers a listener of GetComboKill that records `tag` in calls.
    ListenerToken Record(const engine::Object* owner, std::string tag, OwnerScope scope = OwnerScope::Life) {
        // The tag is captured by value because the parameter is gone by the time the listener
        // runs. The lambda takes the value without the sender, a shorter form the bus accepts next
        // to the one with both. It writes through this, so it must not run after the fixture is
        // gone.
        return bus().RegisterListener<EventID::GetComboKill>(
            owner, [this, tag](int) { calls.push_back(tag); }, scope);
    }
    void Post(int value = 1) { bus().PostEvent<EventID::GetComboKill>(nullptr, value); }

    std::vector<std::string> calls;
    engine::LogCapture log;
};

using Calls = std::vector<std::string>;

TEST_F(EventDispatcherTest, PostWithoutListenersLogsAndCallsNothing) {
    Post();
    // ASSERT and not EXPECT, because the next lines index the first entry.
    ASSERT_EQ(log.Entries().size(), 1u);
    // Normal in play, so it is logged at Info (hidden unless verbose), with the usual text.
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.Entries()[0].text, "PostEvent, event : GetComboKill, no listener for this event");

    // An event whose last registration was removed has no entry again.
    ListenerToken t = Record(nullptr, "a");
    EXPECT_TRUE(bus().RemoveListener(EventID::GetComboKill, t));
    log.Clear();
    bus().PostEvent<EventID::GameStart>(nullptr);
    Post();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "PostEvent, event : GameStart, no listener for this event"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "PostEvent, event : GetComboKill, no listener for this event"));
    // Removing the last listener of an event also removes the event from the count, and posting to
    // an event without listeners does not create an entry.
    EXPECT_EQ(bus().ListenerCount(), 0);
}

TEST_F(EventDispatcherTest, RemoveFromEventWithoutEntryWarns) {
    // The warning belongs to an event with no entry at all; the token value plays no part in it.
    EXPECT_FALSE(bus().RemoveListener(EventID::UnitDie, ListenerToken{42}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RemoveListener, event : UnitDie, no listener found"));
    // An unknown token of an event that has listeners removes nothing and says nothing.
    Record(nullptr, "a");
    log.Clear();
    EXPECT_FALSE(bus().RemoveListener(EventID::GetComboKill, ListenerToken{999999}));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(bus().RegistrationCount(EventID::GetComboKill), 1);
}

// The same callable registered twice gives two registrations with a token each. The first post
// adds 1 twice, making 2; after one removal the second post adds 1, making 3.
TEST_F(EventDispatcherTest, DoubleRegistrationRunsTwiceAndOneRemovalLeavesOne) {
    int hits = 0;
    auto fn = [&hits](engine::Component*, int value) { hits += value; };
    ListenerToken first = bus().RegisterListener<EventID::GetComboKill>(nullptr, fn);
    bus().RegisterListener<EventID::GetComboKill>(nullptr, fn);
    Post(1);
    EXPECT_EQ(hits, 2);
    EXPECT_TRUE(bus().RemoveListener(EventID::GetComboKill, first));
    // A token works once: the event still has a listener here, but the used token does not match
    // it.
    EXPECT_FALSE(bus().RemoveListener(EventID::GetComboKill, first));
    Post(1);
    EXPECT_EQ(hits, 3);
}

TEST_F(EventDispatcherTest, SenderAndParameterReachListeners) {
    Owner* sender = MakeOwner();
    engine::Component* seen = nullptr;
    std::string stage;
    bus().RegisterListener<EventID::ClickStageOnWorldMap>(sender, [&](engine::Component* s, const std::string& id) {
        seen = s;
        // Copies the string, since the reference is only good for the duration of the call.
        stage = id;
    });
    game::PostEvent<EventID::ClickStageOnWorldMap>(sender, std::string("2.4"));
    EXPECT_EQ(seen, sender);
    EXPECT_EQ(stage, "2.4");
}

// The dispatcher catches the exception itself, so Post returns normally and "c" still runs. The
// failure is logged twice, as a Warning and as an Error with the removal, and the registrations
// drop from 3 to 2.
TEST_F(EventDispatcherTest, ThrowingListenerIsRemovedAndFollowersRunOnBothPosts) {
    Record(nullptr, "a");
    bus().RegisterListener<EventID::GetComboKill>(nullptr, [this](int) {
        calls.push_back("bad");
        throw std::runtime_error("boom");
    });
    Record(nullptr, "c");

    Post();
    EXPECT_EQ(calls, (Calls{"a", "bad", "c"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Error when PostEvent : GetComboKill, message : boom"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Remove listener at GetComboKill that cause the exception, message: boom"));
    EXPECT_EQ(bus().RegistrationCount(EventID::GetComboKill), 2);

    calls.clear();
    log.Clear();
    Post();
    EXPECT_EQ(calls, (Calls{"a", "c"}));
    // The bad listener is gone, so the second post has nothing to report.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(EventDispatcherTest, OnlyListenerThrowingLeavesNoEntry) {
    // An int is not a std::exception, so this needs a catch for everything, and there is no
    // message to add to the log text. The event loses its only listener and with it its entry.
    bus().RegisterListener<EventID::GameStart>(nullptr, [] { throw 7; });
    bus().PostEvent<EventID::GameStart>(nullptr);
    EXPECT_EQ(bus().ListenerCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Remove listener at GameStart that cause the exception"));
}

TEST_F(EventDispatcherTest, ListenerRegisteredDuringDispatchWaitsForNextPost) {
    // Limits this to one extra registration; otherwise the second post would add another one.
    bool added = false;
    bus().RegisterListener<EventID::GetComboKill>(nullptr, [&](int) {
        calls.push_back("a");
        if (!added) {
            added = true;
            Record(nullptr, "new");
        }
    });
    Record(nullptr, "b");
    Post();
    // "new" was registered while "a" ran, before "b" had its turn, yet it is left out of the
    // running dispatch. On the next post it comes last, in order of registration.
    EXPECT_EQ(calls, (Calls{"a", "b"}));
    calls.clear();
    Post();
    EXPECT_EQ(calls, (Calls{"a", "b", "new"}));
}

TEST_F(EventDispatcherTest, NestedPostsFinishBeforeTheOuterDispatchGoesOn) {
    bus().RegisterListener<EventID::EnterZone>(nullptr, [&](int zone) {
        calls.push_back("enter" + std::to_string(zone));
        game::EventDispatcher::Instance().PostEvent<EventID::ClearZone>(nullptr, zone);
        // The same event again, from inside its own dispatch.
        if (zone == 1) bus().PostEvent<EventID::EnterZone>(nullptr, 2);
    });
    bus().RegisterListener<EventID::ClearZone>(nullptr,
                                               [&](int zone) { calls.push_back("clear" + std::to_string(zone)); });
    bus().RegisterListener<EventID::EnterZone>(nullptr,
                                               [&](int zone) { calls.push_back("last" + std::to_string(zone)); });
    bus().PostEvent<EventID::EnterZone>(nullptr, 1);
    // enter1 posts ClearZone, giving clear1, then posts EnterZone 2, which runs through its whole
    // list (enter2, clear2, last2) before the outer dispatch reaches last1. The zone check keeps
    // zone 2 from posting again.
    EXPECT_EQ(calls, (Calls{"enter1", "clear1", "enter2", "clear2", "last2", "last1"}));
}

TEST_F(EventDispatcherTest, ListenerWhoseOwnerWasDestroyedMidDispatchIsNotCalled) {
    Owner* a = MakeOwner("a");
    Owner* b = MakeOwner("b");
    Owner* c = MakeOwner("c");
    // A handle and not a plain pointer: the listener of "a" also runs on the second post, when b's
    // object is gone, and the handle then reads as empty instead of dangling.
    engine::Handle<engine::GameObject> bObject(b->gameObject());
    bus().RegisterListener<EventID::GetComboKill>(a, [&](int) {
        calls.push_back("a");
        if (bObject) engine::DestroyImmediate(bObject.Get());
    });
    Record(b, "b");
    bus().RegisterListener<EventID::GetComboKill>(c, [&](int) {
        calls.push_back("c");
        // The callable has to stay alive until it returns, even though its owner dies during the
        // call.
        engine::DestroyImmediate(c->gameObject());  // its own owner, while it runs
    });
    Post();
    // "b" was registered before the post began, but its owner is checked just before its turn, so
    // it is skipped.
    EXPECT_EQ(calls, (Calls{"a", "c"}));
    calls.clear();
    Post();
    EXPECT_EQ(calls, (Calls{"a"}));
    // The posts dropped the dead registrations instead of keeping them.
    EXPECT_EQ(bus().RegistrationCount(EventID::GetComboKill), 1);
}

TEST_F(EventDispatcherTest, OwnerDestroyedAtFrameEndStopsListening) {
    Owner* o = MakeOwner();
    Record(o, "o");
    Record(nullptr, "process");
    engine::Destroy(o->gameObject());
    // Destroy takes effect at the end of the frame, so a frame has to pass before the owner counts
    // as dead.
    engine::Runtime::StepFrames(1);
    // The owner's death alone does not shrink the list. The dead registration stays until
    // RemoveRedundancies, or a post, drops it.
    EXPECT_EQ(bus().RegistrationCount(EventID::GetComboKill), 2);
    bus().RemoveRedundancies();
    EXPECT_EQ(bus().RegistrationCount(EventID::GetComboKill), 1);
    Post();
    EXPECT_EQ(calls, (Calls{"process"}));
}

TEST_F(EventDispatcherTest, PooledOwnerKeepsLifeRegistrationsAndDropsUseRegistrations) {
    Owner* a = MakeOwner("a");
    Owner* pooled = MakeOwner("pooled");
    bus().RegisterListener<EventID::GetComboKill>(a, [&](int) {
        calls.push_back("a");
        // Renewing makes handles to the object from its earlier use stale while the object itself
        // lives on, as when a pool hands it out again. Use registrations end with that use; Life
        // registrations end only with the object.
        pooled->gameObject()->RenewHandles();  // taken from a pool by an earlier listener
    });
    Record(pooled, "life", OwnerScope::Life);
    Record(pooled, "use", OwnerScope::Use);
    Post();
    // "use" is already skipped in the dispatch in which the renewal happened, not just from the
    // next one on.
    EXPECT_EQ(calls, (Calls{"a", "life"}));
    calls.clear();
    Post();
    EXPECT_EQ(calls, (Calls{"a", "life"}));
}

TEST_F(EventDispatcherTest, RemovalsDuringDispatchAreSafe) {
    // Declared ahead because the listener captures both by reference: later gets its token only
    // after the listener is registered, and is read when it runs.
    ListenerToken self = 0, later = 0;
    self = bus().RegisterListener<EventID::GetComboKill>(nullptr, [&](int) {
        calls.push_back("self");
        bus().RemoveListener(EventID::GetComboKill, self);
        bus().RemoveListener(EventID::GetComboKill, later);
    });
    Record(nullptr, "kept");
    later = Record(nullptr, "later");
    Post();
    // Removing itself does not make the loop skip "kept", and "later", removed before its turn, is
    // not called.
    EXPECT_EQ(calls, (Calls{"self", "kept"}));
    calls.clear();
    Post();
    EXPECT_EQ(calls, (Calls{"kept"}));

    // Clearing the whole table from inside a dispatch stops it after the running listener.
    bus().RegisterListener<EventID::GetComboKill>(nullptr, [&](int) {
        calls.push_back("clear");
        bus().ClearAllListener();
    });
    Record(nullptr, "after");
    calls.clear();
    Post();
    // "kept" comes first as the older registration. "after" is not reached, because the table was
    // emptied before its turn.
    EXPECT_EQ(calls, (Calls{"kept", "clear"}));
    EXPECT_EQ(bus().ListenerCount(), 0);
}

TEST_F(EventDispatcherTest, RemoveByOwnerAndListenerCount) {
    Owner* o = MakeOwner();
    Record(o, "o1");
    Record(o, "o2");
    Record(nullptr, "p");
    bus().RegisterListener<EventID::GameStart>(o, [&] { calls.push_back("start"); });
    bus().RegisterListener<EventID::GameEnd>(nullptr, [](bool) {});
    // Five registrations spread over GetComboKill, GameStart and GameEnd.
    EXPECT_EQ(bus().ListenerCount(), 3);  // events, not callbacks

    // Removal by owner within one event returns how many went: both of o's, while the one without
    // an owner stays.
    EXPECT_EQ(bus().RemoveListener(EventID::GetComboKill, o), 2);
    Post();
    EXPECT_EQ(calls, (Calls{"p"}));
    // Covers all events of the owner. Only its GameStart listener was left, so that event
    // disappears and two remain.
    EXPECT_EQ(bus().RemoveListeners(o), 1);
    EXPECT_EQ(bus().ListenerCount(), 2);
}

TEST_F(EventDispatcherTest, SceneChangeEndsSceneListenersButNotPersistentOnes) {
    engine::SceneManager::RegisterScene("Stage", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow("Stage");
    Owner* player = MakeOwner("player");
    auto* trackerObject = engine::SceneManager::ActiveScene().CreateGameObject("tracker");
    // Moves the tracker out of reach of the scene change, so its registration outlives the load.
    engine::SceneManager::DontDestroyOnLoad(trackerObject);
    Owner* tracker = trackerObject->AddComponent<Owner>();
    game::RegisterListener<EventID::UnitDie>(
        player, [&](engine::Component*, const game::UnitDieData&) { calls.push_back("player"); });
    Record(player, "player");
    Record(tracker, "tracker");
    Record(nullptr, "process");

    engine::SceneManager::LoadSceneNow("Menu");
    Post();
    // The player died with its scene. A registration with a null owner is tied to no object, so a
    // scene change does not end it.
    EXPECT_EQ(calls, (Calls{"tracker", "process"}));
}

}  // namespace
