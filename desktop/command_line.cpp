/*
 * Turns the argument list into options under their full long names, in the order given, so that
 * the caller compares one spelling only. Each argument is matched against the table, by findLong
 * for the "--" forms and by letter for the short ones, and then gets its value from after the "="
 * or from the next argument. The first problem returns at once; options read before it stay in the
 * result, so error has to be checked first.
 */
#include "desktop/command_line.h"

namespace klondike::desktop {

namespace {

// The known option that name is, or the only one it begins; null with error set otherwise.
const OptionForm* findLong(std::string_view name, const std::vector<OptionForm>& known,
                           std::string& error) {
    std::vector<const OptionForm*> begun;
    for (const OptionForm& form : known) {
        // An exact name wins at once, even when a longer known name begins with it too.
        if (form.name == name) {
            return &form;
        }
        if (form.name.substr(0, name.size()) == name) {
            begun.push_back(&form);
        }
    }
    if (begun.size() == 1) {
        return begun.front();
    }
    if (begun.empty()) {
        error = "unknown option '--" + std::string(name) + "' (see --help)";
        return nullptr;
    }
    error = "option '--" + std::string(name) + "' is ambiguous: it could be";
    for (size_t i = 0; i < begun.size(); ++i) {
        // With --seed and --set both known, "--se" gives "it could be --seed or --set"; commas
        // appear from three names on.
        error += (i == 0 ? " --" : i + 1 == begun.size() ? " or --" : ", --");
        error += begun[i]->name;
    }
    return nullptr;
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& args,
                            const std::vector<OptionForm>& known) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            if (i + 1 < args.size()) {
                line.error = "unexpected argument '" + args[i + 1] + "' (see --help)";
            }
            return line;
        }
        const OptionForm* form = nullptr;
        std::string value;
        bool valueGiven = false;
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            const size_t equals = arg.find('=');
            // For "--store=DIR" the "=" is at 7, so 5 characters from 2 on give "store"; npos
            // takes the rest.
            const std::string_view name =
                std::string_view(arg).substr(2, equals == std::string::npos ? equals : equals - 2);
            form = findLong(name, known, line.error);
            if (form == nullptr) {
                return line;
            }
            if (equals != std::string::npos) {
                if (!form->takesValue) {
                    line.error = "--" + std::string(form->name) + " takes no value";
                    return line;
                }
                value = arg.substr(equals + 1);
                // Keeps "--store=" (given, but empty) apart from "--store", which would take the
                // next argument.
                valueGiven = true;
            }
        } else if (arg.size() == 2 && arg[0] == '-' && arg[1] != '-') {
            for (const OptionForm& candidate : known) {
                if (candidate.letter == arg[1]) {
                    form = &candidate;
                }
            }
            if (form == nullptr) {
                line.error = "unknown option '" + arg + "' (see --help)";
                return line;
            }
        } else {
            line.error =
                (arg.size() > 1 && arg[0] == '-' ? "unknown option '" : "unexpected argument '") +
                arg + "' (see --help)";
            return line;
        }
        if (form->takesValue && !valueGiven) {
            if (i + 1 >= args.size()) {
                line.error = "--" + std::string(form->name) + " needs a value";
                return line;
            }
            // The next argument is taken whatever it looks like, so "--script -" works; the
            // increment keeps it from being read as an option.
            value = args[++i];
        }
        line.options.push_back({std::string(form->name), std::move(value)});
    }
    return line;
}

}  // namespace klondike::desktop
