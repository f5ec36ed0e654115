/*
 * Lets a behaviour be switched on and off and start sequences or delayed calls on its game object.
 * Timing is left to the coroutine scheduler, which is given this component as the starter so that
 * its sequences can be found and stopped later.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return Behaviours::Runs(*this);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Kept even while the object is inactive: the activation pass in GameObject reads it later and
    // calls OnEnable then.
    enabled_ = enabled;
    if (destroyed_ || gameObject_ == nullptr || !gameObject_->activeInHierarchy()) return;
    // enabledCalled_ keeps the two hooks paired. It changes before the hook runs, so a SetEnabled
    // call from inside the hook sees the new state.
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

CoroutineId Component::StartCoroutine(Coroutine routine, std::string name) {
    return Coroutines::Start(gameObject_, this, std::move(routine), std::move(name));
}
void Component::StopCoroutine(CoroutineId id) {
    Coroutines::Stop(id);
}
void Component::StopCoroutine(const std::string& name) {
    Coroutines::StopNamed(this, name);
}
void Component::StopAllCoroutines() {
    Coroutines::StopAllOf(this);
}

CoroutineId Component::Invoke(const std::string& name, double delaySeconds, std::function<void()> fn) {
    return InvokeAfter(this, name, delaySeconds, std::move(fn), false);
}
CoroutineId Component::InvokeRealtime(const std::string& name, double delaySeconds, std::function<void()> fn) {
    return InvokeAfter(this, name, delaySeconds, std::move(fn), true);
}
void Component::CancelInvoke(const std::string& name) {
    // The prefix matches the one InvokeAfter adds, which keeps delayed calls apart from sequences
    // of the same name.
    Coroutines::StopNamed(this, "invoke:" + name);
}
bool Component::IsInvoking(const std::string& name) const {
    return Coroutines::IsRunningNamed(this, "invoke:" + name);
}

}  // namespace engine
