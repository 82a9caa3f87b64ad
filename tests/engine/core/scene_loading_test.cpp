// Scene loading as the game relies on it: direct and asynchronous loads in single and additive mode,
// held activation, unloads, the survive-loads scene and duplicates that remove themselves.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "support/ContentFixture.h"

namespace contenttest {
namespace {

// A long-lived manager: the first one survives loads, a later copy destroys itself at creation.
class Keeper : public engine::Component {
  public:
    // Static members outlive a test's runtime, so the fixture resets both before each test.
    static inline engine::Ref<Keeper> instance;
    static inline int awakened = 0;
    // Counts before anything else, so copies that remove themselves are counted too.
    void Awake() override {
        ++awakened;
        // A copy has to return here: going on would make it replace the first instance and move
        // itself into the surviving scene.
        if (instance && instance.Get() != this) {
            engine::Destroy(&gameObject());
            return;
        }
        instance = this;
        engine::DontDestroyOnLoad(gameObject());
    }
};

class SceneLoading : public ContentTest {
  protected:
    // The order matters: Keeper is registered before Menu can be built, because Menu's JSON names
    // that type, and the scene files are written before the build list is read. Positions in the
    // list serve as scene indices: Boot 0, Menu 1, Extra 2.
    SceneLoading() {
        Keeper::instance.Reset();
        Keeper::awakened = 0;
        rt.Types().Component<Keeper>("Keeper");
        Write("scenes/build.json", R"({"scenes": ["Boot", "Menu", "Extra"]})");
        Write("scenes/Boot.json", R"({"scene": "Boot", "objects": [{"name": "BootThing"}]})");
        Write("scenes/Menu.json",
              R"({"scene": "Menu", "objects": [{"name": "Managers", "components": [{"type": "Keeper"}]},
                                               {"name": "MenuThing"}]})");
        Write("scenes/Extra.json", R"({"scene": "Extra", "objects": [{"name": "ExtraThing"}]})");
        // An ASSERT macro returns from its function, which a constructor does not allow, so this
        // has to be an EXPECT.
        EXPECT_TRUE(rt.Scenes().LoadBuildList(dir / "scenes"));
    }
    void Frame() { rt.RunFrame(1.0 / 60.0); }
    std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (engine::Scene* s : rt.Scenes().LoadedScenes()) names.push_back(s->name());
        return names;
    }
};

TEST_F(SceneLoading, DirectLoadsHappenAtTheEndOfTheFrameSingleReplacesAdditiveAdds) {
    rt.Boot();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Boot", "DontDestroyOnLoad"}));
    // This only asks for the load; the swap takes place during the next frame.
    rt.Scenes().LoadScene("Menu");
    EXPECT_NE(rt.Scenes().Find("BootThing"), nullptr) << "nothing changes before step 8";
    Frame();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Menu", "DontDestroyOnLoad"}));
    EXPECT_EQ(rt.Scenes().Find("BootThing"), nullptr);
    // Index 2 is Extra in the build list.
    rt.Scenes().LoadScene(2, engine::LoadSceneMode::Additive);
    Frame();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Menu", "Extra", "DontDestroyOnLoad"}));
    EXPECT_EQ(rt.Scenes().GetActiveScene()->name(), "Menu") << "an additive load keeps the active scene";
    EXPECT_TRUE(rt.Scenes().UnloadScene("Extra"));
    EXPECT_EQ(rt.Scenes().Find("ExtraThing"), nullptr) << "an unloaded scene's objects are gone at once";
    Frame();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Menu", "DontDestroyOnLoad"}));
}

TEST_F(SceneLoading, AsyncLoadWithHeldActivationStopsAtNinetyPercentUntilAllowed) {
    rt.Boot();
    auto op = rt.Scenes().LoadSceneAsync("Menu");
    ASSERT_NE(op, nullptr);
    // Set before the first frame runs, so the load has no chance to activate the scene by itself.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    // The load waits at 0.9 for as long as activation is held, and the old scene stays in place
    // meanwhile.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(rt.Scenes().Find("BootThing"), nullptr);
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(rt.Scenes().GetActiveScene()->name(), "Menu");
    EXPECT_EQ(rt.Scenes().Find("BootThing"), nullptr);
}

TEST_F(SceneLoading, SurvivorsOutliveSingleLoadsAndLaterCopiesRemoveThemselves) {
    rt.Boot();
    rt.Scenes().LoadScene("Menu");
    Frame();
    // Kept as a raw address so that the second load can be shown to leave the very same object in
    // place, not an equal one.
    engine::GameObject* first = &Keeper::instance->gameObject();
    EXPECT_EQ(first->scene(), &rt.Scenes().SurvivingScene());
    // Keeper moves its object out of Menu during Awake, while the scene's objects are being woken.
    // MenuThing comes after it in the file and must not be skipped.
    EXPECT_NE(rt.Scenes().Find("MenuThing"), nullptr) << "objects after the survivor wake too";

    rt.Scenes().LoadScene("Menu");
    Frame();
    // One Awake for the survivor and one for the copy, although only one Keeper remains.
    EXPECT_EQ(Keeper::awakened, 2);
    EXPECT_EQ(&Keeper::instance->gameObject(), first);
    EXPECT_EQ(rt.Scenes().FindObjectsOfType<Keeper>().size(), 1u) << "the copy destroyed itself";
    EXPECT_NE(rt.Scenes().Find("MenuThing"), nullptr);
}

TEST_F(SceneLoading, UnknownScenesChangeNothing) {
    rt.Boot();
    rt.Scenes().LoadScene("Nowhere");
    // The list holds indices 0 to 2. The frame that follows shows that neither request left
    // anything queued.
    EXPECT_EQ(rt.Scenes().LoadSceneAsync(7), nullptr);
    Frame();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Boot", "DontDestroyOnLoad"}));
}

}  // namespace
}  // namespace contenttest
