// The messages a level designer reads for each kind of content error, from small inline files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ContentFixture.h"

namespace contenttest {
namespace {

using engine::ContentError;
using engine::ContentLoader;

// One table row: a scene text that is wrong in one way, and the full list of messages it must
// give.
struct Case {
    // Shown by SCOPED_TRACE when the row fails, since the rows of a table share the same EXPECT
    // line.
    const char* what;
    const char* scene;
    // Compared as a whole and in order, so an extra message fails the row just as a missing one
    // does.
    std::vector<std::string> messages;
};

using ContentErrors = ContentTest;

// Runs each row through the same loader: clear the errors, build the scene text, compare the
// messages. The texts are pinned word for word, so rewording a message in the engine, or adding a
// field to a type whose fields are listed after "expected", means changing the row here as well.
TEST_F(ContentErrors, SceneErrorsSayWhereAndWhatWasExpected) {
    // A valid asset of a type other than LevelAsset. The "asset of the wrong type" row needs it to
    // exist and load, or the message would be about a missing file instead of the type.
    Write("assets/other.json", R"({"type": "OtherAsset", "note": "hi"})");
    // The file has to exist with content the fake resource loader refuses, so that the row gets
    // "cannot load" together with the loader's own reason, "not a fake resource".
    Write("res/bad.txt", "bad");
    // The rows also fix how a place is named. A component goes by its index while its type is in
    // doubt, as in 'components[0]', and by its type once that is known, as in 'Marker.idd'.
    // Records in a list add their index, as in 'Mover.doors[0].opn'. An object without a name is
    // called by its position, 'objects[0]'. These scenes come from text in memory, and their
    // messages carry no line or column; the tests that load files from disk cover those.
    const std::vector<Case> cases = {
        {"unknown component type",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover2"}]}]})",
         {R"(scenes/T.json: object 'A', field 'components[0]': unknown component type "Mover2")"}},
        {"asset type used as a component",
         R"({"objects": [{"name": "A", "components": [{"type": "OtherAsset"}]}]})",
         {R"(scenes/T.json: object 'A', field 'components[0]': "OtherAsset" is an asset type, not a component type)"}},
        {"component without type",
         R"({"objects": [{"name": "A", "components": [{"id": 3}]}]})",
         {R"(scenes/T.json: object 'A', field 'components[0]': missing "type" (a component is {"type": NAME, fields...}))"}},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "Marker", "idd": 2}]}]})",
         {R"(scenes/T.json: object 'A', field 'Marker.idd': unknown field "idd" of Marker (expected id))"}},
        {"wrong value kind",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "speed": "fast"}]}]})",
         {"scenes/T.json: object 'A', field 'Mover.speed': expected a number, found a string"}},
        {"wrong vector size",
         R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
         {"scenes/T.json: object 'A', field 'transform.position': expected [x,y,z], found an array of 2"}},
        {"bad enumerator",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "mode": "Run"}]}]})",
         {R"(scenes/T.json: object 'A', field 'Mover.mode': unknown enumerator "Run" (expected one of Idle, Chase))"}},
        {"reference to a missing object",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "target": {"ref": "Nope/X"}}]}]})",
         {R"(scenes/T.json: object 'A', field 'Mover.target': no object at path "Nope/X")"}},
        {"reference to a component the object lacks",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "buddy": {"ref": "B"}}]},
                         {"name": "B"}]})",
         {R"(scenes/T.json: object 'A', field 'Mover.buddy': object "B" has no Mover component)"}},
        {"reference to a component of the wrong type",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "buddy": {"ref": "B", "component": "Marker"}}]},
                         {"name": "B", "components": [{"type": "Marker"}]}]})",
         {R"(scenes/T.json: object 'A', field 'Mover.buddy': expected a Mover component, found Marker on "B")"}},
        {"reference that is not a reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "target": "B"}]}]})",
         {R"(scenes/T.json: object 'A', field 'Mover.target': expected an object reference {"ref": PATH} or null, found a string)"}},
        {"duplicate sibling names",
         R"({"objects": [{"name": "A", "children": [{"name": "C"}, {"name": "C"}]}]})",
         {R"(scenes/T.json: object 'A/C': another object at this level is named "C" too, so a path cannot tell them apart (names must be unique among siblings))"}},
        {"key repeated in one object",
         R"({"objects": [{"name": "A", "components": [{"type": "Marker", "id": 1, "id": 2}]}]})",
         {"scenes/T.json: object 'A', field 'Marker.id': "
          "the key appears more than once in one object; only the last value is used"}},
        {"misspelt object key",
         R"({"objects": [{"name": "A", "compnents": []}]})",
         {R"(scenes/T.json: object 'A': unknown key "compnents" in an object (expected name, tag, active, transform, rect, components, children))"}},
        {"object without a name",
         R"({"objects": [{"tag": "Player"}]})",
         {R"(scenes/T.json: object 'objects[0]', field 'name': missing "name")"}},
        {"missing objects", R"({"scene": "T"})", {R"(scenes/T.json: missing the "objects" array)"}},
        {"objects not an array",
         R"({"scene": "T", "objects": {}})",
         {"scenes/T.json: field 'objects': expected an array of objects, found an object"}},
        {"entry that is not an object",
         R"({"objects": [3]})",
         {"scenes/T.json: field 'objects[0]': expected an object, found an integer"}},
        {"record field misspelt",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "doors": [{"level": 1, "opn": true}]}]}]})",
         {R"(scenes/T.json: object 'A', field 'Mover.doors[0].opn': unknown field "opn" of DoorEntry (expected level, open, marker))"}},
        {"asset of the wrong type",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "level": {"asset": "assets/other.json"}}]}]})",
         {R"(scenes/T.json: object 'A', field 'Mover.level': expected a LevelAsset asset, found OtherAsset "assets/other.json")"}},
        {"missing asset file",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "level": {"asset": "assets/none.json"}}]}]})",
         {R"(scenes/T.json: object 'A', field 'Mover.level': no asset file "assets/none.json")"}},
        {"missing prefab file",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "prefab": {"prefab": "prefabs/none.json"}}]}]})",
         {R"(scenes/T.json: object 'A', field 'Mover.prefab': no prefab file "prefabs/none.json")"}},
        {"path leaving the content folder",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "prefab": {"prefab": "../../etc/passwd"}}]}]})",
         {R"(scenes/T.json: object 'A', field 'Mover.prefab': expected a path inside the content folder, found "../../etc/passwd")"}},
        {"resource of another kind",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "note": {"sprite": "res/a.txt"}}]}]})",
         {R"(scenes/T.json: object 'A', field 'Mover.note': expected {"fake": PATH} or null, found an object without "fake" (with "sprite"))"}},
        {"resource that does not load",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "note": {"fake": "res/bad.txt"}}]}]})",
         {R"(scenes/T.json: object 'A', field 'Mover.note': cannot load "res/bad.txt": not a fake resource)"}},
        {"game-defined check",
         R"({"objects": [{"name": "A", "components": [{"type": "Marker", "id": -4}]}]})",
         {"scenes/T.json: object 'A', field 'Marker.id': expected an id of 0 or more, found -4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The loader is shared by all rows and gathers errors, so without this a row would also
        // see the messages of the rows before it.
        content().ClearErrors();
        // The returned scene is dropped, because only the messages matter here.
        BuildText(c.scene);
        EXPECT_EQ(Messages(), c.messages);
    }
}

