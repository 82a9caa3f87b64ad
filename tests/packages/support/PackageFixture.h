#pragma once
// A runtime for package tests: the engine with physics and media, the packages set up as the host
// does, one empty level scene, frames at 1/60 s, and builders for the pieces of a level (walls, the
// player, enemies) laid out on the ground plane.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/math/Vector.h"
#include "support/TempDir.h"

namespace pkg {
namespace character {
class PlayerCharacter;
}
namespace enemy_ai {
class EnemyAI;
}
}  // namespace pkg

namespace pkgtest {

class PackageFixture : public ::testing::Test {
  protected:
    PackageFixture();
    ~PackageFixture() override;

    engine::Runtime& rt() { return runtime_; }
    // The runtime's content folder, empty at the start of each test.
    const std::filesystem::path& ContentDir() const { return content_.path(); }
    // A silent mono 8 kHz WAV file of `seconds` at `path` under the content folder.
    void WriteWav(const std::string& path, double seconds);
    engine::Scene& scene() { return *scene_; }

    void Frames(int n);
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // An inactive object at `position`: components added to it take their fields before it goes live
    // with SetActive(true), as when a scene loads.
    engine::GameObject& Build(const std::string& name, engine::Vector3 position);
    // A solid box standing on the ground: `size` metres, its base at y = 0.
    engine::GameObject& Wall(const std::string& name, engine::Vector3 center, engine::Vector3 size);
    // The player character (capsule, dynamic body) at `position`, driven directly, not by engine input.
    pkg::character::PlayerCharacter& Player(engine::Vector3 position);
    // An enemy with a dynamic body, an EnemyAI and an EnemyHealth, facing `facing`.
    pkg::enemy_ai::EnemyAI& Enemy(const std::string& name, engine::Vector3 position,
                                  engine::Vector3 facing = {0, 0, 1});

    // Error and warning lines logged since the test began.
    std::vector<std::string> logged;

  private:
    static engine::RuntimeOptions Options(const std::filesystem::path& contentDir);

    testsupport::TempDir content_;
    engine::Runtime runtime_{Options(content_.path())};
    engine::Scene* scene_ = nullptr;
};

}  // namespace pkgtest
