/*
 * Gives the content tests a runtime over a temporary folder, along with small types that can be
 * filled from JSON. A test writes its files through the fixture, builds text into a detached or a
 * live scene, and then inspects the fields, the recorded calls or the loader's messages. Each
 * type's Reflect function ties JSON names to members, bindable methods and checks. The list of
 * calls is shared by all instances, so the fixture's constructor empties it for each test.
 */
#pragma once
// Small registered types and a temporary content folder for the content loader's tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"
#include "engine/core/EventBinding.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/ResourceRef.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/math/AnimationCurve.h"
#include "support/TempDir.h"

namespace contenttest {

enum class Mode { Idle, Chase };

// A resource kind of the tests' own: the text of a file.
struct FakeResource {
    std::string text;
};

}  // namespace contenttest

// Specializations of engine templates cannot be written inside contenttest. They also have to come
// before the types whose fields use them, since an earlier use would instantiate the general
// template.
template <>
struct engine::EnumTraits<contenttest::Mode> {
    // A new Mode value needs a pair here and a larger array size. A size greater than the number
    // of pairs would leave an entry with an empty name.
    static constexpr std::array<std::pair<std::string_view, contenttest::Mode>, 2> entries{
        {{"Idle", contenttest::Mode::Idle}, {"Chase", contenttest::Mode::Chase}}};
};

template <>
struct engine::ResourceKind<contenttest::FakeResource> {
    // Content names such a file under this key, as in {"fake": "some file"}.
    static constexpr const char* key = "fake";
};

namespace contenttest {

// What bound methods were called with, in order.
inline std::vector<std::string> calls;

struct DoorEntry {
    int level = 0;
    bool open = false;
    // Refers to a whole object, not to a Marker component as the name might suggest.
    engine::Ref<engine::GameObject> marker;
    static void Reflect(engine::TypeBuilder<DoorEntry>& t) {
        t.Field("level", &DoorEntry::level)
            .Field("open", &DoorEntry::open)
            .Field("marker", &DoorEntry::marker);
    }
};

class LevelAsset : public engine::Asset {
  public:
    int count = 0;
    // An asset can refer to another of its own type, so asset files can form chains.
    std::shared_ptr<LevelAsset> next;
    engine::PrefabRef prefab;
    engine::Ref<engine::GameObject> where;
    static void Reflect(engine::TypeBuilder<LevelAsset>& t) {
        t.Field("count", &LevelAsset::count)
            .Field("next", &LevelAsset::next)
            .Field("prefab", &LevelAsset::prefab)
            .Field("where", &LevelAsset::where)
            .Check([](const LevelAsset& a, engine::LoadContext& ctx) {
                // 99 passes and 100 is reported. The asset is const here, so the check can report
                // a value but not correct it. SetField comes first so that the error is tied to
                // that field.
                if (a.count > 99) {
                    ctx.SetField("count");
                    ctx.Error("expected at most 99, found " + std::to_string(a.count));
                }
            });
    }
};

class OtherAsset : public engine::Asset {
  public:
    std::string note;
    static void Reflect(engine::TypeBuilder<OtherAsset>& t) { t.Field("note", &OtherAsset::note); }
};

class Marker : public engine::Component {
  public:
    int id = 0;
    static void Reflect(engine::TypeBuilder<Marker>& t) {
        t.Field("id", &Marker::id).Check([](const Marker& m, engine::LoadContext& ctx) {
            // 0 is valid and -1 is reported. The field is named with its type in front, unlike the
            // plain "count" in LevelAsset's check.
            if (m.id < 0) {
                ctx.SetField("Marker.id");
                ctx.Error("expected an id of 0 or more, found " + std::to_string(m.id));
            }
        });
    }
};

// Carries many kinds of field and one bindable method per argument type. The setters only record
// the call and leave the fields alone, so a test can tell a value loaded from JSON from one passed
// by an event.
class Mover : public engine::Component {
  public:
    float speed = 1;
    int count = 0;
    std::string label;
    bool flag = false;
    Mode mode = Mode::Idle;
    engine::Color tint;
    engine::Vector3 offset;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Mover> buddy;
    engine::Ref<Marker> marker;
    std::vector<DoorEntry> doors;
    std::shared_ptr<LevelAsset> level;
    engine::PrefabRef prefab;
    engine::AnimationCurve curve;
    std::shared_ptr<FakeResource> note;
    engine::EventBindings onDone;

    // Not fields: they show what the lifecycle did to this very instance.
    int awakeCount = 0;
    int startCount = 0;
    bool targetSeenInAwake = false;

    void Awake() override {
        ++awakeCount;
        // Stores what was true at this moment, so a reference filled in after Awake still shows up
        // as false.
        targetSeenInAwake = static_cast<bool>(target);
    }
    void Start() override { ++startCount; }
    void Ping() { calls.push_back(gameObject().name() + ".Ping"); }
    void SetCount(int v) { calls.push_back(gameObject().name() + ".SetCount " + std::to_string(v)); }
    // std::to_string writes six decimals, so 2.5 on an object named A is recorded as "A.SetSpeed
    // 2.500000".
    void SetSpeed(float v) { calls.push_back(gameObject().name() + ".SetSpeed " + std::to_string(v)); }
    void SetLabel(std::string v) { calls.push_back(gameObject().name() + ".SetLabel " + v); }
    void SetFlag(bool v) { calls.push_back(gameObject().name() + ".SetFlag " + (v ? "true" : "false")); }

