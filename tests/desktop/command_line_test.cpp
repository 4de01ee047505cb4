// The command line in its GNU forms, and the language read from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/host_options.h"

namespace klondike::desktop {
namespace {

// The GNU forms: a value after "=" or as the next argument, any unambiguous prefix of a long
// name, the one-letter -h, and "--" ending the options.
TEST(HostOptions, ReadsTheGnuFormsOfAnOption) {
    // Each row gives the arguments and what parsing them must yield; a row without --profile
    // expects android-720x1280, the profile used when none is named.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string profile;
        std::string store;
        // Rows that leave this out get false from aggregate initialization.
        bool help;
    };
    const Case cases[] = {
        {"ValueAfterEquals", {"--profile=iphone-640x960", "--store=/s"}, "iphone-640x960", "/s"},
        {"ValueAsNextArgument", {"--profile", "ipad-768x1024"}, "ipad-768x1024", ""},
        {"UnambiguousPrefix", {"--prof", "other-800x600", "--sto=/p"}, "other-800x600", "/p"},
        {"EqualsInTheValue", {"--store=/a=b"}, "android-720x1280", "/a=b"},
        {"SeveralWithEquals", {"--lang=en", "--profile=other-320x480"}, "other-320x480", ""},
        {"OneLetterHelp", {"-h"}, "android-720x1280", "", true},
        {"PrefixOfHelp", {"--he"}, "android-720x1280", "", true},
        {"DoubleDashEndsTheOptions", {"--help", "--"}, "android-720x1280", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParsedOptions parsed = parseOptions(c.args, "/pack");
        // A fatal assertion leaves the whole test, so the rows after a failed parse do not run.
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.profile.name(), c.profile);
        // An empty store in a row means that the row says nothing about the folder, so the default
        // is not compared.
        if (!c.store.empty()) {
            EXPECT_EQ(parsed.options.storeDir, c.store);
        }
        EXPECT_EQ(parsed.options.help, c.help);
    }
}

TEST(HostOptions, RefusesWhatTheGnuFormsDoNotAllow) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string error;
    };
    // A prefix is reported as typed while it is ambiguous, as with --s, but by its full name once
    // it is resolved: --showc=1 is answered with --showcase.
    const Case cases[] = {
        {"AmbiguousPrefix",
         {"--s", "x"},
         "option '--s' is ambiguous: it could be --store, --seed, --set, --script or --showcase"},
        {"UnknownLongOption", {"--bogus"}, "unknown option '--bogus' (see --help)"},
        {"UnknownLetter", {"-x"}, "unknown option '-x' (see --help)"},
        {"ValueForAFlag", {"--help=yes"}, "--help takes no value"},
        {"ValueForAFlagByPrefix", {"--showc=1"}, "--showcase takes no value"},
        {"MissingValue", {"--seed"}, "--seed needs a value"},
        {"EmptyValueAfterEquals", {"--store="}, "--store needs a directory"},
        {"ArgumentAfterDoubleDash", {"--", "--help"}, "unexpected argument '--help' (see --help)"},
        {"PlainArgument", {"game.txt"}, "unexpected argument 'game.txt' (see --help)"},
        {"LoneDash", {"-"}, "unexpected argument '-' (see --help)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message is compared whole, so its wording and the order of the names listed for --s
        // are part of what is tested.
        EXPECT_EQ(parseOptions(c.args, "/pack").error, c.error);
    }
}

// LANGUAGE lists languages by preference and is read before the locale, as gettext does; the
// first of its languages that the game has decides.
TEST(HostOptions, TheLanguageComesFromLanguageBeforeTheLocale) {
    struct Case {
        const char* language;  // null: unset
        const char* lcAll;
        const char* lang;
        bool japanese;
    };
    // Order decides within LANGUAGE: en_GB:ja gives English although ja follows, while fr:de:ja_JP
    // passes over two languages and gives Japanese against an English LANG.
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", true},
        {nullptr, "en_US.UTF-8", "ja_JP.UTF-8", false},
        {"ja", "en_US.UTF-8", "en_US.UTF-8", true},
        {"en_GB:ja", nullptr, "ja_JP.UTF-8", false},
        {"fr:de:ja_JP", nullptr, "en_US.UTF-8", true},
        {"fr:de", nullptr, "ja_JP.UTF-8", true},  // none the game has: the locale decides
        {"", "ja_JP.UTF-8", nullptr, true},
    };
    // Null removes the variable, while "" sets it to an empty value; the last row needs that
    // difference. The 1 makes setenv replace a value left by the row before.
    auto put = [](const char* name, const char* value) {
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    };
    for (const Case& c : cases) {
        // The null checks are needed because appending a null pointer to a std::string is
        // undefined.
        SCOPED_TRACE(std::string("LANGUAGE=") + (c.language ? c.language : "(unset)") + " LC_ALL=" +
                     (c.lcAll ? c.lcAll : "(unset)") + " LANG=" + (c.lang ? c.lang : "(unset)"));
        put("LANGUAGE", c.language);
        put("LC_ALL", c.lcAll);
        // In POSIX, LC_MESSAGES ranks between LC_ALL and LANG, so a value inherited from the
        // caller's shell could override the LANG of a row.
        put("LC_MESSAGES", nullptr);
        put("LANG", c.lang);
        EXPECT_EQ(localeIsJapanese(), c.japanese);
    }
    // The environment belongs to the process, so the last row's values would otherwise reach later
    // tests. LC_MESSAGES is already unset by the loop.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LANG"}) {
        unsetenv(name);
    }
}

}  // namespace
}  // namespace klondike::desktop
