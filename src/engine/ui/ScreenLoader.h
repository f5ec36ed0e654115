#pragma once
// Screens are authored as JSON widget trees (see docs/ui.md) and loaded by resource path
// ("UI/Menu/MainMenu"). Every fault names the file and the JSON pointer of the value; a
// screen with errors is not built.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ui/FieldReader.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ScreenLoader {
public:
    using KindFactory = std::function<std::unique_ptr<Widget>()>;

    // Loads and builds a screen file; null when it is missing or has errors (logged).
    static std::unique_ptr<Widget> Load(std::string_view resourcePath);
    // Builds a parsed tree; `report` receives errors and warnings (nothing is logged).
    // Null when there are errors.
    static std::unique_ptr<Widget> Build(const Json& tree, LoadReport& report);
    // Parses and builds JSON text, `source` naming it in messages; errors are logged.
    static std::unique_ptr<Widget> FromText(std::string_view text, std::string source);
    // Checks a screen file without keeping it (content validation).
    static LoadReport Check(std::string_view resourcePath);

    // Widget kinds by the "kind" name of the files. The engine's kinds are known from the
    // start; the game may add its own.
    static void RegisterKind(std::string kind, KindFactory factory);
    static bool HasKind(std::string_view kind);

private:
    static std::unique_ptr<Widget> Node(const Json& node, const std::string& path, LoadReport& report);
    static LoadReport LoadInto(std::string_view resourcePath, std::unique_ptr<Widget>* out);
};

}  // namespace engine::ui
