/*
 * Gives package tests a small live world: a runtime with one scene, helpers that place walls, a
 * player and enemies in it, and fixed steps of a sixtieth of a second to move it on. Each helper
 * gets an inactive object from Build, adds and sets up its components, and only then activates it.
 * Warnings and errors logged meanwhile are gathered in logged for tests to inspect.
 */
#include "packages/support/PackageFixture.h"

#include <cstdint>
#include <fstream>

#include "engine/core/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameSetup.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/enemy_ai/EnemyAI.h"
#include "packages/enemy_ai/EnemyHealth.h"

namespace pkgtest {

engine::RuntimeOptions PackageFixture::Options(const std::filesystem::path& contentDir) {
    engine::RuntimeOptions options;
    options.contentDir = contentDir;
    // A fixed seed makes runs repeatable wherever code draws on the runtime's random numbers.
    options.seed = 7;
    return options;
}

// Writes a silent 8-bit mono WAV under the content directory. One sample is one byte, so the
// sample count doubles as the data size: 0.5 s gives 4000 samples and a RIFF size of 4036.
// Integers go out in the host's byte order, while the format expects little-endian.
void PackageFixture::WriteWav(const std::string& path, double seconds) {
    const std::filesystem::path file = ContentDir() / path;
    std::filesystem::create_directories(file.parent_path());
    const std::uint32_t rate = 8000, samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + samples);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate);  // bytes per second at 8 bits
    u16(1);
    u16(8);
    out.write("data", 4);
    u32(samples);
    // 8-bit WAV samples are unsigned, so silence is the midpoint 0x80, not zero.
    out << std::string(samples, '\x80');
}

PackageFixture::PackageFixture() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Log::SetListener([this](engine::LogLevel level, std::string_view message) {
        if (level >= engine::LogLevel::Warning) logged.emplace_back(message);
    });
    SetupRuntime(runtime_, {.game = false});
    scene_ = &runtime_.Scenes().CreateScene("Level");
}

PackageFixture::~PackageFixture() {
    // The listener captures this fixture, so it has to go before logged is destroyed.
    engine::Log::SetListener({});
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}

void PackageFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_.RunFrame(1.0 / 60.0);
}

engine::GameObject& PackageFixture::Build(const std::string& name, engine::Vector3 position) {
    engine::GameObject& object = scene().CreateObject(name);
    // Stays inactive until the caller activates it, so component fields are set before the object
    // goes live.
    object.SetActive(false);
    object.transform().localPosition = position;
    return object;
}

engine::GameObject& PackageFixture::Wall(const std::string& name, engine::Vector3 center,
                                         engine::Vector3 size) {
    engine::GameObject& wall = Build(name, {center.x, 0, center.z});
    auto& box = wall.AddComponent<engine::BoxCollider>();
    box.size = size;
    // The y of center is ignored: walls stand on the ground. A height of 3 puts the box's middle
    // at 1.5, so it spans 0 to 3.
    box.center = {0, size.y / 2, 0};
    wall.SetActive(true);
    return wall;
}

pkg::character::PlayerCharacter& PackageFixture::Player(engine::Vector3 position) {
    engine::GameObject& object = Build("Player", position);
    object.AddComponent<engine::Rigidbody>().mass = 70;
    auto& capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    // Half the height, which puts the capsule's bottom at the object's origin, on the ground.
    capsule.center = {0, 0.9f, 0};
    auto& player = object.AddComponent<pkg::character::PlayerCharacter>();
    // Tests write player.input directly; one that feeds engine input frames turns this back on.
    player.readEngineInput = false;
    object.SetActive(true);
    return player;
}

pkg::enemy_ai::EnemyAI& PackageFixture::Enemy(const std::string& name, engine::Vector3 position,
                                              engine::Vector3 facing) {
    engine::GameObject& object = Build(name, position);
    object.transform().localRotation = engine::Quaternion::LookRotation(facing);
    object.AddComponent<engine::Rigidbody>().mass = 70;
    auto& capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    object.AddComponent<pkg::enemy_ai::EnemyHealth>();
    auto& ai = object.AddComponent<pkg::enemy_ai::EnemyAI>();
    // No patrol route is set here; a test that wants one assigns it to the returned AI before
    // running a frame.
    object.SetActive(true);
    return ai;
}

}  // namespace pkgtest
