#pragma once
// The two members every static table declares: reading it whole from a parsed file (the
// table changes only on success) and writing it back as JSON text for the start-up log.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/JsonError.h"

namespace engine {
using Json = nlohmann::ordered_json;
}

#define GAME_TABLE_IO_DECL(Holder)                                                      \
    static bool ReadFrom(const engine::Json& doc, const std::string& file, Holder& out, \
                         engine::JsonError* error = nullptr);                           \
    std::string ToJsonText() const;
