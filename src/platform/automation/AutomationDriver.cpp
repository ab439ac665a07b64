/*
 * Reads commands as JSON, one to a line, runs each against the live engine and answers each with
 * one line of JSON. HandleLine parses a line and finds its command, first in the built-in table
 * and then in AutomationRegistry; the handler fills the answer or an error text, and Answer hands
 * the line to the sink. Commands run one after another on the caller's thread, and game time moves
 * when a command runs frames. Every way the input can end leads to Finish, which shuts the engine
 * and the store down once, in a fixed order.
 */
#include "platform/automation/AutomationDriver.h"

#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/assets/JsonText.h"
#include "platform/automation/AutomationRegistry.h"
#include "platform/automation/ObjectLocator.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/reflection/FieldReader.h"
#include "platform/reflection/JsonNumber.h"
#include "platform/reflection/OperationArg.h"
#include "platform/reflection/TypeInfo.h"
#include "platform/render/OffscreenSurface.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/Component.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/AnalyticsParameter.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalAnalyticsClient.h"
#include "platform/services/LocalAttributionClient.h"
#include "platform/services/ServicesModule.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Calendar.h"
#include "platform/ui/UiModule.h"

namespace ph {

using Json = nlohmann::json;

// The debug log lines since the last "log" command. Outside-service clients
// may log from their own threads, so the record is guarded.
struct AutomationDriver::LogRecord {
    // Guards `lines` only; `listener` is set in the driver's constructor and read in its
    // destructor.
    std::mutex mutex;
    std::vector<std::pair<LogLevel, std::string>> lines;
    int listener = 0;
    // A driver that is never asked for the log keeps only the newest lines.
    static constexpr size_t kMaxLines = 20000;
};

namespace {

// No single command may run the game further than this.
constexpr double kMaxSeconds = 24.0 * 3600.0;
// The size of screenshots: the design resolution.
constexpr int kShotWidth = 1080;
constexpr int kShotHeight = 1920;

// Times and positions are written rounded, so that 60 frames read as 1 s and
// not as the float sum 1.0000000794728596.
double Rounded(double v, double scale) {
    // The scale is ten to the power of the decimals kept: 1.0000000794728596 at 1e6 becomes
    // 1000000.0794…, rounds to 1000000 and comes back as 1.0.
    return std::round(v * scale) / scale;
}
Json TimeValue(double seconds) {
    return Rounded(seconds, 1e6);
}
// Points of two numbers keep three decimals and points of three keep four, so 12.34567 reads
// 12.346 here and 12.3457 below.
Json PointValue(Vec2 p) {
    return Json::array({Rounded(p.x, 1e3), Rounded(p.y, 1e3)});
}
Json PointValue(Vec3 p) {
    return Json::array({Rounded(p.x, 1e4), Rounded(p.y, 1e4), Rounded(p.z, 1e4)});
}

// Writes the value compactly for an error text. Bytes that are not valid UTF-8 are replaced,
// because dump would otherwise throw while the error is being built.
std::string Describe(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// --- reading the fields of a request ---

bool ReadString(const Json& request, const char* key, std::string& out, std::string& error) {
    // The Read helpers share one contract: true with `out` filled, or false with `error` ready for
    // the answer. A missing key and a value of the wrong type get the same message.
    auto it = request.find(key);
    if (it == request.end() || !it->is_string()) {
        error = std::string("\"") + key + "\" must be a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// A file path or a store key: a NUL would cut it short where the system or
// the store reads it, so what is written would not be what was named.
bool ReadPlainText(const Json& request, const char* key, std::string& out, std::string& error) {
    if (!ReadString(request, key, out, error)) return false;
    if (out.find('\0') != std::string::npos) {
        error = std::string("\"") + key + "\" must not contain a NUL character";
        return false;
    }
    return true;
}

bool ReadInt(const Json& request, const char* key, int& out, std::string& error) {
    // The JSON type decides, not the value: 3 is accepted, while 3.0 is a floating number and is
    // refused.
    auto it = request.find(key);
    if (it == request.end() || !it->is_number_integer()) {
        error = std::string("\"") + key + "\" must be a whole number";
        return false;
    }
    // Read as 64 bits first, so that 3000000000 is refused as out of range and not narrowed to
    // some other int.
    long long v = it->get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) {
        error = std::string("\"") + key + "\" is out of range";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// Seconds of game time: a number from 0 up to a day.
bool ReadSeconds(const Json& request, const char* key, double& out, std::string& error) {
    auto it = request.find(key);
    if (it == request.end() || !it->is_number()) {
        error = std::string("\"") + key + "\" must be a number of seconds";
        return false;
    }
    double v = it->get<double>();
    // The upper limit bounds the frames one command can ask for: at 1/60 s a frame, a day is
    // 5184000 frames.
    if (!std::isfinite(v) || v < 0 || v > kMaxSeconds) {
        error = std::string("\"") + key + "\" must be between 0 and " +
                std::to_string(static_cast<long>(kMaxSeconds)) + " seconds";
        return false;
    }
    out = v;
    return true;
}

bool ReadPoint(const Json& value, const char* key, Vec2& out, std::string& error) {
    // The order of the tests matters: the elements are indexed only once the value is known to be
    // an array of two.
    bool ok = value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
    if (ok) {
        double x = value[0].get<double>();
        double y = value[1].get<double>();
        ok = std::isfinite(x) && std::isfinite(y);
        out = {static_cast<float>(x), static_cast<float>(y)};
    }
    if (!ok) error = std::string("\"") + key + "\" must be a point [x, y]";
    return ok;
}

// The object a command names by "name": found and, where asked, active.
SceneObject* ReadObject(const Json& request, bool mustBeActive, std::string& error) {
    // With `mustBeActive` false an inactive object is returned as well, which lets get, set and
    // call work on objects that are switched off. Tap and hold ask for an active one.
    std::string name;
    if (!ReadString(request, "name", name, error)) return nullptr;
    SceneObject* o = ObjectLocator::Find(name);
    if (!o) {
        error = "no object named \"" + name + "\"";
        return nullptr;
    }
    if (mustBeActive && !o->activeInHierarchy()) {
        error = "\"" + name + "\" is not active";
        return nullptr;
    }
    return o;
}

Json ComponentNames(const SceneObject& o) {
    Json names = Json::array();
    for (const auto& c : o.components()) {
        if (!c->isDestroyed()) names.push_back(c->TypeName());
    }
    return names;
}

// What a tap at `screen` lands on in the UI: the path of the top-most
// graphic that catches it, or null when it reaches the world.
Json HitAt(Vec2 screen) {
    // Without a UI module the answer is null too, the same as for a tap that no graphic catches.
    UiModule* ui = UiModule::Current();
    SceneObject* hit = ui ? ui->ObjectAt(screen) : nullptr;
    return hit ? Json(hit->Path()) : Json(nullptr);
}

// A JSON value as the one argument of an operation.
std::optional<OperationArg> ArgFrom(const Json& v) {
    // Whole numbers are tested before numbers in general, because is_number() holds for both. One
    // outside the int range is refused here and does not fall through to float. Null, arrays and
    // objects give no argument.
    if (v.is_boolean()) return OperationArg(v.get<bool>());
    if (v.is_number_integer()) {
        long long i = v.get<long long>();
        if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
        return OperationArg(static_cast<int>(i));
    }
    float f = 0.0f;
    if (v.is_number()) return JsonToFloat(v, f) ? std::optional<OperationArg>(f) : std::nullopt;
    if (v.is_string()) return OperationArg(v.get<std::string>());
    return std::nullopt;
}

Json ParameterValue(const AnalyticsParameter::Value& v) {
    if (const auto* text = std::get_if<std::string>(&v)) return *text;
    if (const auto* integer = std::get_if<long long>(&v)) return *integer;
    // std::get throws when the variant holds something else, so a new alternative in
    // AnalyticsParameter::Value needs its own branch above.
    return std::get<double>(v);
}

// Indexed by the numeric value of AdFormat in AdClose, so the order here must follow that enum.
const char* kFormatNames[] = {"banner", "interstitial", "rewarded"};

}  // namespace

AutomationDriver::AutomationDriver(Engine& engine, AnswerSink answers)
    : engine_(engine), answers_(std::move(answers)), log_(std::make_unique<LogRecord>()) {
    // The listener captures the record and not the driver. The record lives on the heap behind
    // log_, so its address holds until log_ is destroyed.
    LogRecord* record = log_.get();
    log_->listener = Log::AddListener([record](LogLevel level, const std::string& text) {
        std::lock_guard lock(record->mutex);
        // At the limit the older half is dropped at once: 20000 lines become 10000, and the new
        // line makes 10001. Dropping one line at a time would shift the whole vector for each
        // message.
        if (record->lines.size() >= LogRecord::kMaxLines) {
            record->lines.erase(record->lines.begin(),
                                record->lines.begin() + LogRecord::kMaxLines / 2);
        }
        record->lines.emplace_back(level, text);
    });
}

AutomationDriver::~AutomationDriver() {
    // The listener has to go before log_ is freed, which happens right after this body, because it
    // writes through a raw pointer to that record.
    Log::RemoveListener(log_->listener);
}

AutomationDriver::AnswerSink AutomationDriver::StandardOutputAnswers() {
    // Text still in stdout's buffer is written out before the descriptor changes hands; otherwise
    // it would come out later on standard error.
    std::fflush(stdout);
    // A reader that goes away must end the run, not kill it mid-write.
    std::signal(SIGPIPE, SIG_IGN);
    // The answers get a duplicate of the original standard output, and then descriptor 1 is
    // pointed at standard error. Whatever else prints to stdout from then on cannot mix with the
    // answer lines. If a step fails, the answers share plain stdout.
    int answersFd = dup(STDOUT_FILENO);
    std::FILE* answers = answersFd >= 0 ? fdopen(answersFd, "w") : nullptr;
    if (!answers || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        if (answers) std::fclose(answers);
        Log::Warning("Standard output could not be kept for the automation answers alone");
        answers = stdout;
    }
    // Each line is flushed, so a program that waits for an answer before sending its next command
    // is not left waiting on a buffer. With SIGPIPE ignored, a closed pipe shows up here as a
    // failed write, and false makes Answer end the run.
    return [answers](const std::string& line) {
        if (std::fputs(line.c_str(), answers) < 0 || std::fputc('\n', answers) == EOF) {
            return false;
        }
        return std::fflush(answers) == 0;
    };
}

// Takes "-" as standard input and anything else as a file path. Returns 2 when the file cannot be
// opened, after shutting the engine down as the other endings do; otherwise it returns what Run
// returns.
int AutomationDriver::RunSource(const std::string& source) {
    if (source == "-") return Run(std::cin);
    std::ifstream file(source);
    if (!file) {
        std::fprintf(stderr, "pinhaven: cannot read automation commands from %s\n", source.c_str());
        Finish();
        return 2;
    }
    return Run(file);
}

// The loop ends on quit, on an answer that cannot be written, or at the end of the input. In the
// first two cases Finish has already run by the time quit_ is set, so only the last one needs it
// here. The result is 0 even when single commands failed; their answers carry that.
int AutomationDriver::Run(std::istream& commands) {
    std::string line;
    while (!quit_ && std::getline(commands, line)) {
        if (!HandleLine(line)) break;
    }
    if (!quit_) {
        Log::Info("The automation commands ended without \"quit\"; the game quits");
        Finish();
    }
    return 0;
}

// Returns false when reading must stop, not when a command failed: a failed or malformed line is
// answered with "ok": false and the next one is read.
bool AutomationDriver::HandleLine(std::string_view line) {
    if (quit_) return false;
    // Drops the carriage return that getline leaves at the end of a CRLF line, along with trailing
    // blanks.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    // A blank line gets no answer, so a reader that pairs answers with lines must not count it.
    if (line.find_first_not_of(" \t") == std::string_view::npos) return true;

    Json answer = Json::object();
    std::string error;
    bool ok = false;
    std::string depthError;
    // Nesting is measured on the raw text before the parser sees it. The parser runs with
    // exceptions off and reports bad text as a discarded value, the same value used for a line
    // nested too deep, so the depth message has to be tested first.
    Json request = JsonDepthWithinLimit(line, depthError)
                       ? Json::parse(line.begin(), line.end(), nullptr, false)
                       : Json(Json::value_t::discarded);
    if (!depthError.empty()) {
        error = "malformed line: " + depthError;
    } else if (request.is_discarded()) {
        error = "malformed line: not JSON";
    } else if (!request.is_object()) {
        error = "malformed line: not a JSON object";
    } else if (!request.contains("cmd") || !request["cmd"].is_string()) {
        error = "malformed line: no \"cmd\" text";
    } else {
        std::string name = request["cmd"].get<std::string>();
        answer["cmd"] = name;
        // Last guard: a fault inside a command is answered, and the driver reads on.
        try {
            // Built-in commands win: a registered command with the name of one in the table is not
            // reached.
            if (Handler handler = FindHandler(name)) {
                ok = (this->*handler)(request, answer, error);
            } else if (const AutomationRegistry::Command* command =
                           AutomationRegistry::FindCommand(name)) {
                ok = (*command)(request, answer, error);
            } else {
                error = "unknown command \"" + name + "\"";
            }
        } catch (const std::exception& e) {
            // Fields the command put in the answer before it threw stay there; only the outcome
            // and the error text are replaced.
            ok = false;
            error = std::string("the command failed: ") + e.what();
            Log::Error("Automation command \"" + name + "\" failed: " + e.what());
        }
    }
    // Set after the handler has run, so a command cannot override its own outcome. An error text
    // left by a handler that returned true is not sent.
    answer["ok"] = ok;
    if (!ok) answer["error"] = error.empty() ? std::string("failed") : error;
    return Answer(answer) && !quit_;
}

bool AutomationDriver::Answer(const Json& answer) {
    // "ok", "error" and "cmd" lead, so that a person reading a run sees them first.
    nlohmann::ordered_json line;
    // Json sorts its keys, while ordered_json keeps the order of insertion. An answer held as cmd,
    // frame, ok, time is therefore written as ok, cmd, frame, time.
    for (const char* key : {"ok", "error", "cmd"}) {
        if (answer.contains(key)) line[key] = answer[key];
    }
    for (const auto& [key, value] : answer.items()) {
        if (!line.contains(key)) line[key] = value;
    }
    // The compact form escapes line breaks inside strings, so an answer stays on one line whatever
    // text it carries. Invalid UTF-8 is replaced, because a throw here would be outside the guard
    // in HandleLine.
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    // A missing sink counts as a failed write and ends the run as well.
    if (answers_ && answers_(text)) return true;
    Log::Error("The automation answers cannot be written; the game quits");
    Finish();
    quit_ = true;
    return false;
}

AutomationDriver::Handler AutomationDriver::FindHandler(const std::string& name) {
    // A built-in command needs a row here and a method of the Handler signature. That method
    // returns false with `error` set to fail, and need not set "ok" itself.
    static const std::pair<const char*, Handler> kCommands[] = {
        {"wait", &AutomationDriver::Wait},
        {"wait_until", &AutomationDriver::WaitUntil},
        {"tap", &AutomationDriver::Tap},
        {"hold", &AutomationDriver::Hold},
        {"state", &AutomationDriver::State},
        {"find", &AutomationDriver::Find},
        {"get", &AutomationDriver::Get},
        {"set", &AutomationDriver::Set},
        {"call", &AutomationDriver::Call},
        {"prefs", &AutomationDriver::Prefs},
        {"set_pref", &AutomationDriver::SetPref},
        {"events", &AutomationDriver::Events},
        {"ads", &AutomationDriver::Ads},
        {"ad_close", &AutomationDriver::AdClose},
        {"log", &AutomationDriver::LogLines},
        {"load_scene", &AutomationDriver::LoadScene},
        {"screenshot", &AutomationDriver::Screenshot},
        {"set_date", &AutomationDriver::SetDate},
        {"quit", &AutomationDriver::Quit},
    };
    for (const auto& [command, handler] : kCommands) {
        if (name == command) return handler;
    }
    return nullptr;
}

// --- time ---

void AutomationDriver::RunFrames(long frames) {
    for (long i = 0; i < frames; ++i) engine_.RunFrame();
}

// Rounds to the nearest frame. As a float, 1/60 is slightly too large, so 1 s divides to about
// 59.999997; cutting that off would run 59 frames where 60 are meant. Less than half a frame gives
// 0: 0.005 s is 0.3 of a frame.
long AutomationDriver::FramesFor(double seconds) const {
    return std::lround(seconds / static_cast<double>(engine_.options().frameSeconds));
}

// Reports the unscaled clock, so the time in an answer can be compared with the seconds asked for;
// State gives timeScale separately.
void AutomationDriver::AddClock(Json& answer) const {
    answer["time"] = TimeValue(engine_.clock().unscaledTime);
    answer["frame"] = engine_.clock().frameCount;
}

bool AutomationDriver::Wait(const Json& request, Json& answer, std::string& error) {
    double seconds = 0;
    if (!ReadSeconds(request, "seconds", seconds, error)) return false;
    // Zero seconds runs no frame and just reads the clock.
    RunFrames(FramesFor(seconds));
    AddClock(answer);
    return true;
}

bool AutomationDriver::WaitUntil(const Json& request, Json& answer, std::string& error) {
    bool byName = request.contains("active");
    bool byScene = request.contains("scene");
    // Equal flags mean that both keys were given or neither was; either way there is no single
    // thing to wait for.
    if (byName == byScene) {
        error = "wait_until needs one of \"active\" (an object name) or \"scene\" (a build index)";
        return false;
    }
    double timeout = 0;
    if (!ReadSeconds(request, "timeout", timeout, error)) return false;
    std::string name;
    int scene = 0;
    if (byName && !ReadString(request, "active", name, error)) return false;
    if (byScene && !ReadInt(request, "scene", scene, error)) return false;

    // Tests the one condition asked for. It looks the object up by name each time, so an object
    // that is created during the wait is found too.
    auto reached = [&] {
        return byName ? ObjectLocator::IsActive(name)
                      : engine_.scenes().activeBuildIndex() == scene;
    };
    long frames = FramesFor(timeout);
    // Tested before the first frame, so a condition that already holds costs no game time and a
    // timeout of 0 is a plain check. After that it is tested after each frame: a timeout of 2 s at
    // 1/60 s runs at most 120 frames and stops at the first one that meets it.
    bool done = reached();
    for (long i = 0; i < frames && !done; ++i) {
        engine_.RunFrame();
        done = reached();
    }
    AddClock(answer);
    if (!done) {
        error = "timed out after " + Describe(TimeValue(timeout)) + " s waiting for " +
                (byName ? "\"" + name + "\" to be active" : "scene " + std::to_string(scene));
        // Tells the caller which scene the game was in when the wait ran out; the clock is in the
        // answer as well, though the command failed.
        answer["scene"] = engine_.scenes().activeBuildIndex();
    }
    return done;
}

// --- the pointer ---

void AutomationDriver::Press(Vec2 screen, long frames) {
    // The press and the release must fall in different frames for the game to see the pointer
    // down, hence at least one frame between them even for a hold of 0 s. The last frame lets the
    // game handle the release before the answer goes out. A tap thus takes 2 frames, and a hold of
    // 0.5 s at 1/60 s takes 30 + 1.
    Input::QueueMove(screen);
    Input::QueuePress(screen);
    RunFrames(std::max(1L, frames));
    Input::QueueRelease(screen);
    RunFrames(1);
}

bool AutomationDriver::Tap(const Json& request, Json& answer, std::string& error) {
    SceneObject* o = ReadObject(request, true, error);
    if (!o) return false;
    Vec2 screen = ObjectLocator::ScreenPoint(*o);
    answer["screen"] = PointValue(screen);
    // Looked up before the press, since the tap itself may change the UI. The press goes to the
    // screen point and not to the object: when another graphic covers it, "hit" names that one and
    // the command still succeeds.
    answer["hit"] = HitAt(screen);
    Press(screen, 1);
    AddClock(answer);
    return true;
}

bool AutomationDriver::Hold(const Json& request, Json& answer, std::string& error) {
    // Counts the targets given; none, or more than one, is refused so that no key is silently
    // ignored.
    int given = static_cast<int>(request.contains("name")) +
                static_cast<int>(request.contains("world")) +
                static_cast<int>(request.contains("screen"));
    if (given != 1) {
        error = "hold needs one of \"name\", \"world\" or \"screen\"";
        return false;
    }
    double seconds = 0;
    if (!ReadSeconds(request, "seconds", seconds, error)) return false;
    Vec2 screen;
    // Each kind of target ends as one screen point. Every refusal comes before Press, so a
    // rejected hold queues no input and runs no frame.
    if (request.contains("name")) {
        SceneObject* o = ReadObject(request, true, error);
        if (!o) return false;
        screen = ObjectLocator::ScreenPoint(*o);
    } else if (request.contains("world")) {
        Vec2 world;
        if (!ReadPoint(request["world"], "world", world, error)) return false;
        screen = ObjectLocator::WorldToScreen(world);
    } else if (!ReadPoint(request["screen"], "screen", screen, error)) {
        return false;
    }
    answer["screen"] = PointValue(screen);
    answer["hit"] = HitAt(screen);
    Press(screen, FramesFor(seconds));
    AddClock(answer);
    return true;
}

// --- the scene ---

bool AutomationDriver::State(const Json&, Json& answer, std::string&) {
    SceneManager& scenes = engine_.scenes();
    answer["scene"] = scenes.activeBuildIndex();
    answer["sceneName"] = scenes.active().name();
    AddClock(answer);
    answer["timeScale"] = engine_.clock().timeScale;
    // Contributors get the whole answer and run last, so one that writes a key used above, such as
    // "scene" or "time", replaces it.
    for (const auto& [name, contribute] : AutomationRegistry::StateContributors()) {
        contribute(answer);
    }
    return true;
}

bool AutomationDriver::Find(const Json& request, Json& answer, std::string& error) {
    std::string name;
    if (!ReadString(request, "name", name, error)) return false;
    SceneObject* o = ObjectLocator::Find(name);
    // An object that does not exist is a successful answer with "found": false, unlike in the
    // commands that go through ReadObject, where it is an error.
    answer["found"] = o != nullptr;
    if (!o) return true;
    answer["active"] = o->activeInHierarchy();
    answer["path"] = o->Path();
    answer["position"] = PointValue(o->position());
    answer["screen"] = PointValue(ObjectLocator::ScreenPoint(*o));
    answer["components"] = ComponentNames(*o);
    return true;
}

Component* AutomationDriver::ResolveComponent(const Json& request, std::string& error) const {
    // Shared by get, set and call. A component that is returned is not destroyed and has type
    // information, so the callers use typeInfo() without testing it.
    SceneObject* o = ReadObject(request, false, error);
    if (!o) return nullptr;
    std::string type;
    if (!ReadString(request, "component", type, error)) return nullptr;
    Component* c = o->GetComponentByTypeName(type);
    if (!c || c->isDestroyed()) {
        // The error lists the components the object does have, so a misspelt type name can be
        // corrected from the answer alone.
        error = "\"" + o->name() + "\" has no " + type + " (it has " +
                Describe(ComponentNames(*o)) + ")";
        return nullptr;
    }
    if (!c->typeInfo()) {
        error = type + " is not a registered type";
        return nullptr;
    }
    return c;
}

const FieldInfo* AutomationDriver::ResolveField(const Json& request, Component*& component,
                                                std::string& fieldName, std::string& error) const {
    // The component may be set while the field comes back null, so callers go by the field.
    component = ResolveComponent(request, error);
    if (!component) return nullptr;
    if (!ReadString(request, "field", fieldName, error)) return nullptr;
    const FieldInfo* field = component->typeInfo()->FindField(fieldName);
    if (!field) error = component->TypeName() + " has no field \"" + fieldName + "\"";
    return field;
}

bool AutomationDriver::Get(const Json& request, Json& answer, std::string& error) {
    Component* c = nullptr;
    std::string fieldName;
    const FieldInfo* field = ResolveField(request, c, fieldName, error);
    if (!field) return false;
    // The accessor receives the address of the Component base as a plain void pointer, and Set
    // passes the same one. Field accessors have to be made for that address, since no type travels
    // with it.
    answer["value"] = field->write(static_cast<const void*>(c));
    return true;
}

bool AutomationDriver::Set(const Json& request, Json& answer, std::string& error) {
    Component* c = nullptr;
    std::string fieldName;
    const FieldInfo* field = ResolveField(request, c, fieldName, error);
    if (!field) return false;
    auto value = request.find("value");
    // Only a missing "value" is refused here; an explicit null goes on to the field's reader,
    // which decides whether it fits.
    if (value == request.end()) {
        error = "set needs a \"value\"";
        return false;
    }
    // The value is read as an asset's would be; references may also name a
    // live object by {"path": "A/B/C"}.
    PlainFieldReader reader(true);
    std::string why;
    if (!field->read(static_cast<void*>(c), *value, reader, why)) {
        error = c->TypeName() + "." + fieldName + ": " + why;
        return false;
    }
    // Written back from the component and not echoed from the request, so the answer shows what
    // the field now holds.
    answer["value"] = field->write(static_cast<const void*>(c));
    return true;
}

bool AutomationDriver::Call(const Json& request, Json& answer, std::string& error) {
    Component* c = ResolveComponent(request, error);
    if (!c) return false;
    std::string method;
    if (!ReadString(request, "method", method, error)) return false;
    const OperationInfo* op = c->typeInfo()->FindOperation(method);
    if (!op) {
        error = c->TypeName() + " has no operation \"" + method + "\"";
        return false;
    }
    auto given = request.find("arg");
    // An "arg" of null counts as no argument, so it is accepted for an operation that takes none
    // and refused for one that needs one.
    bool hasArg = given != request.end() && !given->is_null();
    OperationArg arg;
    if (op->arg == ArgKind::None) {
        if (hasArg) {
            error = c->TypeName() + "." + method + " takes no argument";
            return false;
        }
    } else {
        // Two steps: the JSON value becomes an argument of its own kind, then ConvertArg fits it
        // to the kind the operation declares. A missing value, a JSON type with no counterpart and
        // a failed conversion all end in the same error.
        std::optional<OperationArg> value = hasArg ? ArgFrom(*given) : std::nullopt;
        std::optional<OperationArg> converted =
            value ? ConvertArg(*value, op->arg) : std::optional<OperationArg>();
        if (!converted) {
            error =
                c->TypeName() + "." + method + " takes one " + ArgKindName(op->arg) + " \"arg\"";
            return false;
        }
        arg = *converted;
    }
    // Runs at once, between frames, and reports nothing the operation returns. What it leaves for
    // a later frame shows only after a command that runs frames. An exception from it is answered
    // by the guard in HandleLine.
    op->call(c, arg);
    (void)answer;
    return true;
}

bool AutomationDriver::LoadScene(const Json& request, Json& answer, std::string& error) {
    int index = 0;
    if (!ReadInt(request, "index", index, error)) return false;
    std::string why;
    if (!engine_.scenes().LoadSceneNow(index, &why)) {
        error = "scene " + std::to_string(index) + " cannot be loaded: " + why;
        return false;
    }
    // Asked of the manager after the load, so the answer names the scene that is active and not
    // merely the one requested.
    answer["scene"] = engine_.scenes().activeBuildIndex();
    return true;
}

bool AutomationDriver::Screenshot(const Json& request, Json& answer, std::string& error) {
    std::string path;
    if (!ReadPlainText(request, "path", path, error)) return false;
    RenderModule* render = engine_.module<RenderModule>();
    if (!render) {
        error = "this engine has no renderer";
        return false;
    }
    std::string why;
    std::unique_ptr<OffscreenSurface> surface =
        OffscreenSurface::Create(kShotWidth, kShotHeight, &why);
    if (!surface) {
        error = "no offscreen picture: " + why;
        return false;
    }
    // This command runs no frame of its own and does not advance the clock, so taking a picture
    // does not shift the timing of a scripted run.
    render->DrawInto(*surface);
    if (!surface->SavePng(path, &why)) {
        error = "the screenshot cannot be saved: " + why;
        return false;
    }
    answer["path"] = path;
    return true;
}

// --- the store and the calendar ---

bool AutomationDriver::Prefs(const Json&, Json& answer, std::string&) {
    Json prefs = Json::object();
    for (const PrefEntry& entry : PreferenceStore::Current().Entries()) {
        // Each value goes in with the type the store holds, so an int preference comes out as a
        // whole number and a string one in quotes.
        std::visit([&](const auto& v) { prefs[entry.key] = v; }, entry.value);
    }
    answer["prefs"] = std::move(prefs);
    return true;
}

bool AutomationDriver::SetPref(const Json& request, Json& answer, std::string& error) {
    std::string key;
    if (!ReadPlainText(request, "key", key, error)) return false;
    if (key.empty()) {
        error = "\"key\" must not be empty";
        return false;
    }
    auto value = request.find("value");
    if (value == request.end()) {
        error = "set_pref needs a \"value\"";
        return false;
    }
    std::string type;
    if (request.contains("type")) {
        if (!ReadString(request, "type", type, error)) return false;
    } else {
        // Without "type" the JSON form decides: 3 is an int, 3.0 a float and "3" a string.
        // Anything else, such as true, also lands on "string" and is refused below as not being
        // text. Giving "type": "float" lets a plain 3 be stored as a float.
        type = value->is_number_integer() ? "int" : value->is_number() ? "float" : "string";
    }
    PreferenceStore& store = PreferenceStore::Current();
    bool written = false;
    if (type == "int") {
        int whole = 0;
        if (!JsonToInt(*value, whole)) {
            error = "an int preference needs a whole number from " + std::to_string(INT32_MIN) +
                    " to " + std::to_string(INT32_MAX) + " as \"value\"";
            return false;
        }
        written = store.SetInt(key, whole);
    } else if (type == "float") {
        float number = 0.0f;
        if (!JsonToFloat(*value, number)) {
            error =
                "a float preference needs a finite number a float holds (up to ±3.4e38) as "
                "\"value\"";
            return false;
        }
        written = store.SetFloat(key, number);
    } else if (type == "string") {
        if (!value->is_string()) {
            error = "a string preference needs a text \"value\"";
            return false;
        }
        written = store.SetString(key, value->get<std::string>());
    } else {
        error = "\"type\" must be \"int\", \"float\" or \"string\"";
        return false;
    }
    // Valid input can still fail to be stored, so success is reported only when the store confirms
    // the write.
    if (!written) {
        error = "the store did not keep \"" + key + "\" (see the log)";
        return false;
    }
    answer["key"] = key;
    answer["type"] = type;
    return true;
}

bool AutomationDriver::SetDate(const Json& request, Json& answer, std::string& error) {
    std::string text;
    if (!ReadString(request, "date", text, error)) return false;
    std::optional<CalendarDate> date = Calendar::Parse(text);
    if (!date) {
        error = "\"date\" must be a date YYYY-MM-DD, not \"" + text + "\"";
        return false;
    }
    // Set only after the text has parsed, so a bad date leaves the earlier one in force. No
    // built-in command lifts the override again; another set_date replaces it.
    Calendar::SetOverride(*date);
    answer["date"] = text;
    return true;
}

// --- outside services ---

bool AutomationDriver::Events(const Json&, Json& answer, std::string& error) {
    ServicesModule* services = ServicesModule::Current();
    if (!services) {
        error = "this engine has no outside services";
        return false;
    }
    Json analytics = Json::array();
    for (const AnalyticsEventRecord& e : services->localAnalytics().TakeEvents()) {
        // Parameters are written as [name, value] pairs and not as an object, which keeps their
        // order and any name that occurs twice.
        Json params = Json::array();
        for (const AnalyticsParameter& p : e.parameters) {
            params.push_back(Json::array({p.name, ParameterValue(p.value)}));
        }
        analytics.push_back({{"name", e.name}, {"params", std::move(params)}});
    }
    Json attribution = Json::array();
    for (const AttributionEventRecord& e : services->localAttribution().TakeEvents()) {
        Json record = {{"name", e.name}};
        // Only events with ad revenue get the two extra keys; the others carry a name alone.
        if (e.adRevenue) {
            record["revenue"] = e.adRevenue->revenue;
            record["currency"] = e.adRevenue->currency;
        }
        attribution.push_back(std::move(record));
    }
    answer["analytics"] = std::move(analytics);
    answer["attribution"] = std::move(attribution);
    return true;
}

bool AutomationDriver::Ads(const Json& request, Json& answer, std::string& error) {
    ServicesModule* services = ServicesModule::Current();
    if (!services) {
        error = "this engine has no outside services";
        return false;
    }
    // Everything is checked before anything changes.
    std::optional<AdFill> interstitial;
    std::optional<AdFill> rewarded;
    std::optional<RewardOutcome> reward;
    // Ties each request key to the variable it fills. A key left out leaves its variable empty,
    // and an empty one changes nothing below.
    const std::pair<const char*, std::optional<AdFill>*> fills[] = {{"interstitial", &interstitial},
                                                                    {"rewarded", &rewarded}};
    for (auto [key, fill] : fills) {
        if (!request.contains(key)) continue;
        std::string text;
        if (!ReadString(request, key, text, error)) return false;
        *fill = ParseAdFill(text);
        if (!*fill) {
            error = std::string("\"") + key + "\" must be \"fill\", \"nofill\" or \"fail_display\"";
            return false;
        }
    }
    if (request.contains("reward")) {
        std::string text;
        if (!ReadString(request, "reward", text, error)) return false;
        reward = ParseRewardOutcome(text);
        if (!reward) {
            error = "\"reward\" must be \"earn\" or \"skip\"";
            return false;
        }
    }
    // From here nothing can be refused. {"rewarded": "nofill"} changes that one setting, and a
    // request with none of the three keys changes nothing and serves as a query, since the answer
    // lists all three as they now stand.
    LocalAdNetwork& ads = services->localAds();
    if (interstitial) ads.SetFill(AdFormat::Interstitial, *interstitial);
    if (rewarded) ads.SetFill(AdFormat::Rewarded, *rewarded);
    if (reward) ads.SetRewardOutcome(*reward);
    answer["interstitial"] = AdFillName(ads.fill(AdFormat::Interstitial));
    answer["rewarded"] = AdFillName(ads.fill(AdFormat::Rewarded));
    answer["reward"] = RewardOutcomeName(ads.rewardOutcome());
    return true;
}

bool AutomationDriver::AdClose(const Json&, Json& answer, std::string& error) {
    ServicesModule* services = ServicesModule::Current();
    if (!services) {
        error = "this engine has no outside services";
        return false;
    }
    LocalAdNetwork& ads = services->localAds();
    // Copied before the ad is closed, because the answer still needs its format and placement
    // afterwards.
    std::optional<LocalAdNetwork::ShowingAd> showing = ads.showing();
    if (!showing || !ads.CloseShowingAd()) {
        error = "no ad is showing";
        return false;
    }
    answer["format"] = kFormatNames[static_cast<int>(showing->format)];
    answer["placement"] = showing->placement;
    return true;
}

// --- the log and the end ---

bool AutomationDriver::LogLines(const Json&, Json& answer, std::string&) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    {
        // The lines are swapped out under the lock and turned into JSON after it is released, so
        // threads that log wait only for the swap. A message that arrives meanwhile goes into the
        // emptied record and comes with the next "log" command.
        std::lock_guard lock(log_->mutex);
        lines.swap(log_->lines);
    }
    Json out = Json::array();
    for (auto& [level, text] : lines) {
        out.push_back({{"level", LogLevelName(level)}, {"text", std::move(text)}});
    }
    answer["lines"] = std::move(out);
    return true;
}

// HandleLine still sends the answer to this command, then returns false because quit_ is set, and
// that ends the loop in Run.
bool AutomationDriver::Quit(const Json&, Json&, std::string&) {
    Finish();
    // The answer goes out after the store is closed, so whoever reads it may
    // start the next run on the same data directory at once.
    quit_ = true;
    return true;
}

void AutomationDriver::Finish() {
    // Can be reached twice, for example when the answer to "quit" cannot be written and Answer
    // calls it again. The flag is set before the work starts, so a nested call returns at once
    // too.
    if (finished_) return;
    finished_ = true;
    engine_.Quit();
    // Every component hears its scene unload while the store is still open,
    // as in a run that ends by itself; then the store lets go of the directory.
    engine_.scenes().UnloadEverything();
    // Flushes what the unload destroyed while the preference store is still open; closing the
    // store has to stay the last step.
    engine_.lifecycle().FlushDestroyed();
    PreferenceStore::CloseCurrent();
}

}  // namespace ph
