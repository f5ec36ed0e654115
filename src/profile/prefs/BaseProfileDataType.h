#pragma once
// One stored item of the profile: the current value in memory, kept in the preferences under an
// encrypted key as an encrypted text. Writing changes the preference map in memory only; the
// profile's SaveAll makes it durable.
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/storage/Preferences.h"
#include "profile/prefs/DataEncryption.h"
#include "profile/prefs/ObscuredNumber.h"
#include "profile/prefs/ProfileValueText.h"

namespace game {

// How the last Load went. Unreadable means the preferences hold the key but its text failed the
// check, did not decode or did not parse: the stored text is still there, untouched.
enum class ProfileLoadState { NotLoaded, Absent, Loaded, Unreadable };

namespace profile_data_detail {
template <class T>
struct Holder {
    using type = T;
};
template <class T>
requires std::is_arithmetic_v<T> &&(!std::is_same_v<T, bool>)struct Holder<T> {
    using type = ObscuredNumber<T>;
};
// A text item can read as none (a stored text that fails its check); callers treat it as empty.
template <>
struct Holder<std::string> {
    using type = std::optional<std::string>;
};
}  // namespace profile_data_detail

template <class T>
class BaseProfileDataType {
public:
    // With `autoInit` the item loads its stored value at once, or stores `defaultValue` when the
    // preferences do not hold it. `prefs` defaults to the process's store.
    BaseProfileDataType(std::string tag, T defaultValue, const DataEncryption& encryption, bool autoInit = true,
                        engine::Preferences* prefs = nullptr)
        : tag_(std::move(tag)),
          dataEncryption_(&encryption),
          prefs_(prefs != nullptr ? prefs : &engine::Preferences::Default()),
          encryptedTag_(encryption.Encrypt(tag_)),
          current_(defaultValue) {
        if (autoInit) InitData(defaultValue);
    }
    virtual ~BaseProfileDataType() = default;
    BaseProfileDataType(const BaseProfileDataType&) = delete;
    BaseProfileDataType& operator=(const BaseProfileDataType&) = delete;

    // Saves only when the value differs from the current one.
    virtual void Set(const T& value) {
        if (!Equals(value)) Save(value);
    }
    virtual void Load(const T& defaultValue) { LoadFromPlayerPrefs(defaultValue); }
    virtual void Save(const T& value) { SaveToPlayerPrefs(value); }
    virtual void InitData(const T& defaultValue) {
        current_ = defaultValue;
        if (IsHasValue())
            Load(defaultValue);
        else
            Save(defaultValue);
    }
    virtual void LoadFromPlayerPrefs(const T& defaultValue) {
        current_ = defaultValue;
        if (!IsHasValue()) {
            state_ = ProfileLoadState::Absent;
            return;
        }
        DataEncryption::DecryptResult plain = dataEncryption_->DecryptDetailed(prefs_->Get(encryptedTag_));
        state_ = ProfileLoadState::Unreadable;
        if constexpr (std::is_same_v<T, std::string>) {
            if (plain.status == DataEncryption::DecryptStatus::CheckFailed) {
                current_ = std::nullopt;
                return;
            }
        }
        if (plain.status != DataEncryption::DecryptStatus::Ok) return;
        T value{};
        if (!FromProfileText(plain.text, value)) return;
        current_ = std::move(value);
        state_ = ProfileLoadState::Loaded;
    }
    virtual void SaveToPlayerPrefs(const T& value) {
        current_ = value;
        prefs_->Set(encryptedTag_, dataEncryption_->Encrypt(ToProfileText(value)));
    }
    virtual std::string ToString() const { return ToProfileText(data()); }

    bool IsHasValue() const { return prefs_->Has(encryptedTag_); }

    T data() const {
        if constexpr (std::is_same_v<T, std::string>)
            return current_.value_or(std::string());
        else
            return static_cast<T>(current_);
    }
    operator T() const { return data(); }

    const std::string& tag() const { return tag_; }
    const std::string& encryptedTag() const { return encryptedTag_; }
    const DataEncryption& dataEncryption() const { return *dataEncryption_; }
    engine::Preferences& preferences() const { return *prefs_; }
    ProfileLoadState loadState() const { return state_; }
    // The stored text under the key as it is (empty when absent).
    std::string StoredText() const { return prefs_->Get(encryptedTag_); }

protected:
    bool Equals(const T& value) const {
        if constexpr (std::is_same_v<T, std::string>)
            return current_.has_value() && *current_ == value;
        else
            return ProfileValueEquals(data(), value);
    }

    std::string tag_;
    const DataEncryption* dataEncryption_;
    engine::Preferences* prefs_;
    std::string encryptedTag_;
    typename profile_data_detail::Holder<T>::type current_;
    ProfileLoadState state_ = ProfileLoadState::NotLoaded;
};

}  // namespace game
