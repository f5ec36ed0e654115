#pragma once
// What the date and version service answers, and the request it is asked with.
//   request:  GET <address>?platform=0&version=<version>, header Content-Type: application/json
//   reply:    {"code": <int>, "data": {"dateTime": "YYYY-MM-DDTHH:MM:SS[Z]"}}
// Other keys are ignored.
#include <optional>
#include <string>
#include <string_view>

#include "online/DateTime.h"

namespace game {

// The verdict on the client's version.
enum class VersionVerdict { Current, NewerExists, TournamentClosed };

struct MasterInfoData {
    DateTime dateTime{};
    bool operator==(const MasterInfoData&) const = default;
};

struct MasterInfoResponse {
    static constexpr int kCurrent = 0;
    static constexpr int kTournamentClosed = 2;

    int code = kCurrent;  // 0: this client is current; any other: a newer version exists
    MasterInfoData data;

    // 0: Current; 2: TournamentClosed (a newer version exists and this one may not enter the
    // tournament); any other: NewerExists.
    VersionVerdict Verdict() const;
    bool operator==(const MasterInfoResponse&) const = default;
};

// A reply read from text, or the reason it was refused.
struct MasterInfoParse {
    std::optional<MasterInfoResponse> response;
    std::string error;
};

MasterInfoParse ParseMasterInfoResponse(std::string_view text);
std::string FormatMasterInfoResponse(const MasterInfoResponse& response);

// "{0}?platform={1}&version={2}" with the service address, platform 0 and the version.
std::string MasterInfoRequestAddress(std::string_view webServiceUrl, int version);

}  // namespace game
