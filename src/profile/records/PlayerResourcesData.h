#pragma once
// The player's currencies. Amounts are 32-bit: receiving saturates at the largest value,
// consuming stops at 0, and a negative amount is refused with a log.
namespace game {

class PlayerResourcesData {
public:
    int coin = 0;
    int gem = 0;
    int stamina = 0;
    int medal = 0;
    int tournamentTicket = 0;

    // Below 1: nothing at all. Otherwise change, save, then post the event with the amount
    // actually added or taken.
    void ReceiveCoin(int value);
    void ConsumeCoin(int value);
    void ReceiveGem(int value);
    void ConsumeGem(int value);
    void ReceiveStamina(int value);
    void ConsumeStamina(int value);
    void ReceiveMedal(int value);
    void ConsumeMedal(int value);
    void ReceiveTournamentTicket(int value);
    void ConsumeTournamentTicket(int value);
    // A new day tops the free tickets up to TOURNAMENT_FREE_ENTRANCE.
    void ResetTicketNewday();
    void Save();
};

}  // namespace game
