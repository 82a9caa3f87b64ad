#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/support/AppTestSupport.h"

namespace {

// Teammates add component types and fields all the time; the committed schema must follow them.
TEST(SchemaCommand, CommittedSchemaIsCurrent) {
    const auto result = app::test::RunCellblock({"schema"});
    ASSERT_EQ(result.code, 0) << result.err;
    std::ifstream file(CELLBLOCK_SOURCE_DIR "/docs/content.schema.json", std::ios::binary);
    std::stringstream committed;
    committed << file.rdbuf();
    EXPECT_TRUE(committed.str() == result.out)
        << "docs/content.schema.json is out of date; regenerate it with:\n"
           "  build/release/app/cellblock schema > docs/content.schema.json";
}

}  // namespace
