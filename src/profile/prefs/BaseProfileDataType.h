#pragma once
// One stored item of the profile: the current value in memory, kept in the preferences under an
// encrypted key as an encrypted text, and again under a twin key of its own in the same write, so
// one damaged copy is read from the other with nothing lost. Writing changes the preference map
// in memory only; the profile's SaveAll makes it durable.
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
// check, did not decode or did not parse, and so did its twin's: the stored text is still there,
// untouched. Recovered: the key was damaged or missing and the twin copy gave the value (and was
// written back under the key). Restored: the value came from a copy outside the store (a
// snapshot) through RestoreStoredText. The player records mark an unreadable item they took from
// an older profile's last good copy (OlderCopy) or started again from the new-player data
// (Reseeded).
enum class ProfileLoadState { NotLoaded, Absent, Loaded, Recovered, Restored, Unreadable, OlderCopy, Reseeded };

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
          encryptedTwinTag_(encryption.Encrypt(tag_ + "#twin")),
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
        if (IsHasValue()) {
            Load(defaultValue);
        } else {
            Save(defaultValue);
            state_ = ProfileLoadState::Absent;
        }
    }
    virtual void LoadFromPlayerPrefs(const T& defaultValue) {
        current_ = defaultValue;
        if (!IsHasValue()) {
            state_ = ProfileLoadState::Absent;
            return;
        }
        const std::string stored = prefs_->Get(encryptedTag_);
        const std::string twin = prefs_->Get(encryptedTwinTag_);
        twinAtLoad_ = twin;
        storedAtLoad_ = stored;
        DataEncryption::DecryptStatus status = DataEncryption::DecryptStatus::Undecodable;
        T value{};
        if (prefs_->Has(encryptedTag_) && Decode(stored, value, status)) {
            current_ = std::move(value);
            state_ = ProfileLoadState::Loaded;
            // A twin that is missing (a profile from before twins) or damaged is written again.
            if (twin != stored) prefs_->Set(encryptedTwinTag_, stored);
            return;
        }
        const DataEncryption::DecryptStatus primaryStatus = status;
        if (prefs_->Has(encryptedTwinTag_) && Decode(twin, value, status)) {
            current_ = std::move(value);
            state_ = ProfileLoadState::Recovered;
            if (prefs_->Has(encryptedTag_)) damagedText_ = stored;
            prefs_->Set(encryptedTag_, twin);
            return;
        }
        state_ = prefs_->Has(encryptedTag_) ? ProfileLoadState::Unreadable : ProfileLoadState::Absent;
        if (state_ == ProfileLoadState::Absent) return;
        damagedText_ = stored;
        if constexpr (std::is_same_v<T, std::string>) {
            if (primaryStatus == DataEncryption::DecryptStatus::CheckFailed) current_ = std::nullopt;
        }
    }
    virtual void SaveToPlayerPrefs(const T& value) {
        current_ = value;
        const std::string stored = dataEncryption_->Encrypt(ToProfileText(value));
        prefs_->Set(encryptedTag_, stored);
        prefs_->Set(encryptedTwinTag_, stored);
    }
    // Takes the value from a stored text found outside the store (a snapshot's copy of this
    // item) and saves it under both keys; false, changing nothing, when the text does not read.
    bool RestoreStoredText(const std::string& stored) {
        DataEncryption::DecryptStatus status = DataEncryption::DecryptStatus::Undecodable;
        T value{};
        if (!Decode(stored, value, status)) return false;
        SaveToPlayerPrefs(value);
        state_ = ProfileLoadState::Restored;
        return true;
    }
    virtual std::string ToString() const { return ToProfileText(data()); }

    bool IsHasValue() const { return prefs_->Has(encryptedTag_) || prefs_->Has(encryptedTwinTag_); }

    T data() const {
        if constexpr (std::is_same_v<T, std::string>)
            return current_.value_or(std::string());
        else
            return static_cast<T>(current_);
    }
    operator T() const { return data(); }

    const std::string& tag() const { return tag_; }
    const std::string& encryptedTag() const { return encryptedTag_; }
    const std::string& encryptedTwinTag() const { return encryptedTwinTag_; }
    // The key of the last good copy an older profile kept beside the item, encrypted once.
    const std::string& encryptedLastGoodTag() const {
        if (encryptedLastGoodTag_.empty()) encryptedLastGoodTag_ = dataEncryption_->Encrypt(tag_ + "#last_good");
        return encryptedLastGoodTag_;
    }
    // The text found under the key at the last Load when it could not be read (empty otherwise).
    const std::string& damagedText() const { return damagedText_; }
    // The twin's stored text as the last Load found it (a record whose text reads but does not
    // parse tries it before anything older).
    const std::string& twinTextAtLoad() const { return twinAtLoad_; }
    // The key's stored text as the last Load found it (saves since then change StoredText only).
    const std::string& storedTextAtLoad() const { return storedAtLoad_; }
    const DataEncryption& dataEncryption() const { return *dataEncryption_; }
    engine::Preferences& preferences() const { return *prefs_; }
    ProfileLoadState loadState() const { return state_; }
    void MarkLoadState(ProfileLoadState state) { state_ = state; }
    // The stored text under the key as it is (empty when absent).
    std::string StoredText() const { return prefs_->Get(encryptedTag_); }

protected:
    bool Decode(const std::string& stored, T& value, DataEncryption::DecryptStatus& status) const {
        DataEncryption::DecryptResult plain = dataEncryption_->DecryptDetailed(stored);
        status = plain.status;
        return plain.status == DataEncryption::DecryptStatus::Ok && FromProfileText(plain.text, value);
    }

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
    std::string encryptedTwinTag_;
    mutable std::string encryptedLastGoodTag_;
    std::string damagedText_;
    std::string twinAtLoad_;
    std::string storedAtLoad_;
    typename profile_data_detail::Holder<T>::type current_;
    ProfileLoadState state_ = ProfileLoadState::NotLoaded;
};

}  // namespace game
