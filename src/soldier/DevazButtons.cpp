/*
 * Polls the named buttons once a frame and posts an event only on the frame a button changes. Fire
 * also posts its release, so the listener can hold a firing state between the true and the false
 * event.
 */
#include "soldier/DevazButtons.h"

#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "foundation/EventDispatcherExtension.h"

namespace game {

void DevazButtons::Update() {
    namespace N = engine::InputNames;
    using engine::Input;
    if (Input::GetButtonDown(N::kJump)) PostEvent<EventID::ClickButtonJump>(this);
    if (Input::GetButtonDown(N::kFire)) PostEvent<EventID::ClickButtonShoot>(this, true);
    if (Input::GetButtonUp(N::kFire)) PostEvent<EventID::ClickButtonShoot>(this, false);
    if (Input::GetButtonDown(N::kGrenade)) PostEvent<EventID::ClickButtonThrowGrenade>(this);
    if (Input::GetButtonDown(N::kSwitchGun)) PostEvent<EventID::ToggleSwitchGun>(this);
    if (Input::GetButtonDown(N::kAutoFire)) PostEvent<EventID::ToggleAutoFire>(this);
}

}  // namespace game
