// Vectors, colours and layer masks in authored JSON.
#include "engine/resources/JsonUtil.h"

#include <gtest/gtest.h>

#include "engine/core/Layers.h"

namespace {

using engine::Color;
using engine::Json;
using engine::Vector2;
using engine::Vector3;

// Pins down which JSON shapes are accepted for vectors, colours and layer masks, and how the rest
// is refused. Shape and number faults are expected as the JSON library's type_error, layer faults
// as JsonFault with a file, a pointer and a message. The vector and colour tests need no set-up,
// but the mask tests depend on layers that their fixture registers before each test and resets
// after it.
TEST(JsonUtil, ReadsEachAcceptedShape) {
    EXPECT_EQ(engine::ReadVector2(Json::parse("[1.5, -2]")), Vector2(1.5f, -2));
    // A component left out of an object is 0.
    EXPECT_EQ(engine::ReadVector2(Json::parse(R"({"y": 3})")), Vector2(0, 3));
    // A pair is enough for a Vector3, with z taken as 0.
    EXPECT_EQ(engine::ReadVector3(Json::parse("[1, 2]")), Vector3(1, 2, 0));
    EXPECT_EQ(engine::ReadVector3(Json::parse(R"({"x": 1, "z": 4})")), Vector3(1, 0, 4));
    EXPECT_EQ(engine::ReadColor(Json::parse("[0.5, 0.25, 1]")), Color(0.5f, 0.25f, 1, 1));
    // Colour channels left out are 1, not 0 as for vectors: with only r and a given, green and
    // blue come out full.
    EXPECT_EQ(engine::ReadColor(Json::parse(R"({"r": 0, "a": 0.5})")), Color(0, 1, 1, 0.5f));
    // Eight hex digits end in alpha, and 80 is 128 of 255. With six digits alpha is 1, and the
    // leading # may be left out.
    EXPECT_EQ(engine::ReadColor(Json::parse(R"("#ff000080")")), Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(engine::ReadColor(Json::parse(R"("00ff00")")), Color(0, 1, 0, 1));
    Json j = Json::parse(R"({"at": [2, 3]})");
    EXPECT_EQ(engine::ReadVector2(j, "at", {}), Vector2(2, 3));
    // The fallback serves an absent member only; a member of the wrong shape still throws.
    EXPECT_EQ(engine::ReadVector2(j, "missing", {7, 7}), Vector2(7, 7));
}

TEST(JsonUtil, WrongShapesThrowTypeErrorsWithTheirPath) {
    const char* vectors[] = {"[1]", "[1, 2, 3]", "\"1,2\"", "[1, \"2\"]", "3"};
    for (const char* text : vectors) {
        SCOPED_TRACE(text);
        // Wrapped in an object because the path in the message comes from the value's place in its
        // parent.
        Json doc = Json::parse(std::string(R"({"v": )") + text + "}");
        try {
            engine::ReadVector2(doc["v"]);
            ADD_FAILURE() << "no error";
        } catch (const Json::type_error& e) {
            // The bracket is left open in the search so that a deeper path, such as that of an
            // element, matches too.
            EXPECT_NE(std::string(e.what()).find("(/v"), std::string::npos) << e.what();
        }
    }
    // Hex text needs the right length and digits, and lists need enough channels. An object must
    // have known members only: "green" is refused even beside a valid "r". Channels outside 0..1
    // are refused, not clamped.
    const char* colours[] = {
        "\"#ff00\"",   "\"#gg0000\"",  "[1, 1]",    "true", "{}", "{\"x\": 1}", "{\"r\": 1, \"green\": 0}",
        "[1.5, 0, 0]", "[0, -0.1, 0]", "{\"a\": 2}"};
    for (const char* text : colours) {
        SCOPED_TRACE(text);
        EXPECT_THROW(engine::ReadColor(Json::parse(text)), Json::type_error);
    }
    // Numbers past their type and out of their range.
    Json fields = Json::parse(R"({"speed": -2, "far": 1e39, "count": 4294967296, "at": [0, 1e39]})");
    EXPECT_THROW(engine::Read<float>(fields, "far", 0.0f), Json::type_error);
    EXPECT_THROW(engine::Read<int>(fields, "count", 0), Json::type_error);
    EXPECT_THROW(engine::ReadVector2(fields["at"]), Json::type_error);
    EXPECT_THROW(engine::ReadInRange(fields, "speed", 1.0f, 0.0f, 10.0f), Json::type_error);
    // An absent member gives the fallback without a fault.
    EXPECT_EQ(engine::ReadInRange(fields, "absent", 3.0f, 0.0f, 10.0f), 3.0f);
    // The throw itself is demanded above; this repeat is for the wording, which names the path,
    // the range and the value.
    try {
        engine::ReadInRange(fields, "speed", 1.0f, 0.0f, 10.0f);
    } catch (const Json::type_error& e) {
        EXPECT_NE(std::string(e.what()).find("(/speed) speed must lie in 0.0..10.0, not -2"), std::string::npos)
            << e.what();
    }
}

// Layer names live in static state shared by the process, so they are registered for each test and
// dropped again afterwards. The members hold layer indices, not masks.
class LayerMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        ground = engine::Layers::Register("Ground");
        obstacle = engine::Layers::Register("Obstacle");
    }
    void TearDown() override { engine::Layers::Reset(); }
    int ground = -1, obstacle = -1;
};

TEST_F(LayerMaskTest, ListsOfKnownNamesAndNumbersAreMasks) {
    struct Case {
        const char* json;
        int expected;
    };
    // Mask turns an index into its bit, so that several layers can be joined with |.
    const int g = engine::Layers::Mask(ground), o = engine::Layers::Mask(obstacle);
    // Bits are joined by "or", so naming a layer twice changes nothing. The number 6 is binary 110
    // and is taken as it stands, without any names.
    const Case cases[] = {
        {R"(["Ground"])", g},
        {R"(["Ground", "Obstacle"])", g | o},
        {R"(["Obstacle", "Obstacle"])", o},
        {R"(["Default", "Ground"])", 1 | g},  // the engine's own layers are names too
        {R"([])", 0},
        {R"(6)", 6},  // a number is the mask itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(engine::ReadLayerMask(Json::parse(c.json), "Enemy/x.json", "/mask"), c.expected);
    }
    Json fields = Json::parse(R"({"mask": ["Obstacle"]})");
    // 99 is the fallback, returned only when the member is absent.
    EXPECT_EQ(engine::ReadLayerMask(fields, "mask", 99), o);
    EXPECT_EQ(engine::ReadLayerMask(fields, "absent", 99), 99);
}

TEST_F(LayerMaskTest, EachFaultNamesTheFileThePointerAndTheLayer) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // A bad entry is reported at its own index, a wrong shape at the mask itself. 1.5 counts as a
    // wrong shape, since only a whole number can be a mask.
    const Case cases[] = {
        {R"(["Ground", "Grund"])", "Enemy/x.json: /mask/1: unknown layer \"Grund\""},
        {R"(["Ground", 3])", "Enemy/x.json: /mask/1: expected a layer name, got number"},
        {R"("Ground")", "Enemy/x.json: /mask: expected a list of layer names, got string"},
        {R"({"Ground": 1})", "Enemy/x.json: /mask: expected a list of layer names, got object"},
        {R"(1.5)", "Enemy/x.json: /mask: expected a list of layer names, got number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            engine::ReadLayerMask(Json::parse(c.json), "Enemy/x.json", "/mask");
            ADD_FAILURE() << "no error";
        } catch (const engine::JsonFault& f) {
            EXPECT_EQ(f.error().ToString(), c.expected);
            // With a file given, the exception's text and the structured error read the same.
            EXPECT_EQ(std::string(f.what()), c.expected);
        }
    }
    // Told no file, the fault keeps its pointer for the template loader to place.
    try {
        // This overload takes a member name and a fallback, so there is no file to name. The
        // pointer goes in brackets before the message, the form the JSON library's own errors have
        // above.
        engine::ReadLayerMask(Json::parse(R"({"mask": ["Nowhere"]})"), "mask", 0);
        ADD_FAILURE() << "no error";
    } catch (const engine::JsonFault& f) {
        EXPECT_EQ(f.error().file, "");
        EXPECT_EQ(f.error().pointer, "/mask/0");
        EXPECT_EQ(std::string(f.what()), "(/mask/0) unknown layer \"Nowhere\"");
    }
    EXPECT_THROW(engine::ReadLayer(Json::parse(R"("Nowhere")")), engine::JsonFault);
    // ReadLayer gives the index of one layer, not its mask.
    EXPECT_EQ(engine::ReadLayer(Json::parse(R"("Obstacle")")), obstacle);
}

}  // namespace
