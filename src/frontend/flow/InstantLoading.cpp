/*
 * Runs a seconds counter over a widget tree that Bind hands in: Show restarts one named coroutine
 * that lowers the count, rewrites the label and switches the root off at zero, while Hide stops it
 * early.
 */
#include "frontend/flow/InstantLoading.h"

#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace game {

void InstantLoading::Bind(engine::ui::Widget* root) {
    root_ = root;
    labelTimeout_ = root_ != nullptr ? root_->Find<engine::ui::Text>("Box/Timeout") : nullptr;
    if (root_ != nullptr) root_->SetActive(false);
}

bool InstantLoading::IsShown() const {
    return root_ != nullptr && root_->activeSelf();
}

void InstantLoading::WriteLabel() {
    if (labelTimeout_ != nullptr) labelTimeout_->SetText(std::to_string(timeout_));
}

void InstantLoading::Show(int timeout) {
    StopCoroutine("Countdown");
    timeout_ = timeout;
    WriteLabel();
    if (root_ != nullptr) root_->SetActive(true);
    StartCoroutine(Countdown(), "Countdown");
}

void InstantLoading::Hide() {
    StopCoroutine("Countdown");
    if (root_ != nullptr) root_->SetActive(false);
}

engine::Coroutine InstantLoading::Countdown() {
    while (true) {
        co_await engine::Wait(1.0);
        // The wait comes before the first decrement, so Show(3) displays 3, then 2, then 1, and
        // closes after about three seconds.
        --timeout_;
        WriteLabel();
        if (timeout_ <= 0) {
            if (root_ != nullptr) root_->SetActive(false);
            co_return;
        }
    }
}

}  // namespace game
