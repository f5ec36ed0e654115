// Templates: the input is built as a template tree, with every component type of the engine and
// of a stage run registered, as the game registers them; the tree is then dropped unadopted.
#include "FuzzSupport.h"
#include "engine/resources/Templates.h"
#include "fixtures/sandbox/GameSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool opened = [] {
        game::test::GameSandbox::Open(game::test::GamePart::All);
        fuzz::Start();  // after the sandbox, which sets the log and the assets folder back
        return true;
    }();
    (void)opened;
    auto doc = fuzz::ParseJson(fuzz::Text(data, size));
    if (!doc) return 0;
    engine::JsonError error;
    std::unique_ptr<engine::GameObject> tree = engine::Templates::BuildFromJson(*doc, "fuzz input", &error);
    if (!tree && error.message.empty()) fuzz::Broken("a template that does not build names no fault");
    return 0;
}
