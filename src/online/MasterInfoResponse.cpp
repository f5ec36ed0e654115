/*
 * Reads the service's JSON reply into a response or a reason for refusing it, writes a response
 * back as text in the shape the parser reads, and builds the request address. Parsing goes one
 * check at a time and stops at the first that fails, so a response that comes back has both its
 * code and its date filled in. Verdict then sorts the code into three outcomes.
 */
#include "online/MasterInfoResponse.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace game {

VersionVerdict MasterInfoResponse::Verdict() const {
    if (code == kCurrent) return VersionVerdict::Current;
    if (code == kTournamentClosed) return VersionVerdict::TournamentClosed;
    // Any other code lands here, negative ones included: 1, 7 and -1 all read as NewerExists.
    return VersionVerdict::NewerExists;
}

MasterInfoParse ParseMasterInfoResponse(std::string_view text) {
    const auto refuse = [](std::string why) { return MasterInfoParse{std::nullopt, std::move(why)}; };
    // Read as insertion-ordered JSON, like the game's other JSON: plain nlohmann::json here draws
    // a false -Warray-bounds from GCC 12 once this library's unity batch holds the HTTP source.
    const nlohmann::ordered_json root = nlohmann::ordered_json::parse(text, nullptr, false);
    // The parser is told not to throw, so malformed text shows up as a discarded value.
    if (root.is_discarded()) return refuse("the reply is not JSON");
    if (!root.is_object()) return refuse("the reply is not a JSON object");

    const auto code = root.find("code");
    if (code == root.end()) return refuse("the reply has no \"code\"");
    if (!code->is_number_integer()) return refuse("\"code\" is not a whole number");
    const auto codeValue = code->get<int64_t>();
    // Checked at 64 bits before narrowing: 4294967296 cast straight to a 32-bit int would become 0
    // and pass for kCurrent.
    if (codeValue < std::numeric_limits<int>::min() || codeValue > std::numeric_limits<int>::max())
        return refuse("\"code\" is out of range");

    const auto data = root.find("data");
    if (data == root.end()) return refuse("the reply has no \"data\"");
    if (!data->is_object()) return refuse("\"data\" is not an object");
    const auto dateTime = data->find("dateTime");
    if (dateTime == data->end()) return refuse("\"data\" has no \"dateTime\"");
    if (!dateTime->is_string()) return refuse("\"data.dateTime\" is not text");
    // get_ref throws on a type mismatch, so the is_string check has to come first.
    DateTimeParse date = ParseDateTime(dateTime->get_ref<const std::string&>());
    if (!date.value) return refuse("\"data.dateTime\": " + date.error);

    MasterInfoResponse response;
    response.code = static_cast<int>(codeValue);
    response.data.dateTime = *date.value;
    return MasterInfoParse{response, {}};
}

std::string FormatMasterInfoResponse(const MasterInfoResponse& response) {
    // The date's text holds only digits, '-', ':', 'T' and 'Z': nothing to escape.
    return "{\"code\":" + std::to_string(response.code) + ",\"data\":{\"dateTime\":\"" +
           FormatDateTime(response.data.dateTime) + "\"}}";
}

std::string MasterInfoRequestAddress(std::string_view webServiceUrl, int version) {
    return std::string(webServiceUrl) + "?platform=0&version=" + std::to_string(version);
}

}  // namespace game
