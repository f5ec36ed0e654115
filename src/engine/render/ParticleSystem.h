#pragma once
// A cosmetic effect of coloured shapes: emits over time and in bursts, moves them with speed,
// spread and gravity, and grows and fades them over their life. Uses the cosmetic random
// stream, so effects never change a run. Simulated in Update with scaled game time.
#include <string_view>
#include <vector>

#include "engine/render/DrawableComponent.h"

namespace engine {

struct FloatRange {
    float min = 0, max = 0;
};

enum class ParticleShape { Circle, Square };

class ParticleSystem : public DrawableComponent {
public:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float sizeFactor = 1;
    };

    // Emission.
    float duration = 1;       // seconds of one cycle
    bool loop = true;         // a cycle ends by starting again (and bursting again)
    bool playOnAwake = true;  // plays whenever the object becomes active
    float rateOverTime = 10;  // particles per second while emitting
    int burstCount = 0;       // particles at the start of each cycle
    int maxParticles = 500;
    float emitRadius = 0;  // particles start inside this circle about the object
    // Motion.
    FloatRange lifetime{1, 1};
    FloatRange speed{1, 2};
    float angle = 90;        // direction of emission, degrees counter-clockwise from right
    float angleSpread = 30;  // full width of the cone, degrees (360: all around)
    float gravity = 0;       // world units per second squared, downward
    float drag = 0;          // fraction of speed lost per second
    bool worldSpace = true;  // particles stay where they were emitted as the object moves
    // Look.
    ParticleShape particleShape = ParticleShape::Circle;
    FloatRange startSize{0.2f, 0.2f};  // diameter, world units
    float endSizeFactor = 1;           // size at death relative to the start size
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};

    // Starts (or restarts) emission from the beginning of a cycle.
    void Play();
    // Stops emitting; particles in flight live out their life unless `clear`.
    void Stop(bool clear = false);
    // Removes every particle in flight (emission goes on if playing).
    void Clear();
    void Emit(int count);
    // Emitting, or particles still in flight from this play.
    bool IsPlaying() const { return playing_ && (emitting_ || !particles_.empty()); }
    bool IsEmitting() const { return playing_ && emitting_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the effect by `dt` seconds (Update calls it with the scaled frame time).
    void Simulate(float dt);

    void OnEnable() override;
    void Update() override;
    void Draw(Renderer& renderer, const Camera& camera) override;
    bool Visible() const override { return DrawableComponent::Visible() && !particles_.empty(); }
    void Configure(const Json& fields) override;
    std::string_view TypeName() const override { return "ParticleSystem"; }

private:
    Vector2 Origin() const;
    void SpawnOne();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