    // The lifecycle counters are left out, so they are not reflected as content fields.
    static void Reflect(engine::TypeBuilder<Mover>& t) {
        t.Field("speed", &Mover::speed)
            .Field("count", &Mover::count)
            .Field("label", &Mover::label)
            .Field("flag", &Mover::flag)
            .Field("mode", &Mover::mode)
            .Field("tint", &Mover::tint)
            .Field("offset", &Mover::offset)
            .Field("target", &Mover::target)
            .Field("buddy", &Mover::buddy)
            .Field("marker", &Mover::marker)
            .Field("doors", &Mover::doors)
            .Field("level", &Mover::level)
            .Field("prefab", &Mover::prefab)
            .Field("curve", &Mover::curve)
            .Field("note", &Mover::note)
            .Field("onDone", &Mover::onDone)
            .Method("Ping", &Mover::Ping)
            .Method("SetCount", &Mover::SetCount)
            .Method("SetSpeed", &Mover::SetSpeed)
            .Method("SetLabel", &Mover::SetLabel)
            .Method("SetFlag", &Mover::SetFlag);
    }
};

// A component whose Component part does not sit at the start of the object.
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {1, 2, 3};
};
// With Padding as the first base, a Component pointer and a Shifted pointer to the same object
// hold different addresses. Field access and method calls work only if the engine converts between
// them with a proper cast; treating one address as the other would land in the wrong part of the
// object.
class Shifted : public Padding, public engine::Component {
  public:
    float value = 0;
    void SetValue(float v) {
        // Stores as well as records, so a call made through a wrong address would also show as a
        // value missing from the field.
        value = v;
        calls.push_back("Shifted.SetValue " + std::to_string(v));
    }
    static void Reflect(engine::TypeBuilder<Shifted>& t) {
        t.Field("value", &Shifted::value).Method("SetValue", &Shifted::SetValue);
    }
};

// A function, so that the fixture can build the options inside a member initializer. The fixed
// seed makes the runtime start from the same one in each test.
inline engine::RuntimeOptions OptionsFor(const std::filesystem::path& dir) {
    engine::RuntimeOptions options;
    options.contentDir = dir;
    options.seed = 1;
    return options;
}

// A runtime over a temporary content folder, with the test types registered.
class ContentTest : public ::testing::Test {
  protected:
    // Runs after the members are built, so the runtime already exists. Registration happens here
    // because content names types by these strings; a derived fixture can add more in its own
    // constructor.
    ContentTest() {
        calls.clear();
        engine::TypeRegistry& types = rt.Types();
        types.Component<Mover>("Mover");
        types.Component<Marker>("Marker");
        types.Component<Shifted>("Shifted");
        types.Asset<LevelAsset>("LevelAsset");
        types.Asset<OtherAsset>("OtherAsset");
        types.Record<DoorEntry>("DoorEntry");
        rt.Content().RegisterResourceLoader<FakeResource>(
            [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<FakeResource> {
                std::ifstream in(file);
                // The extra parentheses around the first argument keep this from being read as a
                // function declaration. A file that cannot be opened reads as empty text and still
                // yields a resource.
                std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                // The way for a test to make loading fail: the whole file must be exactly "bad",
                // and even a trailing newline would make it load.
                if (text == "bad") {
                    error = "not a fake resource";
                    return nullptr;
                }
                return std::make_shared<FakeResource>(FakeResource{text});
            });
    }
    ~ContentTest() override {
        std::error_code ec;
        // The overload with an error code does not throw on a file system failure, which matters
        // because an exception leaving a destructor ends the program.
        std::filesystem::remove_all(dir, ec);
    }

    void Write(const std::string& path, const std::string& text) {
        const auto file = dir / path;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps line endings as given on every platform. The temporary stream closes
        // at the end of this statement, so the file is complete before anything reads it.
        std::ofstream(file, std::ios::binary) << text;
    }

    // Writes `text` as `file` and builds it, parsed as the validator parses, into a scene that is not live.
    std::unique_ptr<engine::Scene> BuildText(const std::string& text,
                                             const std::string& file = "scenes/T.json") {
        Write(file, text);
        auto scene = std::make_unique<engine::Scene>("T", -1);
        std::string error;
        auto doc = engine::ContentLoader::ParseFile(dir / file, error, true);
        if (!doc) {
            // Marks the test as failed but carries on, and the caller gets an empty scene instead
            // of a null pointer.
            ADD_FAILURE() << "cannot parse " << file << ": " << error;
            return scene;
        }
        rt.Content().BuildScene(*scene, *doc, file);
        return scene;
    }

    // The same into a loaded scene, where the objects go live once built.
    engine::Scene& BuildLive(const std::string& text, const std::string& file = "scenes/Live.json") {
        Write(file, text);
        // The runtime owns this scene, so a reference is returned where BuildText hands over
        // ownership. It is created before parsing and stays loaded, though empty, if the text does
        // not parse.
        engine::Scene& scene = rt.Scenes().CreateScene("Live");
        std::string error;
        auto doc = engine::ContentLoader::ParseFile(dir / file, error, true);
        if (!doc) {
            ADD_FAILURE() << "cannot parse " << file << ": " << error;
            return scene;
        }
        rt.Content().BuildScene(scene, *doc, file);
        return scene;
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        // The cast gives this const method access to Content(); the errors are only read.
        for (const auto& e : const_cast<engine::Runtime&>(rt).Content().Errors()) out.push_back(e.ToString());
        return out;
    }

    engine::ContentLoader& content() { return rt.Content(); }

    // These three depend on their order: the folder is made, its path is copied, and the runtime
    // is built from that path. Destruction runs backwards, so the runtime goes before the folder
    // object.
    testsupport::TempDir tempDir;
    std::filesystem::path dir = tempDir.path();
    engine::Runtime rt{OptionsFor(dir)};
};

}  // namespace contenttest
