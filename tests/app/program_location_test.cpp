#include <gtest/gtest.h>

#include "app/ProgramLocation.h"
#include "app/support/AppTestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramLocation, BuildTreeUsesTheCheckoutAnInstalledProgramItsOwnContent) {
    app::test::TempDir checkout;  // a working folder holding content/
    std::filesystem::create_directories(checkout / "content");
    app::test::TempDir elsewhere;  // a working folder without one
    struct Case {
        const char* program;
        fs::path workingDir;
        fs::path expected;
    };
    const Case cases[] = {
        {"/src/build/release/app/cellblock", checkout.path(), "content"},
        {"/src/build/release/tests/app/app_tests", elsewhere.path(), "/src/content"},
        // Installed or extracted anywhere: beside its own folder, whatever the working folder holds.
        {"/usr/games/cellblock", checkout.path(), "/usr/share/games/cellblock"},
        {"/tmp/root/usr/games/cellblock-full", elsewhere.path(), "/tmp/root/usr/share/games/cellblock"},
        // A sibling folder whose name starts like the build tree's is not inside it.
        {"/src/build/release-copy/games/cellblock", checkout.path(),
         "/src/build/release-copy/share/games/cellblock"},
    };
    for (const Case& c : cases) {
        const app::ContentLayout layout{c.program, "/src/build/release", "/src/content",
                                        "../share/games/cellblock", c.workingDir};
        EXPECT_EQ(app::DefaultContentDir(layout), c.expected) << c.program;
    }
}

}  // namespace
