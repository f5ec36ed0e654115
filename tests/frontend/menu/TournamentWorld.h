#pragma once
// The menu with the date service under the test's hand: the local clock over a wall clock the
// test sets (answered at the next step of the service), or a scripted source whose replies the
// test gives (absent answers and version codes).
#include <memory>
#include <optional>
#include <string>

#include "MenuWorld.h"
#include "engine/ui/Text.h"
#include "online/DateTime.h"
#include "online/MasterInfo.h"
#include "progression/tournament/TournamentSeason.h"

namespace game::test {

struct ScriptedDateSource : MasterInfoSource {
    struct State {
        int begun = 0;
        std::optional<MasterInfoReply> next;
    };
    explicit ScriptedDateSource(std::shared_ptr<State> s) : state(std::move(s)) {}
    std::string Begin(int) override {
        ++state->begun;
        return "scripted";
    }
    std::optional<MasterInfoReply> Poll() override {
        std::optional<MasterInfoReply> reply = std::move(state->next);
        state->next.reset();
        return reply;
    }
    void Cancel() override {}
    std::shared_ptr<State> state;
};

class TournamentWorld : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        GameData::Instance().mode = GameMode::Campaign;
        GameData::Instance().isTournamentRun = false;
    }
    void TearDown() override {
        MasterInfo::Install(nullptr);
        GameData::Instance().mode = GameMode::Campaign;
        GameData::Instance().isTournamentRun = false;
        MenuWorld::TearDown();
    }

    // The date service on the local clock over `wall` (kept across installs, as the stored latest
    // date is), with its first answer in.
    void InstallLocalClock() {
        if (!clock_)
            clock_ = std::make_shared<LocalDateClock>(std::make_unique<MemoryLatestDateStore>(), [this] { return wall; });
        MasterInfo::Install(std::make_unique<MasterInfo>(MasterInfoSettings{}, clock_,
                                                         std::make_unique<LocalMasterInfoSource>(clock_)));
        StepService();
    }
    // The date service on a scripted source; its first request is out, unanswered.
    void InstallScripted() {
        scripted = std::make_shared<ScriptedDateSource::State>();
        clock_ = std::make_shared<LocalDateClock>(std::make_unique<MemoryLatestDateStore>(), [this] { return wall; });
        MasterInfo::Install(std::make_unique<MasterInfo>(MasterInfoSettings{}, clock_,
                                                         std::make_unique<ScriptedDateSource>(scripted)));
    }
    // The scripted source answers the request that is out: a date and a code, or nothing.
    void Reply(std::optional<int> code) {
        ASSERT_TRUE(scripted);
        if (code)
            scripted->next = MasterInfoReply{true, {}, "{\"code\":" + std::to_string(*code) +
                                                           ",\"data\":{\"dateTime\":\"" + FormatDateTime(wall) + "\"}}"};
        else
            scripted->next = MasterInfoReply{true, "connection refused", ""};
        StepService();
    }
    static void StepService() { MasterInfo::Instance().Step(0.02f); }

    // The menu with stage 1.3 passed on Normal.
    void OpenUnlockedMenu(bool recordingHost = true) {
        PassNormal(1, 3);
        OpenMenu(recordingHost);
    }
    // The tournament button pressed and the service's answer in.
    void OpenTournament() {
        ASSERT_TRUE(Click("MainMenu/PanelMainMenu/Buttons/BtnTournament"));
        StepService();
        Frames(1);
    }
    static std::string Season(DateTime date) { return MasterInfo::GetWeekRangeString(date); }
    std::string TextOf(const std::string& path) const {
        auto* t = menu->canvas()->Find<engine::ui::Text>(path);
        return t != nullptr ? t->text() : "<none>";
    }

    DateTime wall = MakeDateTime(2026, 12, 23, 10, 0, 0);  // a Wednesday: the week 21/12 - 27/12
    std::shared_ptr<ScriptedDateSource::State> scripted;

private:
    std::shared_ptr<LocalDateClock> clock_;
};

}  // namespace game::test
