#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Vec2.h"

namespace ph {

class Component;
struct FieldInfo;
class Engine;

// Runs a game under commands (`pinhaven --headless --drive FILE`, or `-` for
// standard input): one JSON object a line, each answered with one JSON line,
// "ok": true with the command's fields, or "ok": false with an "error" text.
// A malformed line or an unknown command is answered "ok": false and the
// driver reads on. Frames run only when a command asks for them, each one
// the engine's fixed 1/60 s, as fast as the machine allows. The protocol and
// every command are described in docs/automation.md.
//
// The driver knows the commands that need only the engine; the game adds its
// own through AutomationRegistry.
class AutomationDriver {
  public:
    // Writes one answer line (without its line break); false when it cannot
    // be written (the reader has gone), which ends the run.
    using AnswerSink = std::function<bool(const std::string& line)>;

    // Debug log lines are recorded from now on, for the "log" command.
    AutomationDriver(Engine& engine, AnswerSink answers);
    ~AutomationDriver();
    AutomationDriver(const AutomationDriver&) = delete;
    AutomationDriver& operator=(const AutomationDriver&) = delete;

    // The answers of a driven game run go to standard output, and only they:
    // the process's standard output is moved aside for them, and anything
    // else the program prints to it goes to standard error instead.
    static AnswerSink StandardOutputAnswers();

    // Reads commands from the file, or standard input for "-", until "quit"
    // or the end of the input; returns the process exit code (2 when the file
    // cannot be read).
    int RunSource(const std::string& source);
    int Run(std::istream& commands);

    // Runs one command line and writes its answer (a blank line is skipped).
    // False once the driver has quit or can no longer answer.
    bool HandleLine(std::string_view line);
    bool hasQuit() const { return quit_; }

    // The end of a driven run, also when the input ends without "quit": the
    // app-quit hooks, every scene unloaded, the preference store closed.
    void Finish();

  private:
    using Json = nlohmann::json;
    using Handler = bool (AutomationDriver::*)(const Json& request, Json& answer,
                                               std::string& error);
    static Handler FindHandler(const std::string& name);

    bool Wait(const Json& request, Json& answer, std::string& error);
    bool WaitUntil(const Json& request, Json& answer, std::string& error);
    bool Tap(const Json& request, Json& answer, std::string& error);
    bool Hold(const Json& request, Json& answer, std::string& error);
    bool State(const Json& request, Json& answer, std::string& error);
    bool Find(const Json& request, Json& answer, std::string& error);
    bool Get(const Json& request, Json& answer, std::string& error);
    bool Set(const Json& request, Json& answer, std::string& error);
    bool Call(const Json& request, Json& answer, std::string& error);
    bool Prefs(const Json& request, Json& answer, std::string& error);
    bool SetPref(const Json& request, Json& answer, std::string& error);
    bool Events(const Json& request, Json& answer, std::string& error);
    bool Ads(const Json& request, Json& answer, std::string& error);
    bool AdClose(const Json& request, Json& answer, std::string& error);
    bool LogLines(const Json& request, Json& answer, std::string& error);
    bool LoadScene(const Json& request, Json& answer, std::string& error);
    bool Screenshot(const Json& request, Json& answer, std::string& error);
    bool SetDate(const Json& request, Json& answer, std::string& error);
    bool Quit(const Json& request, Json& answer, std::string& error);

    void RunFrames(long frames);
    long FramesFor(double seconds) const;
    void AddClock(Json& answer) const;
    // Presses the primary pointer at `screen`, keeps it there for `frames`
    // frames, then releases it and runs the frame that sees the release.
    void Press(Vec2 screen, long frames);
    // The object and component a get, set or call names.
    Component* ResolveComponent(const Json& request, std::string& error) const;
    // The component and the field a get or set names.
    const FieldInfo* ResolveField(const Json& request, Component*& component,
                                  std::string& fieldName, std::string& error) const;
    bool Answer(const Json& answer);

    struct LogRecord;
    Engine& engine_;
    AnswerSink answers_;
    std::unique_ptr<LogRecord> log_;
    bool quit_ = false;
    bool finished_ = false;
};

}  // namespace ph
