/*
 * Checks that a mistyped subcommand gets the nearest real name, and that a word too far from all
 * of them gets none.
 */
#include <gtest/gtest.h>

#include "app/Suggest.h"

namespace {

TEST(Suggest, ClosestSubcommandOnlyWhenCloseEnough) {
    const std::vector<std::string> names{"headless", "autoplay", "play",
                                         "validate", "schema",   "content-server"};
    struct Case {
        const char* word;
        const char* expected;  // nullptr: no suggestion
    };
    // "paly" is "play" with two letters swapped and is matched. "fly" needs two changes to become
    // "play" (f to p, and an added a) and gets nothing.
    const Case cases[] = {
        {"paly", "play"},
        {"pla", "play"},
        {"plays", "play"},
        {"valdiate", "validate"},
        {"headles", "headless"},
        {"autoply", "autoplay"},
        {"content_server", "content-server"},
        {"shcema", "schema"},
        {"fly", nullptr},
        {"x", nullptr},
        {"installer", nullptr},
    };
    for (const Case& c : cases) {
        const auto found = app::ClosestName(c.word, names);
        if (c.expected) {
            EXPECT_EQ(found, c.expected) << c.word;
        } else {
            EXPECT_FALSE(found) << c.word << " -> " << found.value_or("");
        }
    }
}

}  // namespace
