#pragma once
// The typed stored items. The profile uses the int, text, bool, float and date kinds; the
// others complete the set.
#include <cstdint>
#include <string>

#include "profile/prefs/BaseProfileDataType.h"

namespace game {

class IntProfileData : public BaseProfileDataType<int32_t> {
public:
    using BaseProfileDataType::BaseProfileDataType;
};

class StringProfileData : public BaseProfileDataType<std::string> {
public:
    using BaseProfileDataType::BaseProfileDataType;
    // True when the last load found a stored text that failed its check.
    bool IsNone() const { return !current_.has_value(); }
};

class BoolProfileData : public BaseProfileDataType<bool> {
public:
    using BaseProfileDataType::BaseProfileDataType;
};

class FloatProfileData : public BaseProfileDataType<float> {
public:
    using BaseProfileDataType::BaseProfileDataType;
};

class DoubleProfileData : public BaseProfileDataType<double> {
public:
    using BaseProfileDataType::BaseProfileDataType;
};

class LongProfileData : public BaseProfileDataType<int64_t> {
public:
    using BaseProfileDataType::BaseProfileDataType;
};

class DateTimeProfileData : public BaseProfileDataType<ProfileDateTime> {
public:
    using BaseProfileDataType::BaseProfileDataType;
};

class Vector2ProfileData : public BaseProfileDataType<engine::Vector2> {
public:
    using BaseProfileDataType::BaseProfileDataType;
};

class Vector3ProfileData : public BaseProfileDataType<engine::Vector3> {
public:
    using BaseProfileDataType::BaseProfileDataType;
};

class Vector4ProfileData : public BaseProfileDataType<ProfileVector4> {
public:
    using BaseProfileDataType::BaseProfileDataType;
};

class QuaternionProfileData : public BaseProfileDataType<ProfileQuaternion> {
public:
    using BaseProfileDataType::BaseProfileDataType;
};

class RectProfileData : public BaseProfileDataType<ProfileRect> {
public:
    using BaseProfileDataType::BaseProfileDataType;
};

// 32 flags in one stored integer. Bits outside 0..31 are ignored: nothing is stored, isOn is false.
class IntBitMaskProfileData : public IntProfileData {
public:
    using IntProfileData::IntProfileData;
    void turnOn(int bit) {
        if (bit >= 0 && bit <= 31) Save(static_cast<int32_t>(static_cast<uint32_t>(data()) | (1u << bit)));
    }
    void turnOff(int bit) {
        if (bit >= 0 && bit <= 31) Save(static_cast<int32_t>(static_cast<uint32_t>(data()) & ~(1u << bit)));
    }
    bool isOn(int bit) const { return bit >= 0 && bit <= 31 && (static_cast<uint32_t>(data()) & (1u << bit)) != 0; }
};

}  // namespace game
