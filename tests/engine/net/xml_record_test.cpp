/*
 * Runs engine::XmlSchema over small documents held in string literals and checks the resulting
 * record or the error text. A schema is built by chaining calls that tie an element name to a
 * struct member, and Read then fills a caller's record and returns a result that carries an error
 * string. The tests look at three sides of that: a table of single documents, what a failed or
 * successful Read does to a record that already holds values, and lists of nested records built
 * from a second schema. The size limit is covered too, both set by hand and at its default.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/net/XmlRecord.h"

namespace {

// The defaults matter to the tests, because a field whose element is absent must end up holding
// them. Name is optional so that a missing element (nullopt) can be told from an empty one ("").
// BannerID starts at a non-empty text, so a reset to the default cannot be mistaken for a plain
// cleared string.
struct Config {
    std::int32_t GameID = 0;
    std::int32_t Islive = 0;
    std::optional<std::string> Name;
    std::string BannerID = "unset";
};

// Returns a new schema on each call, so a test can change its own copy, as the size test does with
// MaxBytes, without touching the others.
engine::XmlSchema<Config> ConfigSchema() {
    return engine::XmlSchema<Config>("GameData")
        .Int("GameID", &Config::GameID)
        .Int("Islive", &Config::Islive)
        .String("Name", &Config::Name)
        .String("BannerID", &Config::BannerID);
}

// One row of the table. The expected values come last and have defaults, so a row can stop early:
// a failing row gives only its error, and {"max int", ..., "", 0, INT32_MAX} leaves name as
// nullopt. Add new members at the end, or the positional rows shift.
struct DocCase {
    const char* label;
    std::string xml;
    std::string error;  // empty: must succeed; else a part of the expected error text
    std::int32_t islive = 0;
    std::int32_t gameId = 0;
    std::optional<std::string> name = std::nullopt;
};

// Successful rows compare three fields with the parsed record, while failing rows look only for a
// fragment of the message, so wording around that fragment may change freely. The integer rows sit
// on both sides of the limits: 2147483647 is accepted and 2147483648 is refused.
TEST(XmlRecordTest, DocumentsFillTheRecordOrFailWhole) {
    const DocCase cases[] = {
        {"only Islive", "<GameData><Islive>1</Islive></GameData>", "", 1, 0, std::nullopt},
        {"declaration, all fields",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GameData>\n  <GameID>86</GameID>\n"
         "  <Islive>0</Islive>\n  <Name>Cellblock</Name>\n</GameData>\n",
         "", 0, 86, "Cellblock"},
        {"white space around int", "<GameData><Islive>\n\t 1 \r\n</Islive></GameData>", "", 1},
        {"signs and bounds", "<GameData><Islive>+7</Islive><GameID>-2147483648</GameID></GameData>", "", 7,
         INT32_MIN},
        {"max int", "<GameData><GameID>2147483647</GameID></GameData>", "", 0, INT32_MAX},
        {"leading zeros", "<GameData><Islive>0001</Islive></GameData>", "", 1},
        {"unknown and nested elements ignored",
         "<GameData><Foo>bar</Foo><Extra><Islive>5</Islive></Extra><Islive>1</Islive></GameData>", "", 1},
        {"names are case-sensitive", "<GameData><islive>1</islive></GameData>", "", 0},
        {"attributes ignored", "<GameData a=\"1\"><Islive kind=\"x\">1</Islive></GameData>", "", 1},
        {"empty string element", "<GameData><Name/></GameData>", "", 0, 0, ""},
        {"predefined and numeric references", "<GameData><Name>&lt;A&amp;B&gt; &#67;&#x44;</Name></GameData>",
         "", 0, 0, "<A&B> CD"},
        {"CDATA and comments", "<GameData><Name><!-- c --><![CDATA[a & <b>]]></Name></GameData>", "", 0, 0,
         "a & <b>"},
        {"white space kept in strings", "<GameData><Name> x </Name></GameData>", "", 0, 0, " x "},

        {"root mismatch", "<Other><Islive>1</Islive></Other>",
         "the root element is <Other>, expected <GameData>"},
        {"prefixed root", "<a:GameData xmlns:a=\"urn:x\"/>", "the root element is <a:GameData>"},
        {"namespaced root", "<GameData xmlns=\"urn:x\"><Islive>1</Islive></GameData>", "namespace 'urn:x'"},
        {"yes in an int", "<GameData><Islive>yes</Islive></GameData>",
         "GameData/Islive: 'yes' is not an integer"},
        {"empty int", "<GameData><Islive/></GameData>", "GameData/Islive: '' is not an integer"},
        {"decimal point", "<GameData><Islive>1.0</Islive></GameData>", "is not an integer"},
        {"hex", "<GameData><Islive>0x1</Islive></GameData>", "is not an integer"},
        {"inner space", "<GameData><Islive>1 2</Islive></GameData>", "is not an integer"},
        {"just above range", "<GameData><GameID>2147483648</GameID></GameData>",
         "out of the 32-bit integer range"},
        {"just below range", "<GameData><GameID>-2147483649</GameID></GameData>",
         "out of the 32-bit integer range"},
        {"far out of range", "<GameData><GameID>99999999999999999999999</GameID></GameData>",
         "out of the 32-bit"},
        {"element inside an int", "<GameData><Islive><b>1</b></Islive></GameData>", "holds child elements"},
        {"empty body", "", "no root element"},
        {"not XML", "Server Error", "malformed XML"},
        {"unclosed", "<GameData><Islive>1</Islive>", "malformed XML"},
        {"two roots", "<GameData/><GameData/>", "malformed XML"},
        {"text after the root", "<GameData/>trailing", "malformed XML"},
        {"DOCTYPE", "<!DOCTYPE GameData><GameData/>", "DOCTYPE and entity declarations are not allowed"},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE GameData [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<GameData><Name>&x;</Name></GameData>",
         "not allowed"},
        {"undeclared entity", "<GameData><Name>&x;</Name></GameData>", "undeclared entity '&x;'"},
        {"bare ampersand", "<GameData><Name>a & b</Name></GameData>", "bare '&'"},
        {"NUL character reference", "<GameData><Name>&#0;</Name></GameData>", "invalid character reference"},
    };
    const auto schema = ConfigSchema();
    for (const DocCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh record per row keeps one document's values out of the next, so fields a row does
        // not mention are compared with the struct's defaults.
        Config record;
        const engine::XmlReadResult result = schema.Read(c.xml, record);
        if (c.error.empty()) {
            // An ASSERT returns from the whole test, so rows after the first wrong outcome do not
            // run. The trace label above names the row at fault.
            ASSERT_TRUE(result.Ok()) << result.error;
            EXPECT_EQ(record.Islive, c.islive);
            EXPECT_EQ(record.GameID, c.gameId);
            EXPECT_EQ(record.Name, c.name);
        } else {
            ASSERT_FALSE(result.Ok());
            EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        }
    }
}

// The starting values 9 and "keep" differ from both the defaults and the document's contents, so a
// partial write, a reset and an untouched record each give a different result.
TEST(XmlRecordTest, FailureLeavesTheRecordAndSuccessReplacesIt) {
    const auto schema = ConfigSchema();
    Config record;
    record.Islive = 9;
    record.Name = "keep";
    // Islive parses before GameID fails: nothing of it may reach the record.
    EXPECT_FALSE(schema.Read("<GameData><Islive>1</Islive><GameID>yes</GameID></GameData>", record));
    EXPECT_EQ(record.Islive, 9);
    EXPECT_EQ(record.Name, "keep");

    // A good document gives a fresh record: what it lacks is back at its default.
    ASSERT_TRUE(schema.Read("<GameData><Islive>1</Islive></GameData>", record));
    EXPECT_EQ(record.Islive, 1);
    // The earlier "keep" must be gone, since the second document has no Name. Merging into the old
    // record would leave it in place.
    EXPECT_EQ(record.Name, std::nullopt);
    EXPECT_EQ(record.BannerID, "unset");
}

// The limit counts bytes of the whole document, white space included. With 64 allowed, the 39-byte
// small document passes. The padded one holds the same data but is 28 + 64 + 11 = 103 bytes, so it
// is refused for its length alone.
TEST(XmlRecordTest, OversizedDocumentsAreRefusedUnread) {
    auto schema = ConfigSchema().MaxBytes(64);
    Config record;
    const std::string small = "<GameData><Islive>1</Islive></GameData>";
    const std::string padded = "<GameData><Islive>1</Islive>" + std::string(64, ' ') + "</GameData>";
    EXPECT_TRUE(schema.Read(small, record));
    const auto result = schema.Read(padded, record);
    EXPECT_NE(result.error.find("over the limit of 64"), std::string::npos) << result.error;
    // One byte past the default limit. The text is nothing but spaces, which would fail for want
    // of a root element if it were parsed, so the exact size message shows that the length is
    // checked first.
    EXPECT_EQ(ConfigSchema().Read(std::string(engine::kXmlDocumentMaxBytes + 1, ' '), record).error,
              "the document is 262145 bytes, over the limit of 262144");
}

struct Reward {
    std::int32_t ID = 0;
    std::optional<std::string> Name;
};
// The optional around the vector keeps a missing list element (nullopt) apart from one that is
// present with no entries (an empty vector).
struct Rewards {
    std::optional<std::vector<Reward>> list;
};

// The item schema's root name doubles as the name of the entries to collect: children of
// VideoRewardsList called VideoReward become list items, and others are passed over.
engine::XmlSchema<Rewards> RewardsSchema() {
    auto item = engine::XmlSchema<Reward>("VideoReward").Int("ID", &Reward::ID).String("Name", &Reward::Name);
    return engine::XmlSchema<Rewards>("VideoRewards").List("VideoRewardsList", &Rewards::list, item);
}

TEST(XmlRecordTest, ListsKeepOrderAndTellEmptyFromMissing) {
    const auto schema = RewardsSchema();
    Rewards r;
    ASSERT_TRUE(schema.Read("<VideoRewards/>", r));
    EXPECT_FALSE(r.list.has_value());

    ASSERT_TRUE(schema.Read("<VideoRewards><VideoRewardsList/></VideoRewards>", r));
    ASSERT_TRUE(r.list.has_value());
    EXPECT_TRUE(r.list->empty());

    // The ids 3, 1, 2 are out of numeric order, so sorting would show. The Other element between
    // them must add no entry, and the last entry has Name before ID to show that field order
    // inside an item is free.
    ASSERT_TRUE(schema.Read(R"(<VideoRewards><VideoRewardsList>
        <VideoReward><ID>3</ID><Name>Coins</Name></VideoReward>
        <Other><ID>99</ID></Other>
        <VideoReward><ID>1</ID></VideoReward>
        <VideoReward><Name>Gems</Name><ID>2</ID></VideoReward>
        </VideoRewardsList></VideoRewards>)",
                            r));
    ASSERT_TRUE(r.list.has_value());
    // Asserted rather than expected, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(r.list->size(), 3u);
    EXPECT_EQ((*r.list)[0].ID, 3);
    EXPECT_EQ((*r.list)[0].Name, "Coins");
    EXPECT_EQ((*r.list)[1].ID, 1);
    EXPECT_EQ((*r.list)[1].Name, std::nullopt) << "an entry without Name has no name";
    EXPECT_EQ((*r.list)[2].ID, 2);
    EXPECT_EQ((*r.list)[2].Name, "Gems");

    // The first entry is good and the second is not, so the whole read must fail even though one
    // item was already parsed. The path in the message counts entries from one, hence
    // VideoReward[2] for the second.
    const auto bad = schema.Read(
        "<VideoRewards><VideoRewardsList><VideoReward><ID>1</ID></VideoReward><VideoReward><ID>x</ID></"
        "VideoReward>"
        "</VideoRewardsList></VideoRewards>",
        r);
    EXPECT_NE(bad.error.find("VideoRewards/VideoRewardsList/VideoReward[2]/ID: 'x' is not an integer"),
              std::string::npos)
        << bad.error;
    EXPECT_EQ(r.list->size(), 3u) << "the earlier catalogue stays";
}

}  // namespace