// A binding is one entry of an event list such as onDone: it names a target object, a component on
// it, a method and perhaps an argument. The rows break one of these at a time, and each message
// points at the entry, 'Mover.onDone[0]', not at the key inside it.
TEST_F(ContentErrors, BindingErrorsNameTheMethodAndTheArgument) {
    // The argument is checked against the method's parameter without rounding: 2.5 for SetCount is
    // refused as "a number", while the 1 given to Ping is called "an integer" and refused because
    // Ping takes nothing. The last row lacks two names and expects two messages, "component"
    // before "method", so the check must not stop at the first gap.
    const std::vector<Case> cases = {
        {"unknown method",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover",
             "onDone": [{"target": "A", "component": "Mover", "method": "Pong"}]}]}]})",
         {R"(scenes/T.json: object 'A', field 'Mover.onDone[0]': Mover has no bindable method "Pong" (it has Ping, SetCount, SetSpeed, SetLabel, SetFlag))"}},
        {"argument of the wrong kind",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover",
             "onDone": [{"target": "A", "component": "Mover", "method": "SetCount", "arg": 2.5}]}]}]})",
         {"scenes/T.json: object 'A', field 'Mover.onDone[0]': Mover.SetCount takes an int argument, found a "
          "number"}},
        {"argument for a method without one",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover",
             "onDone": [{"target": "A", "component": "Mover", "method": "Ping", "arg": 1}]}]}]})",
         {"scenes/T.json: object 'A', field 'Mover.onDone[0]': Mover.Ping takes no argument, found an "
          "integer"}},
        {"target that does not exist",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover",
             "onDone": [{"target": "Gone", "component": "Mover", "method": "Ping"}]}]}]})",
         {R"(scenes/T.json: object 'A', field 'Mover.onDone[0]': no object at path "Gone")"}},
        {"target without the component",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover",
             "onDone": [{"target": "B", "component": "Mover", "method": "Ping"}]}]}, {"name": "B"}]})",
         {R"(scenes/T.json: object 'A', field 'Mover.onDone[0]': object "B" has no Mover component)"}},
        {"binding missing its names",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "onDone": [{"target": "A"}]}]}]})",
         {R"(scenes/T.json: object 'A', field 'Mover.onDone[0]': missing "component" (a binding needs "target", "component" and "method"))",
          R"(scenes/T.json: object 'A', field 'Mover.onDone[0]': missing "method" (a binding needs "target", "component" and "method"))"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        content().ClearErrors();
        BuildText(c.scene);
        // Each scene holds a single faulty binding, so anything beyond the listed messages means
        // that one mistake was reported twice or set off another.
        EXPECT_EQ(Messages(), c.messages);
    }
}

