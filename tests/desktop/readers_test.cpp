// The desktop host's command-line reader.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/host_options.h"

namespace klondike::desktop {
namespace {

// The valid rows are a round trip: the text is parsed and name() must then build exactly the same
// text from the parsed kind, width and height. An invalid row carries an empty kind and zeros only
// as filler, since those fields are compared for valid rows alone.
TEST(HostOptions, ProfilesNameAPlatformAndAFrame) {
    struct Case {
        const char* text;
        bool valid;
        DeviceProfile::Kind kind;
        int width, height;
    };
    // The refused rows cover, in order, a missing height, a zero width, a negative height, text
    // left over after the height, an unknown platform word and a width that is well formed but too
    // large.
    const Case cases[] = {
        {"android-720x1280", true, DeviceProfile::Kind::Android, 720, 1280},
        {"iphone-640x1136", true, DeviceProfile::Kind::IPhone, 640, 1136},
        {"ipad-1536x2048", true, DeviceProfile::Kind::IPad, 1536, 2048},
        {"other-800x600", true, DeviceProfile::Kind::Other, 800, 600},
        {"android-720", false, {}, 0, 0},
        {"android-0x1280", false, {}, 0, 0},
        {"android-720x-5", false, {}, 0, 0},
        {"android-720x1280x", false, {}, 0, 0},
        {"windows-720x1280", false, {}, 0, 0},
        {"android-99999x1280", false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        auto profile = parseProfile(c.text);
        // ASSERT ends the test here on a mismatch, because the lines below dereference the
        // optional and it must hold a value by then.
        ASSERT_EQ(profile.has_value(), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(profile->kind, c.kind) << c.text;
            EXPECT_EQ(profile->width, c.width) << c.text;
            EXPECT_EQ(profile->height, c.height) << c.text;
            EXPECT_EQ(profile->name(), c.text);
        }
    }
}

TEST(HostOptions, DefaultsAreThoseOfAFreshPhone) {
    // The last argument 1 makes setenv replace a value already present, so the result does not
    // depend on the shell that runs the test. The store then becomes this directory plus
    // "/klondike".
    setenv("XDG_DATA_HOME", "/data", 1);
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    ParsedOptions parsed = parseOptions({}, "/pack");
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.profile.name(), "android-720x1280");
    EXPECT_TRUE(parsed.options.japanese) << "from the locale";
    EXPECT_EQ(parsed.options.storeDir, "/data/klondike");
    EXPECT_EQ(parsed.options.assetDir, "/pack");
    EXPECT_FALSE(parsed.options.seed.has_value());
    EXPECT_TRUE(parsed.options.script.empty());
    // The same empty argument list under another locale must flip the language, which shows that
    // the environment is read at each parse and not kept from the first.
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    EXPECT_FALSE(parseOptions({}, "/pack").options.japanese);
    unsetenv("LC_ALL");
}

TEST(HostOptions, ReadsEveryOption) {
    // Flags without a value stand next to each other at the end, so a parser that took the
    // following word as a value would fail here. "--set" appears twice to show that settings add
    // up in the order given instead of the last one winning.
    ParsedOptions parsed = parseOptions({"--profile",     "iphone-640x960",
                                         "--lang",        "ja",
                                         "--store",       "/tmp/s",
                                         "--seed",        "42",
                                         "--set",         "settingFlag=92",
                                         "--set",         "reviewDone=true",
                                         "--assets",      "/a",
                                         "--script",      "-",
                                         "--showcase",    "--first-frame-report",
                                         "--frame-times", "--version"},
                                        "/pack");
    ASSERT_EQ(parsed.error, "");
    const HostOptions& o = parsed.options;
    EXPECT_EQ(o.profile.kind, DeviceProfile::Kind::IPhone);
    EXPECT_TRUE(o.japanese);
    EXPECT_EQ(o.storeDir, "/tmp/s");
    EXPECT_EQ(o.seed, 42u);
    // The size is asserted first, as the lines below index both entries.
    ASSERT_EQ(o.settings.size(), 2u);
    EXPECT_EQ(o.settings[0].key, "settingFlag");
    EXPECT_FALSE(o.settings[0].isBoolean);
    EXPECT_EQ(o.settings[0].value, 92);
    EXPECT_TRUE(o.settings[1].isBoolean);
    // A boolean setting shares the integer field: "true" is kept as 1 with isBoolean set, while 92
    // above is kept as it is with isBoolean clear.
    EXPECT_EQ(o.settings[1].value, 1);
    EXPECT_EQ(o.assetDir, "/a");
    EXPECT_EQ(o.script, "-");
    EXPECT_TRUE(o.showcase);
    EXPECT_TRUE(o.firstFrameReport);
    EXPECT_TRUE(o.frameTimes);
    EXPECT_TRUE(o.version);
}

TEST(HostOptions, ADealIsANewGameOfTheSourceSeededWithItsNumber) {
    const ParsedOptions parsed = parseOptions({"--deal", "1234"}, "/pack");
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.seed, 1234u);
    EXPECT_TRUE(parsed.options.newGame);
}

TEST(HostOptions, RefusesBadOptionsWithOneLine) {
    // Each inner list is one whole command line. The "--set" rows show that a value must fit its
    // key: settingFlag refuses "true", reviewDone refuses 2 and StartUpCount refuses 1.5, besides
    // the unknown, empty and missing parts.
    const std::vector<std::vector<std::string>> bad = {
        {"--profile", "android-1x"},
        {"--profile"},
        {"--lang", "fr"},
        {"--seed", "-1"},
        {"--seed", "12ab"},
        {"--deal", "0"},
        {"--deal", "seven"},
        {"--set", "settingFlag"},
        {"--set", "noSuchKey=1"},
        {"--set", "settingFlag=true"},
        {"--set", "reviewDone=2"},
        {"--set", "StartUpCount=1.5"},
        {"--set", "=3"},
        {"--frobnicate"},
        {"--script", ""},
        {"--assets", ""},
        {"--store", ""},
        {"--log", ""},
    };
    for (const auto& args : bad) {
        ParsedOptions parsed = parseOptions(args, "/pack");
        // A list may hold the option alone, as {"--profile"} does, so the second word is printed
        // only if there is one.
        EXPECT_FALSE(parsed.error.empty()) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace klondike::desktop
