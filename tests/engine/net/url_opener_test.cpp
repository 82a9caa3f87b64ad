#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/net/NetSetup.h"
#include "engine/net/UrlOpener.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct UrlCase {
    std::string url;
    std::string expected;  // the URL to open, or empty when refused
    std::string reason;    // part of the refusal text
};

TEST(UrlOpenerTest, ValidatesUrlsBeforeOpeningThem) {
    engine::Runtime rt{engine::RuntimeOptions{}};
    engine::UrlOpenerConfig config;
    config.extraSchemes = {"Market"};
    engine::UrlOpener opener(rt, config);
    const UrlCase cases[] = {
        {"https://example.com/game?id=86&x=1#top", "https://example.com/game?id=86&x=1#top", ""},
        {"http://example.com", "http://example.com/", ""},
        {"market://details?id=com.example.game", "market://details?id=com.example.game", ""},
        {"https://example.com/$(reboot);`id`|x", "https://example.com/$(reboot);`id`|x", ""},
        {"ftp://example.com/file", "", "scheme 'ftp' is not allowed"},
        {"file:///etc/passwd", "", "scheme 'file' is not allowed"},
        {"javascript://example.com/alert", "", "scheme 'javascript' is not allowed"},
        {"javascript:alert(1)", "", "does not parse"},
        {"itms-apps://apps.example.com/app", "", "not allowed"},
        {"https://user:secret@example.com/", "", "user name or password"},
        {"https://user@example.com/", "", "user name or password"},
        {"https://example.com/a b", "", "space"},
        {"https://example.com/\n", "", "control character"},
        {"https://example.com/\x7f", "", "control character"},
        {"-https://example.com/", "", "starts with a dash"},
        {"--help", "", "starts with a dash"},
        {"example.com/page", "", "does not parse"},
        {"", "", "empty"},
        {"https://example.com/" + std::string(2048 - 20, 'a'),
         "https://example.com/" + std::string(2048 - 20, 'a'), ""},
        {"https://example.com/" + std::string(2049 - 20, 'a'), "", "over the limit of 2048"},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url.substr(0, 60));
        const engine::UrlCheck check = opener.Check(c.url);
        if (c.expected.empty()) {
            EXPECT_FALSE(check.ok);
            EXPECT_NE(check.error.find(c.reason), std::string::npos) << check.error;
        } else {
            EXPECT_TRUE(check.ok) << check.error;
            EXPECT_EQ(check.url, c.expected);
        }
    }
}

TEST(UrlOpenerTest, HeadlessOpenRecordsInTraceAndListWithoutLaunching) {
    engine::RuntimeOptions options;
    options.settings.Set("URL_OPENER_EXTRA_SCHEMES", " market , itms-apps");
    engine::Runtime rt{options};
    engine::InstallNet(rt);
    std::vector<nlohmann::ordered_json> records;
    rt.GetTrace().SetObserver([&](const nlohmann::ordered_json& r) { records.push_back(r); });
    auto& opener = rt.Get<engine::UrlOpener>();
    EXPECT_FALSE(opener.Config().launch) << "off unless a setting turns it on";

    EXPECT_TRUE(opener.Open("https://example.com/store"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_TRUE(opener.Open("itms-apps://apps.example.com/app?id=86"));
    const std::vector<std::string> opened = {"https://example.com/store",
                                             "itms-apps://apps.example.com/app?id=86"};
    EXPECT_EQ(opener.Opened(), opened);
    std::vector<std::string> urls, warnings;
    for (const auto& r : records) {
        if (r["type"] == "url") urls.push_back(r["url"]);
        if (r["type"] == "log" && r["level"] == "warning") warnings.push_back(r["message"]);
    }
    EXPECT_EQ(urls, opened);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "refused to open URL 'file:///etc/passwd': the scheme 'file' is not allowed");
}

class OpenerLaunchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        script = dir / "opener.sh";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.out\"\n";
        fs::permissions(script, fs::perms::owner_all);
    }

    testsupport::TempDir dir;
    fs::path script;
};

TEST_F(OpenerLaunchTest, TheOpenerGetsTheUrlAsItsOnlyArgumentWithoutAShell) {
    engine::Settings settings;
    settings.Set("URL_OPENER_LAUNCH", "on");
    settings.Set("URL_OPENER_PROGRAM", script.string());
    engine::RuntimeOptions options;
    options.settings = settings;
    engine::Runtime rt{options};
    engine::InstallNet(rt);
    const std::string url = "https://example.com/$(touch%20pwned);x|y&z=`id`";
    ASSERT_TRUE(rt.Get<engine::UrlOpener>().Open(url));

    const fs::path out = dir / "opener.sh.out";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string written;
    while (std::chrono::steady_clock::now() < deadline) {
        rt.RunFrame(1.0 / 60.0);
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        written = s.str();
        if (written.size() > 2 && written.back() == '\n') break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(written, "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(OpenerLaunchTest, AMissingOpenerIsAnErrorNotACrash) {
    engine::Runtime rt{engine::RuntimeOptions{}};
    engine::UrlOpenerConfig config;
    config.launch = true;
    config.program = (dir / "no-such-opener").string();
    engine::UrlOpener opener(rt, config);
    EXPECT_FALSE(opener.Open("https://example.com/"));
    EXPECT_EQ(opener.Opened().size(), 1u) << "the game did open it; the desktop failed";
}

}  // namespace
