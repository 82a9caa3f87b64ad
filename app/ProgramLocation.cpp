/*
 * Picks the default content folder by testing whether the program's file lies inside its build
 * tree. ThisContentLayout gathers the paths, and DefaultContentDir normalises and compares them as
 * text. A build tree that cannot be resolved comes out empty and selects the installed layout.
 */
#include "app/ProgramLocation.h"

namespace app {

namespace fs = std::filesystem;

namespace {

bool IsInside(const fs::path& file, const fs::path& folder) {
    if (folder.empty()) return false;
    // Compares whole components: from /b, /b/bin/x gives bin/x and is inside, while /bc/x gives
    // ../bc/x and is not.
    const fs::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

fs::path RunningProgram(std::error_code& ec) {
    return fs::read_symlink("/proc/self/exe", ec);
}

ContentLayout ThisContentLayout() {
    ContentLayout layout;
    std::error_code ec;
    layout.program = RunningProgram(ec);
    layout.buildTree = fs::weakly_canonical(CELLBLOCK_BUILD_TREE, ec);
    layout.sourceContent = CELLBLOCK_SOURCE_CONTENT_DIR;
    layout.fromProgram = CELLBLOCK_CONTENT_FROM_PROGRAM;
    layout.workingDir = fs::current_path(ec);
    return layout;
}

fs::path DefaultContentDir(const ContentLayout& layout) {
    if (IsInside(layout.program.lexically_normal(), layout.buildTree.lexically_normal())) {
        std::error_code ec;
        if (fs::is_directory(layout.workingDir / "content", ec)) return "content";
        return layout.sourceContent;
    }
    return (layout.program.parent_path() / layout.fromProgram).lexically_normal();
}

fs::path DefaultContentDir() {
    return DefaultContentDir(ThisContentLayout());
}

}  // namespace app