// Loads files from disk, so messages start with the path of the file at fault plus line and
// column, even when another file was the one asked for. It also pins which errors still leave a
// usable asset or prefab and which make the load return null.
TEST_F(ContentErrors, AssetAndPrefabErrorsAreReportedAgainstTheirOwnFiles) {
    // The two assets name each other. Loading cycle_a loads cycle_b, whose "next" leads back to
    // cycle_a while that is still being loaded. The error therefore belongs to cycle_b, at column
    // 24 where its "next" key starts, and cycle_a still loads.
    Write("assets/cycle_a.json", R"({"type": "LevelAsset", "next": {"asset": "assets/cycle_b.json"}})");
    Write("assets/cycle_b.json", R"({"type": "LevelAsset", "next": {"asset": "assets/cycle_a.json"}})");
    Write("assets/unknown.json", R"({"type": "Nope"})");
    // Three mistakes in one file: a misspelt key, a count above 99, and a scene reference, which
    // an asset cannot hold. The limit on count is reported last, after the error for "where",
    // although its column 34 comes before column 48.
    Write("assets/fields.json", R"({"type": "LevelAsset", "cnt": 1, "count": 120, "where": {"ref": "A"}})");
    Write("assets/component.json", R"({"type": "Marker"})");
    // The unresolved reference is an error but does not stop the load; the prefab is still
    // returned.
    Write("prefabs/p.json",
          R"({"name": "P", "components": [{"type": "Mover", "target": {"ref": "P/Missing"}}]})");
    // The text ends after 14 characters, in the middle of the object, so the parser reports column
    // 15, one past the end.
    Write("prefabs/broken.json", R"({"name": "P", )");

    // Like Case, but for a file already on disk, and with the outcome of the load as well as its
    // messages.
    struct FileCase {
        const char* path;
        // Chooses the loader: LoadPrefab when true, LoadAssetAny when false.
        bool prefab;
        // Whether a non-null result is expected. It is separate from messages because a file can
        // have errors and still load, as assets/fields.json does with three.
        bool loads;
        std::vector<std::string> messages;
    };
    const std::vector<FileCase> cases = {
        {"assets/cycle_a.json",
         false,
         true,
         {"assets/cycle_b.json:1:24: field 'next': reference cycle assets/cycle_a.json -> "
          "assets/cycle_b.json -> "
          "assets/cycle_a.json; the reference is left empty"}},
        {"assets/unknown.json",
         false,
         false,
         {R"(assets/unknown.json:1:2: field 'type': unknown asset type "Nope")"}},
        {"assets/component.json",
         false,
         false,
         {R"(assets/component.json:1:2: field 'type': "Marker" is a component type, not an asset type)"}},
        {"assets/fields.json",
         false,
         true,
         {R"(assets/fields.json:1:24: field 'cnt': unknown field "cnt" of LevelAsset (expected count, next, prefab, where))",
          R"(assets/fields.json:1:48: field 'where': an asset cannot reference scene objects (found {"ref": "A"}))",
          "assets/fields.json:1:34: field 'count': expected at most 99, found 120"}},
        {"prefabs/p.json",
         true,
         true,
         {R"(prefabs/p.json:1:48: object 'P', field 'Mover.target': no object at path "P/Missing")"}},
        {"prefabs/broken.json",
         true,
         false,
         {"prefabs/broken.json:1:15: not valid JSON: syntax error while parsing object key - unexpected "
          "end of input; expected string literal"}},
    };
    // Each path appears once in the table, so no row depends on an earlier row having loaded the
    // same file.
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.path);
        content().ClearErrors();
        const bool loaded =
            c.prefab ? content().LoadPrefab(c.path) != nullptr : content().LoadAssetAny(c.path) != nullptr;
        EXPECT_EQ(loaded, c.loads);
        EXPECT_EQ(Messages(), c.messages);
    }
}

