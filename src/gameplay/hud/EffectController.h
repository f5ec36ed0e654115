#pragma once
// The effects of a run: one particle system per effect name (a new request restarts it at the
// new place), the floating damage numbers and texts, and the hit words, each kept in its own
// pool. The first instance serves the whole process; later copies destroy themselves.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "foundation/GameEnums.h"
#include "foundation/ObjectPooling.h"
#include "gameplay/hud/EffectText.h"
#include "gameplay/hud/TextDamage.h"

namespace engine {
class ParticleSystem;
}

namespace game {

struct AttackData;

class EffectController : public engine::Component {
public:
    static constexpr float kCritShake = 0.1f, kCritShakeSeconds = 0.1f;
    // The HUD's top band (health, clock, coins, pause) as a share of the screen's height: numbers
    // and texts rise to its edge at most.
    static constexpr float kHudTopBand = 240.0f / 1080.0f;

    ObjectPooling<TextDamage> poolTextDamage;
    ObjectPooling<EffectTextBANG> poolTextBANG;
    ObjectPooling<EffectTextCRIT> poolTextCRIT;
    ObjectPooling<EffectTextWHAM> poolTextWHAM;

    // The serving instance, made (and kept across scenes) when there is none.
    static EffectController* Instance();
    static EffectController* Current();

    // The field of an effect name ("fxBulletImpact" for BulletImpactNormal); empty for None.
    static std::string FieldName(EffectObjectName name);
    void SpawnParticleEffect(EffectObjectName name, engine::Vector3 position);
    engine::ParticleSystem* ParticleEffect(EffectObjectName name) const;

    // A hit's number: added to the fresh number of the same target (one within
    // TextDamage::kMergeRadius of the hit), else a new one.
    TextDamage* SpawnTextDamageTMP(engine::Vector3 position, const AttackData& attack,
                                   engine::GameObject* parent = nullptr);
    TextDamage* SpawnTextTMP(engine::Vector3 position, engine::Color color, std::string content, float fontSize,
                             engine::GameObject* parent = nullptr);
    // The critical mark: its word, a small camera shake and its sound.
    EffectText* SpawnTextCRIT(engine::Vector3 position, engine::GameObject* parent = nullptr);
    EffectText* SpawnHitWord(HitWord word, engine::Vector3 position, engine::GameObject* parent = nullptr);

    void Awake() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "EffectController"; }

private:
    TextDamage* TakeTextDamage();
    // `position` lowered so an effect rising `rise` with text `fontSize` high stays under the
    // HUD's top band of the main camera's picture.
    static engine::Vector3 UnderHud(engine::Vector3 position, float rise, float fontSize);
    std::vector<engine::Handle<TextDamage>> damageNumbers_;  // the ones that may still take hits
    template <class T>
    T* TakeWord(ObjectPooling<T>& pool);
    engine::ParticleSystem* MakeParticleEffect(EffectObjectName name);
    std::array<engine::Handle<engine::ParticleSystem>, 16> effects_{};
};

}  // namespace game
