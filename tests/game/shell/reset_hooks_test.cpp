// Every registered type that keeps statics (an Instance, an instanceFound flag, a Singleton<T> base)
// resets them with each new runtime: without the hook, a second run in one process (tests, the soak,
// a host that reboots) starts with the last run's destroyed objects and flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/GameSetup.h"

namespace {

namespace fs = std::filesystem;

// The classes of the game's and packages' headers that declare static data members or derive from
// Singleton<T>, each with the header it was found in. Templates are left out: their instances are
// what gets registered.
std::map<std::string, std::string> ClassesWithStatics() {
    const std::regex classHead(
        R"((?:^|\n)(template\s*<[^>]*>\s*)?(?:class|struct)\s+(\w+)(?:\s+final)?\s*(:[^{;]*)?\{)");
    const std::regex staticData(R"(\n\s*static\s+inline\s+(?!constexpr)[^(;]*;)");
    std::map<std::string, std::string> found;
    for (const char* folder : {"game", "packages"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(CELLBLOCK_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            // Each class runs from its head to the next class head: enough for one class per region.
            std::vector<std::smatch> heads;
            for (auto it = std::sregex_iterator(source.begin(), source.end(), classHead);
                 it != std::sregex_iterator(); ++it) {
                heads.push_back(*it);
            }
            for (std::size_t i = 0; i < heads.size(); ++i) {
                if (heads[i][1].matched) continue;
                const auto begin = heads[i].position(0);
                const auto end = i + 1 < heads.size() ? heads[i + 1].position(0) : source.size();
                const std::string body = source.substr(begin, end - begin);
                const bool singleton = heads[i][3].str().find("Singleton<") != std::string::npos;
                if (singleton || std::regex_search(body, staticData))
                    found[heads[i][2]] = fs::relative(entry.path(), CELLBLOCK_SOURCE_DIR).string();
            }
        }
    }
    return found;
}

std::string UnqualifiedName(std::type_index type) {
    const std::string name = engine::CppTypeName(type);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

TEST(ResetHooks, EveryRegisteredTypeWithStaticsResetsThem) {
    const std::map<std::string, std::string> withStatics = ClassesWithStatics();
    ASSERT_TRUE(withStatics.count("MissionManager") && withStatics.count("AdsManager"))
        << "the scan of the headers found neither a static member nor a Singleton<T> base";

    engine::Runtime runtime(engine::RuntimeOptions{});
    SetupRuntime(runtime);
    std::set<std::string> checked;
    for (const auto& info : runtime.Types().All()) {
        const std::string name = UnqualifiedName(info->type);
        const auto it = withStatics.find(name);
        if (it == withStatics.end()) continue;
        checked.insert(name);
        EXPECT_FALSE(info->resetStatics.empty())
            << info->name << " (" << it->second << ") keeps statics but registers no OnRuntimeReset hook";
    }
    EXPECT_GE(checked.size(), 15u) << "fewer registered types with statics than the game has";
}

}  // namespace
