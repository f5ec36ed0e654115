/*
 * Simulates and draws short-lived coloured shapes. Simulate moves and expires the particles in
 * flight, then turns elapsed time into new ones through Emit, which calls SpawnOne up to
 * maxParticles. Two flags drive this: emitting_ says that time produces particles, while playing_
 * stays set until Update finds emission over and the last particle gone. Draw derives size and
 * colour from each particle's age as a fraction of its lifetime.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/resources/JsonUtil.h"

namespace engine {
namespace {
Color LerpColor(Color a, Color b, float t) {
    return {mathf::Lerp(a.r, b.r, t), mathf::Lerp(a.g, b.g, t), mathf::Lerp(a.b, b.b, t), mathf::Lerp(a.a, b.a, t)};
}
FloatRange ReadRange(const Json& j, const char* key, FloatRange fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    // A plain number fixes both ends: 2 becomes 2..2. A two-element array is min and max;
    // otherwise the keys min and max are read, each with its own fallback.
    if (it->is_number()) {
        float v = ReadJsonNumber<float>(*it);
        return {v, v};
    }
    if (it->is_array() && it->size() == 2) return {ReadJsonNumber<float>((*it)[0]), ReadJsonNumber<float>((*it)[1])};
    return {Read<float>(*it, "min", fallback.min), Read<float>(*it, "max", fallback.max)};
}
}  // namespace

Vector2 ParticleSystem::Origin() const {
    return gameObject() ? transform().position() : Vector2{};
}

void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    // Particles already in flight are kept; only the cycle and the fractional debt start over.
    cycleTime_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // emitting_ is left alone, so a call on a stopped system gives a single burst and Update
    // clears playing_ once it has died out.
    playing_ = true;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
    Random& rng = Random::Cosmetic();
    Particle p;
    // Local particles are stored relative to the object, and Draw adds its position.
    Vector2 origin = worldSpace ? Origin() : Vector2{};
    p.position = emitRadius > 0 ? origin + rng.InsideUnitCircle() * emitRadius : origin;
    // A flipped object emits mirrored, so a muzzle effect follows the unit's facing.
    float dir = angle;
    // Mirrors about the vertical axis: 30 degrees becomes 150.
    if (gameObject() && transform().flipped()) dir = 180.0f - dir;
    float a = (dir + rng.Range(-angleSpread * 0.5f, angleSpread * 0.5f)) * kDeg2Rad;
    p.velocity = Vector2{std::cos(a), std::sin(a)} * rng.Range(speed.min, speed.max);
    // The floor keeps the age fraction in Draw from dividing by zero.
    p.lifetime = std::max(rng.Range(lifetime.min, lifetime.max), 1e-3f);
    p.sizeFactor = rng.Range(startSize.min, startSize.max);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move what is in flight first, so a particle born this step starts at its origin.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        // Without the clamp a long step would reverse the motion: drag 4 over 0.5 s gives a factor
        // of -1.
        if (drag > 0) p.velocity *= std::max(0.0f, 1.0f - drag * dt);
        p.position += p.velocity * dt;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());

    if (!emitting_) return;
    float remaining = dt;
    // The step is cut at cycle ends so that a loop's bursts fall in order: with duration 1,
    // cycleTime_ 0.75 and dt 0.5, it runs 0.25, bursts, then runs 0.25 of the next cycle. Without
    // a positive duration the whole step is one slice.
    while (remaining > 0 && emitting_) {
        float cycleLeft = duration > 0 ? duration - cycleTime_ : remaining;
        float slice = std::min(remaining, std::max(cycleLeft, 0.0f));
        // Fractions carry over: 10 a second at 0.016 s adds 0.16 a step, so the seventh step
        // reaches 1.12, emits one and keeps 0.12. Whole particles refused at maxParticles are not
        // owed later.
        emitDebt_ += rateOverTime * slice;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        cycleTime_ += slice;
        remaining -= slice;
        if (duration > 0 && cycleTime_ >= duration) {
            if (loop) {
                cycleTime_ = 0;
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
        if (slice <= 0 && !loop) break;
    }
}

void ParticleSystem::OnEnable() {
    DrawableComponent::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(Renderer& renderer, const Camera& camera) {
    const float ppu = camera.PixelsPerUnit();
    const Vector2 shift = worldSpace ? Vector2{} : Origin();
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime;
        float size = p.sizeFactor * mathf::Lerp(1.0f, endSizeFactor, t) * ppu;
        if (size < 0.5f) continue;
        Color c = LerpColor(startColor, endColor, t);
        if (c.a <= 0) continue;
        Vector2 s = camera.WorldToScreen(p.position + shift);
        if (particleShape == ParticleShape::Circle)
            renderer.FillCircle(s, size * 0.5f, c);
        else
            renderer.FillRect({s.x - size * 0.5f, s.y - size * 0.5f, size, size}, c);
    }
}

void ParticleSystem::Configure(const Json& fields) {
    ConfigureSorting(fields);
    duration = ReadAmount(fields, "duration", duration);
    loop = Read<bool>(fields, "loop", loop);
    playOnAwake = Read<bool>(fields, "playOnAwake", playOnAwake);
    rateOverTime = ReadAmount(fields, "rateOverTime", rateOverTime);
    burstCount = Read<int>(fields, "burstCount", burstCount);
    maxParticles = Read<int>(fields, "maxParticles", maxParticles);
    emitRadius = ReadAmount(fields, "emitRadius", emitRadius);
    lifetime = ReadRange(fields, "lifetime", lifetime);
    speed = ReadRange(fields, "speed", speed);
    angle = Read<float>(fields, "angle", angle);
    angleSpread = Read<float>(fields, "angleSpread", angleSpread);
    gravity = Read<float>(fields, "gravity", gravity);
    drag = Read<float>(fields, "drag", drag);
    worldSpace = Read<bool>(fields, "worldSpace", worldSpace);
    // Any name other than square selects the circle.
    if (auto it = fields.find("shape"); it != fields.end())
        particleShape = it->get<std::string>() == "square" ? ParticleShape::Square : ParticleShape::Circle;
    startSize = ReadRange(fields, "startSize", startSize);
    endSizeFactor = ReadAmount(fields, "endSizeFactor", endSizeFactor);
    startColor = ReadColor(fields, "startColor", startColor);
    endColor = ReadColor(fields, "endColor", endColor);
}

}  // namespace engine
