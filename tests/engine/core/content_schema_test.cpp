/*
 * Compares the JSON Schema generated from a type registry with hand-written expectations. A
 * registry is filled with a probe component, a type that cannot be created, a marker and an asset,
 * then turned into one JSON document, whose parts the tests look up by key. The first test checks
 * what a field of each kind becomes, default included; the second checks which type names may be
 * created and which may only be referenced. Each test builds its own document, so they share no
 * state.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ContentSchema.h"
#include "engine/core/Transform.h"
#include "support/ContentFixture.h"

namespace {

using nlohmann::json;

// One field of each kind a codec reads, with defaults that are easy to get wrong.
class Probe : public engine::Component {
  public:
    bool flag = true;
    // To C++ an int8_t is a character type, so the expected integer with bounds -128 to 127 also
    // shows that it is not written as text.
    std::int8_t small = -3;
    unsigned count = 7;
    // Widened to double, 0.1f is 0.10000000149..., which is not equal to the 0.1 expected below.
    // The schema has to carry the short decimal form of the float.
    float ratio = 0.1f;
    std::string label = "hi";
    contenttest::Mode mode = contenttest::Mode::Chase;
    engine::Vector2 size{1.5f, 2};
    engine::Color tint{1, 0, 0, 0.5f};
    // Held as a quaternion but expected in the schema as Euler degrees [0, 90, 0], so the
    // conversion back has to give these exact numbers.
    engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);
    std::vector<float> steps{1, 2};
    std::vector<contenttest::DoorEntry> doors;
    // These values differ from DoorEntry's own 0 and false, which shows that the default comes
    // from this member's initializer and not from the record type.
    contenttest::DoorEntry door{3, true, {}};
    engine::Ref<engine::GameObject> target;
    engine::Ref<contenttest::Marker> marker;
    std::shared_ptr<contenttest::LevelAsset> level;
    engine::PrefabRef prefab;
    std::shared_ptr<contenttest::FakeResource> text;
    engine::AnimationCurve curve;
    engine::EventBindings onClick;
    // Every field named here needs a row in the table of the first test, because that test also
    // compares the number of properties.
    static void Reflect(engine::TypeBuilder<Probe>& t) {
        t.Field("flag", &Probe::flag).Field("small", &Probe::small).Field("count", &Probe::count);
        t.Field("ratio", &Probe::ratio).Field("label", &Probe::label).Field("mode", &Probe::mode);
        t.Field("size", &Probe::size).Field("tint", &Probe::tint).Field("turn", &Probe::turn);
        t.Field("steps", &Probe::steps).Field("doors", &Probe::doors).Field("door", &Probe::door);
        t.Field("target", &Probe::target).Field("marker", &Probe::marker).Field("level", &Probe::level);
        t.Field("prefab", &Probe::prefab).Field("text", &Probe::text).Field("curve", &Probe::curve);
        t.Field("onClick", &Probe::onClick);
    }
};

// Registered so that references may name it, but not creatable from content.
class Abstract : public engine::Component {
  public:
    // Being pure virtual, this keeps the class from being constructed, and so its name is expected
    // among the reference targets but not among the component types a file may hold.
    virtual void Act() = 0;
};

// The registry lives only as long as this call, while the returned JSON stands on its own.
// DoorEntry is not registered here, yet its fields are still expected inline wherever Probe uses
// it.
json Schema() {
    engine::TypeRegistry types;
    types.Component<Probe>("Probe");
    types.Component<Abstract>("Abstract");
    types.Component<contenttest::Marker>("Marker");
    types.Asset<contenttest::LevelAsset>("LevelAsset");
    return engine::ContentSchema(types);
}

TEST(ContentSchema, EachFieldKindWithItsDefault) {
    const json schema = Schema();
    // The document is const, so operator[] cannot add a missing key: each key looked up this way
    // has to exist already.
    const json& fields = schema["$defs"]["component.Probe"]["properties"];
    // The schema expected for a default-constructed DoorEntry. Its unset marker reference has no
    // default of its own and is left out of the object's default as well, so only level and open
    // appear there.
    const json door = json::parse(R"({"type": "object", "additionalProperties": false,
        "properties": {"level": {"type": "integer", "minimum": -2147483648, "maximum": 2147483647, "default": 0},
                       "open": {"type": "boolean", "default": false},
                       "marker": {"$ref": "#/$defs/objectRef", "description": "an object of this file, by path"}},
        "default": {"level": 0, "open": false}})");
    struct Case {
        const char* field;
        json expected;
    };
    // In nlohmann's brace form a list becomes an object when every element is a two-item array
    // starting with a string, otherwise an array. That is why {"Idle", "Chase"} stays an array
    // while the pairs around it form an object.
    const Case cases[] = {
        {"flag", {{"type", "boolean"}, {"default", true}}},
        {"small", {{"type", "integer"}, {"minimum", -128}, {"maximum", 127}, {"default", -3}}},
        {"count", {{"type", "integer"}, {"minimum", 0}, {"maximum", 4294967295u}, {"default", 7}}},
        {"ratio", {{"type", "number"}, {"default", 0.1}}},
        {"label", {{"type", "string"}, {"default", "hi"}}},
        {"mode", {{"enum", {"Idle", "Chase"}}, {"default", "Chase"}}},
        {"size", json::parse(R"({"type": "array", "items": {"type": "number"}, "minItems": 2, "maxItems": 2,
                                 "description": "[x,y]", "default": [1.5, 2]})")},
        {"tint", json::parse(R"j({"type": "array", "items": {"type": "number"}, "minItems": 3, "maxItems": 4,
                                 "description": "[r,g,b,a] (alpha optional)", "default": [1, 0, 0, 0.5]})j")},
        {"turn", json::parse(R"({"type": "array", "items": {"type": "number"}, "minItems": 3, "maxItems": 3,
                                 "description": "Euler degrees [x,y,z]", "default": [0, 90, 0]})")},
        // A new item of a list starts from a default-constructed one.
        {"steps",
         json::parse(R"({"type": "array", "items": {"type": "number", "default": 0}, "default": [1, 2]})")},
        {"doors", {{"type", "array"}, {"items", door}, {"default", json::array()}}},
        {"door",
         [&] {
             // Starts from the plain record and changes both places where a default shows: 3 and
             // true have to appear on the single properties and again in the object's own default.
             json d = door;
             d["properties"]["level"]["default"] = 3;
             d["properties"]["open"]["default"] = true;
             d["default"] = {{"level", 3}, {"open", true}};
             return d;
         }()},
        {"target", {{"$ref", "#/$defs/objectRef"}, {"description", "an object of this file, by path"}}},
        {"marker",
         {{"$ref", "#/$defs/componentRef"}, {"description", "a contenttest::Marker component, by path"}}},
        {"level", {{"$ref", "#/$defs/assetRef"}, {"description", "a contenttest::LevelAsset asset file"}}},
        {"prefab", {{"$ref", "#/$defs/prefabRef"}, {"description", "a prefab file"}}},
        {"text",
         json::parse(
             R"({"anyOf": [{"type": "null"}, {"type": "object", "properties": {"fake": {"type": "string"}},
                                 "required": ["fake"], "additionalProperties": false}], "description": "a fake file"})")},
        {"curve",
         {{"$ref", "#/$defs/curve"},
          {"description", "a curve of keys [time, value, inTangent, outTangent]"}}},
        {"onClick",
         {{"$ref", "#/$defs/bindings"}, {"description", "the methods called when the event fires"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fields[c.field], c.expected) << c.field << ": " << fields[c.field].dump();
    EXPECT_EQ(fields["type"], json({{"const", "Probe"}}));
    EXPECT_EQ(fields["enabled"], json({{"type", "boolean"}, {"default", true}}));
    // The two extra properties are type and enabled, checked just above. With 19 rows the schema
    // must hold 21, so a reflected field without a row makes this fail.
    EXPECT_EQ(fields.size(), std::size(cases) + 2) << "a field missing or one too many";
}

TEST(ContentSchema, ComponentsByTypeReferencesToAnyRegisteredType) {
    const json schema = Schema();
    const json& defs = schema["$defs"];
    // A file can only hold types the loader can create; a reference may name any registered one.
    EXPECT_EQ(defs["component"]["properties"]["type"]["enum"], json({"Marker", "Probe"}));
    EXPECT_FALSE(defs.contains("component.Abstract"));
    EXPECT_EQ(defs["componentTypeName"]["enum"], json({"Abstract", "Marker", "Probe"}));
    EXPECT_EQ(defs["asset"]["properties"]["type"]["enum"], json({"LevelAsset"}));
    // Names come out alphabetically rather than in registration order, so Marker's rule is at
    // index 0 and Probe's at 1. The "required" inside "if" matters: in JSON Schema a "properties"
    // test also passes when the property is absent, and the rule would then apply to an entry
    // without a type.
    EXPECT_EQ(defs["component"]["allOf"][1],
              json::parse(R"({"if": {"required": ["type"], "properties": {"type": {"const": "Probe"}}},
                              "then": {"$ref": "#/$defs/component.Probe"}})"));
    // A freshly made object supplies the expected tag, so the test follows the engine's default
    // instead of repeating its text.
    engine::GameObject probe("probe");
    EXPECT_EQ(defs["transform"]["properties"]["scale"]["default"], json({1, 1, 1}));
    EXPECT_EQ(defs["rect"]["properties"]["size"]["default"], json({100, 100}));
    EXPECT_EQ(defs["gameObject"]["properties"]["tag"]["default"], probe.tag());
    EXPECT_EQ(schema["$schema"], "https://json-schema.org/draft/2020-12/schema");
}

}  // namespace
