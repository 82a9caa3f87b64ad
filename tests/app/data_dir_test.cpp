/*
 * Checks the order in which the data directory is chosen, by passing a made-up environment to the
 * resolver as a function, so that the real environment plays no part.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/DataDirectory.h"

namespace {

TEST(DataDirectory, OptionThenXdgThenHome) {
    struct Case {
        const char* option;  // nullptr: not given
        std::map<std::string, std::string> env;
        const char* expected;  // nullptr: no data directory
    };
    // An option wins and is kept as given, even when relative. An XDG_DATA_HOME that is empty or
    // relative is passed over for HOME, and an empty HOME counts as none.
    const Case cases[] = {
        {"/given", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/given"},
        {"relative/dir", {{"HOME", "/home/p"}}, "relative/dir"},
        {nullptr, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/cellblock"},
        {nullptr, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/cellblock"},
        {nullptr, {{"XDG_DATA_HOME", "not/absolute"}, {"HOME", "/home/p"}}, "/home/p/.local/share/cellblock"},
        {nullptr, {{"HOME", "/home/p"}}, "/home/p/.local/share/cellblock"},
        {nullptr, {{"HOME", ""}}, nullptr},
        {nullptr, {}, nullptr},
    };
    for (const Case& c : cases) {
        // The returned text belongs to the case's own map, which outlives the call.
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        // Stays empty for a null option, which keeps "not given" apart from any given path.
        std::optional<std::filesystem::path> option;
        if (c.option) option = c.option;
        std::string error;
        auto dir = app::ResolveDataDir(option, env, error);
        if (c.expected) {
            ASSERT_TRUE(dir) << error;
            EXPECT_EQ(dir->string(), c.expected);
        } else {
            EXPECT_FALSE(dir);
            EXPECT_EQ(error, "no data directory: pass --data-dir, or set XDG_DATA_HOME or HOME");
        }
    }
}

}  // namespace
