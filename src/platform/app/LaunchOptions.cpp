/*
 * Turns the argument list into a LaunchOptions in two passes. The first looks each option up in
 * one table and sorts the arguments into flags, values and positional ones. The second checks the
 * values that have a format or a range and fills the typed fields. The first mistake ends parsing
 * with a message in error and an empty result. The help text is printed from the same table, so an
 * option added there is accepted and documented together.
 */
#include "platform/app/LaunchOptions.h"

#include <charconv>
#include <cmath>

namespace ph {
namespace {

struct OptionSpec {
    const char* name;
    bool takesValue;
    const char* help;
};

// takesValue decides whether Parse consumes the following argument, so changing it for an option
// also changes how the rest of the line is read.
const OptionSpec kOptions[] = {
    {"headless", false, "run without a window"},
    {"data-dir", true, "DIR: the player's data directory (default $XDG_DATA_HOME/pinhaven)"},
    {"assets", true, "DIR: an asset folder searched before the built-in assets"},
    {"seed", true, "N: seed of the random source"},
    {"date", true, "YYYY-MM-DD: the calendar date the game sees"},
    {"start-scene", true, "N: the build index of the first scene (default 0)"},
    {"run-seconds", true, "S: headless runs stop after S seconds of game time"},
    {"drive", true, "FILE: read automation commands from FILE (- for standard input)"},
    {"screenshot", true, "FILE.png: save one frame"},
    {"after", true, "S: game time before the screenshot"},
    {"physics-debug", false, "draw physics outlines"},
    {"renderer", true,
     "NAME: how the window draws: auto (default: gpu where there is graphics hardware, else "
     "software), gpu or software"},
    {"network", true, "MODE: network reachability: system (ask the system), online or offline"},
    {"remote-config", true, "FILE: the local remote-configuration server file (JSON key -> text)"},
    {"check-levels", false, "play every order of pulling the pins of levels"},
    {"jobs", true, "N: parallel level checks"},
    {"json", false, "write the level check report as JSON"},
    {"write-hints", false, "NAME...: write each level's winning orders (its hints) into its file"},
    {"curve", false, "with --check-levels: also check the difficulty curve of the level list"},
    {"autoplay", false, "play the first levels headless with their winning orders"},
    {"levels", true, "N: number of levels for --autoplay"},
    {"preview-skeleton", true, "NAME: draw one skeleton"},
    {"animation", true, "ANIM: animation for --preview-skeleton"},
    {"skin", true, "SKIN: skin for --preview-skeleton"},
    {"count-level-totals", false, "NAME...: write the authored totals of levels into their files"},
    {"help", false, "show this help"},
};

const OptionSpec* FindOption(const std::string& name) {
    for (const OptionSpec& o : kOptions) {
        if (name == o.name) return &o;
    }
    return nullptr;
}

// Succeeds only if the whole text is the number: "2x" stops at the x and fails. Empty text, a
// leading space or plus sign, and a number too large for T fail too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// std::stof throws on text without a number and on values out of range, which becomes false here;
// comparing used with the length rejects "1.5s". It does accept "inf" and "nan", so the caller has
// to test for those.
bool ParseFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

std::optional<std::string> LaunchOptions::Value(const std::string& name) const {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args,
                                                  std::string& error) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A single-dash argument such as "-", and a bare "--", count as positional.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            o.positional.push_back(arg);
            continue;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> inlineValue;
        // Only the first equals sign splits, so "--data-dir=a=b" gives the name data-dir and the
        // value "a=b".
        if (auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const OptionSpec* known = FindOption(name);
        if (!known) {
            error = "unknown option --" + name;
            return std::nullopt;
        }
        if (!known->takesValue) {
            // Even "--headless=" is refused: its inline value is empty but present.
            if (inlineValue) {
                error = "--" + name + " takes no value";
                return std::nullopt;
            }
            o.flags.insert(name);
            continue;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // The next argument is taken as it stands, even if it starts with dashes, and the
            // increment keeps the loop from reading it a second time.
            value = args[++i];
        } else {
            error = "--" + name + " needs a value";
            return std::nullopt;
        }
        // An option given twice keeps its last value.
        o.values[name] = value;
    }
    o.headless = o.flags.count("headless") > 0;
    if (auto v = o.Value("data-dir")) o.dataDir = *v;
    if (auto v = o.Value("assets")) o.assetsDir = *v;
    if (auto v = o.Value("seed")) {
        // Parsing into an unsigned type makes "-1" an error instead of a wrapped, very large seed.
        std::uint64_t seed = 0;
        if (!ParseNumber(*v, seed)) {
            error = "--seed needs a whole number, not \"" + *v + "\"";
            return std::nullopt;
        }
        o.seed = seed;
    }
    if (auto v = o.Value("date")) {
        o.date = Calendar::Parse(*v);
        if (!o.date) {
            error = "--date needs a date YYYY-MM-DD, not \"" + *v + "\"";
            return std::nullopt;
        }
    }
    if (auto v = o.Value("network")) {
        // The mode is only checked here; its text stays in values and has no typed field. The
        // renderer below is handled the same way.
        if (*v != "system" && *v != "online" && *v != "offline") {
            error = "--network needs system, online or offline, not \"" + *v + "\"";
            return std::nullopt;
        }
    }
    if (auto v = o.Value("renderer")) {
        if (*v != "auto" && *v != "gpu" && *v != "software") {
            error = "--renderer needs auto, gpu or software, not \"" + *v + "\"";
            return std::nullopt;
        }
    }
    if (auto v = o.Value("start-scene")) {
        int index = 0;
        if (!ParseNumber(*v, index) || index < 0) {
            error = "--start-scene needs a scene build index, not \"" + *v + "\"";
            return std::nullopt;
        }
        o.startScene = index;
    }
    // Counts are whole numbers in a sensible range: "--jobs 2x" or
    // "--levels 99999999999" is a mistake to point out, not a value to guess.
    struct Count {
        const char* name;
        int most;
    };
    // Both limits are inclusive, so "--jobs 256" passes while 0 and 257 fail. The parsed number is
    // dropped after the check, and readers take the text from values.
    for (Count count : {Count{"jobs", 256}, Count{"levels", 100000}}) {
        if (auto v = o.Value(count.name)) {
            int n = 0;
            if (!ParseNumber(*v, n) || n < 1 || n > count.most) {
                error = std::string("--") + count.name + " needs a whole number from 1 to " +
                        std::to_string(count.most) + ", not \"" + *v + "\"";
                return std::nullopt;
            }
        }
    }
    for (const char* seconds : {"run-seconds", "after"}) {
        if (auto v = o.Value(seconds)) {
            float s = 0;
            // The finite test is needed beside the sign test, because NaN < 0 is false and would
            // let "nan" through.
            if (!ParseFloat(*v, s) || !std::isfinite(s) || s < 0) {
                error =
                    std::string("--") + seconds + " needs a number of seconds, not \"" + *v + "\"";
                return std::nullopt;
            }
            // "after" has no typed field and stays available as text only.
            if (std::string(seconds) == "run-seconds") o.runSeconds = s;
        }
    }
    return o;
}

std::string LaunchOptions::Usage() {
    std::string text = "Usage: pinhaven [options]\n";
    for (const OptionSpec& o : kOptions) {
        text += std::string("  --") + o.name + (o.takesValue ? " " : "") + "  " + o.help + "\n";
    }
    return text;
}

}  // namespace ph
