#pragma once
// `cellblock schema`: the JSON Schema of the content files, from the types the game registers.
#include <ostream>

namespace app {

// Writes the schema to `out`, indented for readable diffs; returns 0.
int RunSchema(std::ostream& out);

}  // namespace app