// Reports its check against another object of the file, as a graph does about its nodes.
class Namer : public engine::Component {
  public:
    // The path the error is filed under instead of that of the object holding the Namer. In the
    // test below the Namer sits on P and holds "P/C", so its error appears on P/C.
    std::string other;
    static void Reflect(engine::TypeBuilder<Namer>& t) {
        t.Field("other", &Namer::other).Check([](const Namer& namer, engine::LoadContext& ctx) {
            ctx.SetObjectPath(namer.other);
            ctx.Error("named from elsewhere");
        });
    }
};

// Each message starts with file:line:column, so an editor jumps to the key (or the array element)
// the problem is about, however deep: a nested object's key, a record inside a list, a check's field,
// another object a check names.
TEST_F(ContentErrors, ErrorsCarryTheLineAndColumnOfWhatTheyAreAbout) {
    // The type must be registered before the prefab is loaded, or "Namer" would itself be an
    // unknown component type.
    rt.Types().Component<Namer>("Namer");
    Write("prefabs/lines.json", R"({
  "name": "P",
  "compnents": [],
  "children": [
    {"name": "C", "components": [
      {"type": "Mover",
       "speed": "fast",
       "doors": [{"level": 1}, {"level": "x"}]},
      {"type": "Marker", "id": -1},
      {"type": "Nope"}
    ]},
    7
  ],
  "transform": {"position": [1, 2]},
  "components": [{"type": "Namer", "other": "P/C"}]
})");
    // None of the eight errors is fatal; the prefab is still returned.
    EXPECT_NE(content().LoadPrefab("prefabs/lines.json"), nullptr);
    std::vector<std::string> where;
    for (const ContentError& e : content().Errors()) {
        where.push_back(e.file + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) + " " +
                        e.objectPath + " " + e.field);
    }
    EXPECT_EQ(where, (std::vector<std::string>{
                         "prefabs/lines.json:3:3 P ",
                         "prefabs/lines.json:14:17 P transform.position",
                         "prefabs/lines.json:8:33 P/C Mover.doors[1].level",
                         "prefabs/lines.json:7:8 P/C Mover.speed",
                         "prefabs/lines.json:10:7 P/C components[2]",
                         "prefabs/lines.json:12:5 P children[1]",
                         "prefabs/lines.json:5:5 P/C ",
                         "prefabs/lines.json:9:26 P/C Marker.id",
                     }));
    // Stops here when there are no errors, because the next check reads element 0.
    ASSERT_FALSE(content().Errors().empty());
    EXPECT_TRUE(
        content().Errors()[0].ToString().starts_with("prefabs/lines.json:3:3: object 'P': unknown key"))
        << content().Errors()[0].ToString();
}

