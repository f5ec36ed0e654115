/*
 * Drives a scene change behind a loading screen. Bind finds the widgets and hides the screen; Show
 * picks a guide and a tip, then starts the background load of the shared nextScene with activation
 * held back; Update turns the load's progress into a percentage and finally releases the
 * activation. The tips sit in a cache shared by all instances and filled on first use.
 */
#include "frontend/flow/Loading.h"

#include <algorithm>
#include <optional>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "foundation/StaticValue.h"
#include "frontend/flow/Utility.h"
#include "gameplay/sound/SoundManager.h"

namespace game {

std::string Loading::nextScene = StaticValue::SCENE_LOGIN;

namespace {
std::optional<std::vector<std::string>>& TipsCache() {
    static std::optional<std::vector<std::string>> tips;
    return tips;
}
}  // namespace

const std::vector<std::string>& Loading::Tips() {
    auto& cache = TipsCache();
    if (!cache) {
        // Filling the optional before the read makes a missing or malformed resource count as
        // read: the warning is logged once and later calls return the empty list until ResetTips.
        cache.emplace();
        std::optional<engine::Json> json = engine::Resources::LoadJson(kTipsResource);
        if (json && json->is_array()) {
            for (const auto& tip : *json)
                if (tip.is_string()) cache->push_back(tip.get<std::string>());
        } else {
            engine::Log::Warning(std::string("[Loading] ") + kTipsResource + " is not a list of tips");
        }
    }
    return *cache;
}

void Loading::SetTips(std::vector<std::string> tips) {
    TipsCache() = std::move(tips);
}

void Loading::ResetTips() {
    TipsCache().reset();
}

std::string Loading::TipLine(const std::vector<std::string>& tips, engine::Random& random) {
    if (tips.empty()) return {};
    const std::string& tip = tips[static_cast<size_t>(random.Range(0, static_cast<int>(tips.size())))];
    return engine::Format("TIPS: {0}", {Utility::ToUpper(tip)});
}

void Loading::Bind(engine::ui::Widget* root) {
    root_ = root;
    // Binding again would otherwise append the new guides to the old root's pointers.
    sprGuides_.clear();
    if (root_ == nullptr) return;
    textTip_ = root_->Find<engine::ui::Text>("Tip");
    loadingPercent_ = root_->Find<engine::ui::Text>("Percent");
    bar_ = root_->Find<engine::ui::Image>("Bar/Fill");
    if (engine::ui::Widget* guides = root_->Find("Guides"))
        for (const auto& g : guides->children()) sprGuides_.push_back(g.get());
    root_->SetActive(false);
}

bool Loading::IsShown() const {
    return root_ != nullptr && root_->activeInHierarchy();
}

void Loading::Show() {
    SoundManager::StopMusic();
    if (root_ != nullptr) root_->SetActive(true);
    engine::Random& random = engine::Random::Cosmetic();
    guideIndex_ = sprGuides_.empty() ? -1 : random.Range(0, static_cast<int>(sprGuides_.size()));
    for (size_t i = 0; i < sprGuides_.size(); ++i) sprGuides_[i]->SetActive(static_cast<int>(i) == guideIndex_);
    if (textTip_ != nullptr) textTip_->SetText(TipLine(Tips(), random));
    progress_ = 0;
    ShowProgress();
    timerLoading_ = engine::Time::realtimeSinceStartup();
    async_ = engine::SceneManager::LoadSceneAsync(nextScene);
    if (async_ != nullptr) async_->allowSceneActivation = false;
}

void Loading::ShowProgress() {
    // Adding 0.5 before the cast rounds to the nearest whole number: 0.556 gives 56.1 and shows
    // 56%, where plain truncation would show 55%.
    if (loadingPercent_ != nullptr)
        loadingPercent_->SetText(engine::Format(kFormatPercent, {static_cast<int>(progress_ * 100.0f + 0.5f)}));
    if (bar_ != nullptr) bar_->SetFillAmount(progress_);
}

void Loading::Update() {
    if (async_ == nullptr) return;
    // A raw progress of 0.9 counts as complete: 0.45 becomes 0.5, and values above 0.9 are clamped
    // to 1.
    progress_ = std::clamp(async_->progress / 0.9f, 0.0f, 1.0f);
    ShowProgress();
    if (progress_ >= 0.99f && engine::Time::realtimeSinceStartup() - timerLoading_ >= kMinimumSeconds) {
        async_->allowSceneActivation = true;
        // Dropping the handle makes later Updates return at once, so the activation is released
        // one time per Show.
        async_.reset();
    }
}

}  // namespace game
