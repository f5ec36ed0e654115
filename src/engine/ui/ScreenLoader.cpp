/*
 * Builds widget trees from JSON. Kinds maps a kind's name to a factory, and Node uses it to create
 * one widget, lets it configure itself and then recurses into its children, gathering problems in
 * a LoadReport instead of stopping at the first. A tree with errors is dropped as a whole. Load
 * and FromText log the report, while LoadInto and Check leave that to the caller. Custom kinds
 * must be registered before a screen that uses them is built.
 */
#include "engine/ui/ScreenLoader.h"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/JsonError.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

namespace {
std::map<std::string, ScreenLoader::KindFactory, std::less<>>& Kinds() {
    // Filled on first use, so RegisterKind works even from another file's static initialiser, and
    // the built-in kinds are already there to be compared with.
    static std::map<std::string, ScreenLoader::KindFactory, std::less<>> kinds = [] {
        std::map<std::string, ScreenLoader::KindFactory, std::less<>> k;
        k["Widget"] = [] { return std::make_unique<Widget>(); };
        k["Panel"] = [] { return std::make_unique<Panel>(); };
        k["Image"] = [] { return std::make_unique<Image>(); };
        k["Text"] = [] { return std::make_unique<Text>(); };
        k["Button"] = [] { return std::make_unique<Button>(); };
        k["Toggle"] = [] { return std::make_unique<Toggle>(); };
        k["Slider"] = [] { return std::make_unique<Slider>(); };
        k["ScrollList"] = [] { return std::make_unique<ScrollList>(); };
        k["TextInput"] = [] { return std::make_unique<TextInput>(); };
        return k;
    }();
    return kinds;
}

void LogReport(const LoadReport& report) {
    for (const auto& w : report.warnings) Log::Warning(w);
    for (const auto& e : report.errors) Log::Error(e);
}
}  // namespace

// The later factory replaces the earlier one, built-in kinds included; widgets already made are
// unaffected.
void ScreenLoader::RegisterKind(std::string kind, KindFactory factory) {
    if (Kinds().count(kind) != 0) Log::Warning("UI: widget kind \"" + kind + "\" registered again");
    Kinds()[std::move(kind)] = std::move(factory);
}

bool ScreenLoader::HasKind(std::string_view kind) {
    return Kinds().find(kind) != Kinds().end();
}

// Returns null when this widget or anything below it adds an error. `path` is the JSON pointer of
// the node, such as "/children/2", and is extended at each level so a message names the exact
// spot.
std::unique_ptr<Widget> ScreenLoader::Node(const Json& node, const std::string& path, LoadReport& report) {
    if (!node.is_object()) {
        report.Error(path, "expected a widget object");
        return nullptr;
    }
    FieldReader f(node, path, report);
    const size_t errorsBeforeKind = report.errors.size();
    std::string kind = f.String("kind", "");
    if (kind.empty()) {
        // A kind that is not a text has been reported already.
        if (report.errors.size() == errorsBeforeKind)
            f.Error("kind", f.Has("kind") ? "empty widget kind" : "missing widget kind");
        return nullptr;
    }
    auto factory = Kinds().find(kind);
    if (factory == Kinds().end()) {
        f.Error("kind", "unknown widget kind \"" + kind + "\"");
        return nullptr;
    }
    std::unique_ptr<Widget> w = factory->second();
    // The kind stands in for a missing name, so two unnamed Buttons under one parent are both
    // called "Button" and set off the sibling warning below.
    w->SetName(f.String("name", kind));
    // Counted before Configure, so errors from the fields, the cell and the children all reject
    // this widget.
    size_t errorsBefore = report.errors.size();
    w->Configure(f);

    if (const Json* cell = f.Raw("cell")) {
        std::string cellPath = JsonPointerAppend(path, "cell");
        auto* list = dynamic_cast<ScrollList*>(w.get());
        if (list == nullptr) {
            report.Error(cellPath, "only a ScrollList has a cell template");
        } else if (Node(*cell, cellPath, report) != nullptr) {
            // Checked once here; each new cell is then built from the same template.
            auto shared = std::make_shared<const Json>(*cell);
            std::string source = report.source;
            list->SetFactory([shared, source, cellPath] {
                // Each cell gets a report of its own, since the one passed to Node may no longer
                // exist by then. It is dropped after use.
                LoadReport r{source, {}, {}};
                return Node(*shared, cellPath, r);
            });
        }
    }
    if (const Json* children = f.Raw("children")) {
        std::string childrenPath = JsonPointerAppend(path, "children");
        if (!children->is_array()) {
            report.Error(childrenPath, "expected a list of widgets");
        } else {
            std::set<std::string> names;
            for (size_t i = 0; i < children->size(); ++i) {
                std::string childPath = JsonPointerAppend(childrenPath, i);
                auto child = Node((*children)[i], childPath, report);
                // A failed child doesn't end the loop: its siblings are still checked, so one load
                // reports the problems of them all.
                if (!child) continue;
                // Lookups by path take the first of equal names; a second one is a trap.
                if (!names.insert(child->name()).second)
                    report.Warning(childPath, "a sibling is already named \"" + child->name() + "\"");
                w->AddChild(std::move(child));
            }
        }
    }
    // Comes after the last read from `f` and before the count is compared, so errors added here
    // still reject the widget.
    f.ReportUnread();
    return report.errors.size() == errorsBefore ? std::move(w) : nullptr;
}

std::unique_ptr<Widget> ScreenLoader::Build(const Json& tree, LoadReport& report) {
    auto w = Node(tree, "", report);
    return report.ok() ? std::move(w) : nullptr;
}

std::unique_ptr<Widget> ScreenLoader::FromText(std::string_view text, std::string source) {
    JsonError error;
    auto json = Resources::ParseJson(text, source, &error);
    if (!json) {
        Log::Error(error.ToString());
        return nullptr;
    }
    // `source` is moved only now, because the parser above needed it first.
    LoadReport report{std::move(source), {}, {}};
    auto w = Build(*json, report);
    LogReport(report);
    return w;
}

// Does not log. If the JSON can't be read, `*out` is left as it was; if the tree has errors, it
// becomes null. With a null `out` the tree is still built in full and then destroyed.
LoadReport ScreenLoader::LoadInto(std::string_view resourcePath, std::unique_ptr<Widget>* out) {
    LoadReport report{Resources::DisplayName(resourcePath, ResourceKind::Text), {}, {}};
    JsonError error;
    auto json = Resources::LoadJsonShared(resourcePath, ResourceKind::Text, &error);
    if (!json) {
        report.errors.push_back(error.ToString());
        return report;
    }
    auto w = Build(*json, report);
    if (out != nullptr) *out = std::move(w);
    return report;
}

std::unique_ptr<Widget> ScreenLoader::Load(std::string_view resourcePath) {
    std::unique_ptr<Widget> w;
    // The inner call finishes first, so `w` is already set when the report is logged.
    LogReport(LoadInto(resourcePath, &w));
    return w;
}

LoadReport ScreenLoader::Check(std::string_view resourcePath) {
    // Goes through the same build as Load, cell templates included, so it finds the same errors.
    return LoadInto(resourcePath, nullptr);
}

}  // namespace engine::ui
