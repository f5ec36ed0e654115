// The player's stored records: a profile value as it sits in the preferences (check text, ".",
// Base64 cipher text) is decrypted, and its plain text, or the input itself when it does not
// decrypt, is read as every record and as every typed profile value. Whatever reads is written
// back and must read again to the same text; a record's stored form must decrypt to its text.
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "profile/prefs/DataEncryption.h"
#include "profile/prefs/ProfileSettings.h"
#include "profile/prefs/ProfileValueText.h"
#include "profile/records/RecordJson.h"

namespace {

using namespace game;

const DataEncryption& Encryption() {
    static const DataEncryption encryption(ProfileSettings::kDefaultPassPhrase, ProfileSettings::kDefaultSalt);
    return encryption;
}

void CheckStoredForm(const std::string& plain) {
    std::string stored = Encryption().Encrypt(plain);
    std::optional<std::string> back = Encryption().Decrypt(stored);
    if (!back || *back != plain)
        fuzz::Broken("an encrypted record does not decrypt to its text", plain, back.value_or("<none>"));
}

template <class R>
void ReadRecord(std::string_view text, const char* name) {
    R record{};
    std::string error;
    if (!ParseRecordText(text, name, record, error)) return;
    const std::string written = RecordJsonText(record);
    R again{};
    if (!ParseRecordText(written, name, again, error))
        fuzz::Broken(std::string(name) + ": the written record does not read: " + error, written);
    const std::string rewritten = RecordJsonText(again);
    if (rewritten != written)
        fuzz::Broken(std::string(name) + ": the record changes when read back", written, rewritten);
    CheckStoredForm(written);
}

template <class T>
void ReadValue(std::string_view text, const char* name) {
    T value{};
    if (!FromProfileText(text, value)) return;
    const std::string written = ToProfileText(value);
    T again{};
    if (!FromProfileText(written, again))
        fuzz::Broken(std::string(name) + ": the written value does not read", written);
    // The text is compared: the profile's own equality of values is approximate on purpose.
    const std::string rewritten = ToProfileText(again);
    if (rewritten != written)
        fuzz::Broken(std::string(name) + ": the value changes when read back", written, rewritten);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    const std::string_view input = fuzz::Text(data, size);
    const std::optional<std::string> plain = Encryption().Decrypt(input);
    const std::string_view text = plain ? std::string_view(*plain) : input;

    ReadRecord<PlayerProfile>(text, "PlayerProfile");
    ReadRecord<PlayerResourcesData>(text, "PlayerResourcesData");
    ReadRecord<PlayerDevazRecord>(text, "PlayerDevazData");
    ReadRecord<PlayerDevazSkillRecord>(text, "PlayerDevazSkillData");
    ReadRecord<PlayerGunRecord>(text, "PlayerGunData");
    ReadRecord<PlayerGrenadeRecord>(text, "PlayerGrenadeData");
    ReadRecord<PlayerMeleeWeaponRecord>(text, "PlayerMeleeWeaponData");
    ReadRecord<PlayerCampaignStageProgressRecord>(text, "PlayerCampaignStageProgessData");
    ReadRecord<PlayerCampaignRewardProgressRecord>(text, "PlayerCampaignRewardProgessData");
    ReadRecord<PlayerBoosterRecord>(text, "PlayerBoosterData");
    ReadRecord<PlayerSelectingBoosterRecord>(text, "PlayerSelectingBooster");
    ReadRecord<PlayerDailyQuestRecord>(text, "PlayerDailyQuestData");
    ReadRecord<PlayerAchievementRecord>(text, "PlayerAchievementData");
    ReadRecord<PlayerTutorialRecord>(text, "PlayerTutorialData");

    // The older campaign record is only ever read, and converted to the stage record.
    PlayerCampaignProgressRecord older;
    std::string error;
    if (ParseRecordText(text, "PlayerCampaignProgessData", older, error)) {
        PlayerCampaignStageProgressRecord stages;
        RecordAccess::Load(stages, older.Convert());
        ReadRecord<PlayerCampaignStageProgressRecord>(RecordJsonText(stages), "converted PlayerCampaignProgessData");
    }

    ReadValue<int32_t>(text, "int");
    ReadValue<int64_t>(text, "long");
    ReadValue<bool>(text, "bool");
    ReadValue<float>(text, "float");
    ReadValue<double>(text, "double");
    ReadValue<std::string>(text, "string");
    ReadValue<ProfileDateTime>(text, "date");
    ReadValue<engine::Vector2>(text, "Vector2");
    ReadValue<engine::Vector3>(text, "Vector3");
    ReadValue<ProfileVector4>(text, "Vector4");
    ReadValue<ProfileQuaternion>(text, "Quaternion");
    ReadValue<ProfileRect>(text, "Rect");
    return 0;
}
