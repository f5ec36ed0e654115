#pragma once
// The one stored profile of the device: a typed stored item per thing the game remembers.
// Callers read an item by conversion and change it with Set; SaveAll makes changes durable.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "profile/prefs/ProfileDataTypes.h"
#include "profile/prefs/UserProfileItems.h"

namespace game {

// The default of the date items: 9 November 1991, midnight.
ProfileDateTime UserProfileDefaultDate();

namespace user_profile_detail {
using IntItem = IntProfileData;
using StringItem = StringProfileData;
using BoolItem = BoolProfileData;
using FloatItem = FloatProfileData;
using DateTimeItem = DateTimeProfileData;
using IntValue = int32_t;
using StringValue = std::string;
using BoolValue = bool;
using FloatValue = float;
using DateTimeValue = ProfileDateTime;
}  // namespace user_profile_detail

// The profile as plain values, one field per item with the same name.
struct RawUserProfile {
#define RAW_USER_PROFILE_FIELD_(field, tag, kind, def) user_profile_detail::kind##Value field = def;
    USER_PROFILE_ITEMS(RAW_USER_PROFILE_FIELD_)
#undef RAW_USER_PROFILE_FIELD_
};

class UserProfile {
public:
    static constexpr int kItemCount = 48;

    // Creates every item in table order: each loads its stored value or stores its default.
    explicit UserProfile(const DataEncryption& encryption, engine::Preferences* prefs = nullptr);

private:
    // First, so the items below can be built from them.
    const DataEncryption& encryption_;
    engine::Preferences* prefs_;

public:
#define USER_PROFILE_FIELD_(field, tag, kind, def) \
    user_profile_detail::kind##Item field{tag, def, encryption_, true, prefs_};
    USER_PROFILE_ITEMS(USER_PROFILE_FIELD_)
#undef USER_PROFILE_FIELD_

    // Calls `visit(item)` for every item, in table order.
    template <class F>
    void ForEachItem(F&& visit) {
#define USER_PROFILE_VISIT_(field, tag, kind, def) visit(field);
        USER_PROFILE_ITEMS(USER_PROFILE_VISIT_)
#undef USER_PROFILE_VISIT_
    }

    // Sets every item to the same-named field, in table order.
    void ResetTo(const RawUserProfile& newData);
    RawUserProfile GetRawUserProfile() const;
    std::string GetRawUserProfileJsonString() const;
};

}  // namespace game