// Covers the limits ParseFile sets before content is used. The files are sized from the loader's
// constants, while the expected messages spell the limits out as 64 levels and 16 MiB, so a
// changed limit has to be followed here too.
TEST_F(ContentErrors, ParseRefusesDeepLargeAndBrokenFiles) {
    // Builds valid JSON of exactly the given depth: nested(3) is [[[]]].
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // Exactly at the limit and accepted; the next file is one level deeper and refused, which pins
    // the boundary from both sides.
    Write("ok.json", nested(ContentLoader::kMaxDepth));
    Write("deep.json", nested(ContentLoader::kMaxDepth + 1));
    // Deep enough that a parser recursing once per level could run out of stack. It must end in
    // the same plain error as the file that is one level too deep.
    Write("very_deep.json", nested(200000));
    // Two bytes over the limit, for the brackets. Apart from its size it is a valid empty array,
    // so size is the one reason to refuse it.
    Write("big.json", "[" + std::string(ContentLoader::kMaxFileBytes, ' ') + "]");

    std::string error;
    EXPECT_TRUE(ContentLoader::ParseFile(dir / "ok.json", error)) << error;
    for (const char* file : {"deep.json", "very_deep.json"}) {
        // Emptied before each call, so the comparison cannot pass on text left by the previous
        // one.
        error.clear();
        EXPECT_FALSE(ContentLoader::ParseFile(dir / file, error)) << file;
        EXPECT_EQ(error, "nested deeper than 64 levels of arrays and objects") << file;
    }
    error.clear();
    EXPECT_FALSE(ContentLoader::ParseFile(dir / "big.json", error));
    EXPECT_EQ(error, "the file is larger than the 16 MiB a content file may be");
    error.clear();
    EXPECT_FALSE(ContentLoader::ParseFile(dir / "none.json", error));
    // The message holds the full path that was passed in, not one relative to the content folder.
    EXPECT_EQ(error, "cannot open " + (dir / "none.json").string());
}

// Tries all four combinations of object path and field being present or empty. The comma appears
// only when both are there, and with neither the message follows the file directly. No line or
// column is given, and none is printed.
TEST(ContentErrorFormat, LeavesOutTheEmptyParts) {
    EXPECT_EQ((ContentError{"f.json", "A/B", "X.y", "bad"}.ToString()),
              "f.json: object 'A/B', field 'X.y': bad");
    EXPECT_EQ((ContentError{"f.json", "A/B", "", "bad"}.ToString()), "f.json: object 'A/B': bad");
    EXPECT_EQ((ContentError{"f.json", "", "X.y", "bad"}.ToString()), "f.json: field 'X.y': bad");
    EXPECT_EQ((ContentError{"f.json", "", "", "bad"}.ToString()), "f.json: bad");
}

}  // namespace
}  // namespace contenttest
