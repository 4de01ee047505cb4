#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace klondike::desktop {

// One option the program knows: its long name ("profile" for --profile), an optional one-letter
// form ('\0' for none) and whether it takes a value.
struct OptionForm {
    std::string_view name;
    char letter = '\0';
    bool takesValue = false;
};

// An option as given, under its full long name, with its value (empty when it takes none).
struct GivenOption {
    std::string name;
    std::string value;
};

// The command line read in the GNU manner: "--name VALUE" or "--name=VALUE", any unambiguous
// prefix of a long name, "-x" for the one-letter forms, and "--" ending the options (the program
// takes no other arguments, so whatever follows is refused). Stops at the first problem and
// leaves a one-line error.
struct CommandLine {
    std::vector<GivenOption> options;
    std::string error;  // empty when every argument was read
};

CommandLine readCommandLine(const std::vector<std::string>& args,
                            const std::vector<OptionForm>& known);

}  // namespace klondike::desktop
