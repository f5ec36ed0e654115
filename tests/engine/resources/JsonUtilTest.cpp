// Vectors and colours in authored JSON.
#include "engine/resources/JsonUtil.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Json;
using engine::Vector2;
using engine::Vector3;

TEST(JsonUtil, ReadsEachAcceptedShape) {
    EXPECT_EQ(engine::ReadVector2(Json::parse("[1.5, -2]")), Vector2(1.5f, -2));
    EXPECT_EQ(engine::ReadVector2(Json::parse(R"({"y": 3})")), Vector2(0, 3));
    EXPECT_EQ(engine::ReadVector3(Json::parse("[1, 2]")), Vector3(1, 2, 0));
    EXPECT_EQ(engine::ReadVector3(Json::parse(R"({"x": 1, "z": 4})")), Vector3(1, 0, 4));
    EXPECT_EQ(engine::ReadColor(Json::parse("[0.5, 0.25, 1]")), Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(engine::ReadColor(Json::parse(R"({"r": 0, "a": 0.5})")), Color(0, 1, 1, 0.5f));
    EXPECT_EQ(engine::ReadColor(Json::parse(R"("#ff000080")")), Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(engine::ReadColor(Json::parse(R"("00ff00")")), Color(0, 1, 0, 1));
    Json j = Json::parse(R"({"at": [2, 3]})");
    EXPECT_EQ(engine::ReadVector2(j, "at", {}), Vector2(2, 3));
    EXPECT_EQ(engine::ReadVector2(j, "missing", {7, 7}), Vector2(7, 7));
}

TEST(JsonUtil, WrongShapesThrowTypeErrorsWithTheirPath) {
    const char* vectors[] = {"[1]", "[1, 2, 3]", "\"1,2\"", "[1, \"2\"]", "3"};
    for (const char* text : vectors) {
        SCOPED_TRACE(text);
        Json doc = Json::parse(std::string(R"({"v": )") + text + "}");
        try {
            engine::ReadVector2(doc["v"]);
            ADD_FAILURE() << "no error";
        } catch (const Json::type_error& e) {
            EXPECT_NE(std::string(e.what()).find("(/v"), std::string::npos) << e.what();
        }
    }
    const char* colours[] = {"\"#ff00\"", "\"#gg0000\"", "[1, 1]", "true"};
    for (const char* text : colours) {
        SCOPED_TRACE(text);
        EXPECT_THROW(engine::ReadColor(Json::parse(text)), Json::type_error);
    }
}

}  // namespace
