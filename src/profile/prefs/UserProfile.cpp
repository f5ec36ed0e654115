/*
 * Moves the whole profile to and from plain values by expanding the item table once per operation.
 * An item added to the table is therefore reset, copied and exported without further code here.
 */
#include "profile/prefs/UserProfile.h"

#include <nlohmann/json.hpp>

#include "foundation/StaticValue.h"

namespace game {

ProfileDateTime UserProfileDefaultDate() {
    return MakeProfileDateTime(StaticValue::defaultDate.year, StaticValue::defaultDate.month,
                               StaticValue::defaultDate.day);
}

// The body is empty because the items are built by their member initializers, after the two
// members set here.
UserProfile::UserProfile(const DataEncryption& encryption, engine::Preferences* prefs)
    : encryption_(encryption), prefs_(prefs) {}

// Only sets the items; the caller still has to save.
void UserProfile::ResetTo(const RawUserProfile& newData) {
#define USER_PROFILE_RESET_(field, tag, kind, def) field.Set(newData.field);
    USER_PROFILE_ITEMS(USER_PROFILE_RESET_)
#undef USER_PROFILE_RESET_
}

RawUserProfile UserProfile::GetRawUserProfile() const {
    RawUserProfile raw;
#define USER_PROFILE_RAW_(field, tag, kind, def) raw.field = field.data();
    USER_PROFILE_ITEMS(USER_PROFILE_RAW_)
#undef USER_PROFILE_RAW_
    return raw;
}

namespace {
template <class T>
nlohmann::ordered_json RawValue(const T& value) {
    return nlohmann::ordered_json(value);
}
// JSON has no date type, so this overload, preferred over the template, writes the date as text.
nlohmann::ordered_json RawValue(const ProfileDateTime& value) {
    return nlohmann::ordered_json(ToProfileText(value));
}
}  // namespace

std::string UserProfile::GetRawUserProfileJsonString() const {
    RawUserProfile raw = GetRawUserProfile();
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
// The key is the field's own name, and ordered_json keeps the keys in table order.
#define USER_PROFILE_JSON_(field, tag, kind, def) j[#field] = RawValue(raw.field);
    USER_PROFILE_ITEMS(USER_PROFILE_JSON_)
#undef USER_PROFILE_JSON_
    return j.dump();
}

}  // namespace game
