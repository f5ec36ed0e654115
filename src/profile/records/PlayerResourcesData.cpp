/*
 * Changes the player's currency counters along one path: Accept filters the amount, Add or Take
 * alters the counter and reports the real difference, Save hands the whole object to the store,
 * and Post passes that difference to listeners. Saving comes before posting, so a listener runs
 * after the new balance has been handed over. Tournament tickets follow the same path but post no
 * event.
 */
#include "profile/records/PlayerResourcesData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/RecordJson.h"
#include "profile/records/RecordMath.h"
#include "profile/records/RecordStore.h"

namespace game {

namespace {

// Zero is dropped silently while a negative amount is logged; either way the caller neither saves
// nor posts.
bool Accept(int value, const char* operation) {
    if (value >= 1) return true;
    if (value < 0)
        engine::Log::Warning(std::string("[") + operation + "] Refused negative amount=" + std::to_string(value));
    return false;
}

// The amount actually added (0 at the ceiling).
int Add(int& held, int value) {
    // With 2147483600 held and 100 received, held stops at 2147483647 and the result is 47.
    int before = held;
    held = SaturatingAdd(held, value);
    return held - before;
}

// The amount actually taken (never more than was held).
int Take(int& held, int value) {
    // Has to be worked out before held changes. Holding 30 and consuming 50 takes 30 and leaves 0,
    // with no refusal, so a caller that needs the full price must check the balance first.
    int taken = std::min(std::max(held, 0), value);
    held = std::max(0, held - value);
    return taken;
}

template <EventID E>
void Post(int amount) {
    // The amount can be 0, for example after consuming from an empty balance, so the event alone
    // does not prove a change.
    EventDispatcher::Instance().PostEvent<E>(nullptr, amount);
}

}  // namespace

void PlayerResourcesData::ReceiveCoin(int value) {
    if (!Accept(value, "ReceiveCoin")) return;
    int added = Add(coin, value);
    Save();
    Post<EventID::ReceiveCoin>(added);
}

void PlayerResourcesData::ConsumeCoin(int value) {
    if (!Accept(value, "ConsumeCoin")) return;
    int taken = Take(coin, value);
    Save();
    Post<EventID::ConsumeCoin>(taken);
}

void PlayerResourcesData::ReceiveGem(int value) {
    if (!Accept(value, "ReceiveGem")) return;
    int added = Add(gem, value);
    Save();
    Post<EventID::ReceiveGem>(added);
}

void PlayerResourcesData::ConsumeGem(int value) {
    if (!Accept(value, "ConsumeGem")) return;
    int taken = Take(gem, value);
    Save();
    Post<EventID::ConsumeGem>(taken);
}

void PlayerResourcesData::ReceiveStamina(int value) {
    if (!Accept(value, "ReceiveStamina")) return;
    int added = Add(stamina, value);
    Save();
    Post<EventID::ReceiveStamina>(added);
}

void PlayerResourcesData::ConsumeStamina(int value) {
    if (!Accept(value, "ConsumeStamina")) return;
    int taken = Take(stamina, value);
    Save();
    Post<EventID::ConsumeStamina>(taken);
}

void PlayerResourcesData::ReceiveMedal(int value) {
    if (!Accept(value, "ReceiveMedal")) return;
    int added = Add(medal, value);
    Save();
    Post<EventID::ReceiveMedal>(added);
}

void PlayerResourcesData::ConsumeMedal(int value) {
    if (!Accept(value, "ConsumeMedal")) return;
    int taken = Take(medal, value);
    Save();
    Post<EventID::ConsumeMedal>(taken);
}

void PlayerResourcesData::ReceiveTournamentTicket(int value) {
    if (!Accept(value, "ReceiveTournamentTicket")) return;
    Add(tournamentTicket, value);
    Save();
}

void PlayerResourcesData::ConsumeTournamentTicket(int value) {
    if (!Accept(value, "ConsumeTournamentTicket")) return;
    Take(tournamentTicket, value);
    Save();
}

// Only raises the count: a player holding more keeps the surplus. The record is saved even when
// nothing changed.
void PlayerResourcesData::ResetTicketNewday() {
    if (tournamentTicket < StaticValue::TOURNAMENT_FREE_ENTRANCE)
        tournamentTicket = StaticValue::TOURNAMENT_FREE_ENTRANCE;
    Save();
}

void PlayerResourcesData::Save() {
    RecordStore::Store(ProfileManager::userProfile().playerResourcesData, RecordJsonText(*this),
                       "PlayerResourcesData=");
}

}  // namespace game
