/*
 * Fills a runtime's type registry through SetupRuntime, then dumps the schema generated from it as
 * JSON with two-space indentation.
 */
#include "app/SchemaRun.h"

#include <nlohmann/json.hpp>

#include "app/Cli.h"
#include "engine/core/ContentSchema.h"
#include "engine/core/Runtime.h"
#include "game/GameSetup.h"

namespace app {

int RunSchema(std::ostream& out) {
    engine::Runtime runtime(engine::RuntimeOptions{});
    SetupRuntime(runtime);
    out << engine::ContentSchema(runtime.Types()).dump(2) << '\n';
    return kExitOk;
}

}  // namespace app
