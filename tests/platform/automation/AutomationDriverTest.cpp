/*
 * Feeds JSON command lines to an AutomationDriver over a fixture scene and checks both its answers
 * and their effect on the engine. The Ask helpers pass a line to the driver, whose output callback
 * parses the answer into a list held by the fixture, and hand back the newest entry. Probe
 * components count what the engine delivers, such as taps, pointer frames and quit calls, so an
 * answer can be held against what really happened. Many checks count frames, since the clock moves
 * in steps of 1/60 s and only when a command asks for it. The quit tests end the engine and close
 * the preference store, so nothing can be asked after them.
 */
#include "platform/automation/AutomationDriver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/HeadlessHarness.h"
#include "platform/automation/AutomationRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/ServicesModule.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Calendar.h"
#include "support/TestPaths.h"

namespace ph {

// Fields and operations for get, set and call; counts its button's taps.
class DriverProbe : public Component {
  public:
    int taps = 0;
    int total = 0;
    float speed = 1.5f;
    std::string label = "start";
    // Static, so the count can be read without a live probe once the engine has quit. It carries
    // over between tests, and those that read it set it to 0 first.
    static inline int appQuits = 0;

    // Count, Add and Rename cover the three shapes that the call command is tested with: no
    // argument, a number and a text.
    void Count() { ++taps; }
    void Add(int n) { total += n; }
    void Rename(const std::string& text) { label = text; }
    void OnAppQuit() override { ++appQuits; }
};

// The text names given here are what get, set and call look up. appQuits is not registered, so the
// tests read it straight from the class.
PH_REGISTER_COMPONENT(DriverProbe) {
    type.Field("taps", &DriverProbe::taps);
    type.Field("total", &DriverProbe::total);
    type.Field("speed", &DriverProbe::speed);
    type.Field("label", &DriverProbe::label);
    type.Operation("Count", &DriverProbe::Count);
    type.Operation("Add", &DriverProbe::Add);
    type.Operation("Rename", &DriverProbe::Rename);
}

// What the world sees of the pointer.
class PointerProbe : public Component {
  public:
    int downs = 0;
    // Includes the frame of the press but not that of the release: a hold of 0.5 s gives 30.
    int heldFrames = 0;
    int ups = 0;
    Vec2 downAt{};

    // The three checks stand alone without else, because the press frame counts both as down and
    // as held.
    void OnUpdate() override {
        if (Input::WorldPointerDown()) {
            ++downs;
            // Taken in the press frame alone, so it keeps where the pointer went down.
            downAt = Input::PointerWorldPosition().xy();
        }
        if (Input::WorldPointerHeld()) ++heldFrames;
        if (Input::WorldPointerUp()) ++ups;
    }
};

// No fields are listed, so the tests read the counters through a C++ pointer and not through the
// get command.
PH_REGISTER_COMPONENT(PointerProbe) {}

// Activates its target `delay` seconds after it starts.
class LateActivator : public Component {
  public:
    Handle<SceneObject> target;
    float delay = 0.0f;

    // The method is named by text, so the compiler does not notice when Activate is renamed; this
    // string and the registration below have to follow.
    void OnStart() override { ScheduleCall("Activate", delay); }
    void Activate() {
        // The handle is looked up when the call comes due, and a target that no longer exists is
        // passed over.
        if (SceneObject* o = target.get()) o->SetActive(true);
    }
};

PH_REGISTER_COMPONENT(LateActivator) {
    type.Field("target", &LateActivator::target);
    type.Field("delay", &LateActivator::delay);
    type.Operation("Activate", &LateActivator::Activate);
}

namespace {

using nlohmann::json;

// The initialiser of this constant does the registering, before any test runs; the value itself is
// never read. Returning false with the error text filled in becomes an answer whose ok is false.
[[maybe_unused]] const bool kTestCommand = AutomationRegistry::AddCommand(
    "test_echo", [](const json& request, json& answer, std::string& error) {
        if (!request.contains("say")) {
            error = "nothing to say";
            return false;
        }
        answer["said"] = request["say"];
        return true;
    });
// Adds its own key to the answer of the state command, next to what the driver reports itself.
[[maybe_unused]] const bool kTestState = AutomationRegistry::AddStateContributor(
    "testProbe", [](json& state) { state["testProbe"] = "here"; });

class AutomationDriverTest : public ::testing::Test {
  protected:
    // Loading runs no frame, so tests start at frame 0 and can compare absolute frame numbers. The
    // ASSERTs keep a test body from running with a null probe.
    void SetUp() override {
        ASSERT_TRUE(harness.LoadScenePath("scenes/driver"));
        probe = harness.Get<DriverProbe>("Probe");
        pointer = harness.Get<PointerProbe>("Probe");
        ASSERT_NE(probe, nullptr);
        ASSERT_NE(pointer, nullptr);
    }

    // Runs one line and returns its one answer (null when it gave none).
    json Ask(const std::string& line) {
        // The driver answers before HandleLine returns, so comparing the list's size before and
        // after tells whether this line got an answer.
        size_t before = answers.size();
        driver.HandleLine(line);
        if (answers.size() == before) return nullptr;
        EXPECT_EQ(answers.size(), before + 1) << "one answer per line";
        return answers.back();
    }
    // A bare literal or const char* converts equally well to std::string and to json, which makes
    // the call ambiguous. Raw text is therefore wrapped in std::string by the callers.
    json Ask(const json& command) { return Ask(command.dump()); }
    // Asking for the state runs no frame, so looking does not disturb the count. It does add an
    // entry to answers.
    unsigned long long Frame() { return Ask(json{{"cmd", "state"}})["frame"]; }

    // The order of these three members matters: the driver uses the harness's engine and its
    // callback writes to answers, so both must be built before it and destroyed after it.
    HeadlessHarness harness{HarnessOptions{{test::FixturesRoot() / "automation"}}};
    std::vector<json> answers;
    AutomationDriver driver{harness.engine(), [this](const std::string& line) {
                                // With exceptions turned off, text that is not JSON gives a
                                // discarded value, which is no object and so fails the check below
                                // instead of throwing.
                                json parsed = json::parse(line, nullptr, false);
                                EXPECT_TRUE(parsed.is_object()) << line;
                                answers.push_back(parsed);
                                return true;
                            }};
    DriverProbe* probe = nullptr;
    PointerProbe* pointer = nullptr;
};

TEST_F(AutomationDriverTest, BadLinesAreAnsweredAsFailuresAndTheDriverReadsOn) {
    const char* bad[] = {
        "{\"cmd\":",                                       // not JSON
        "42",                                              // not an object
        "{\"name\":\"Probe\"}",                            // no command
        "{\"cmd\":7}",                                     // a command that is no text
        "{\"cmd\":\"jump\"}",                              // unknown
        "{\"cmd\":\"wait\"}",                              // a missing argument
        "{\"cmd\":\"wait\",\"seconds\":-1}",               // a bad one
        "{\"cmd\":\"wait\",\"seconds\":\"1\"}",            // of the wrong kind
        "{\"cmd\":\"wait_until\",\"timeout\":1}",          // neither object nor scene
        "{\"cmd\":\"hold\",\"seconds\":1}",                // no point
        "{\"cmd\":\"hold\",\"world\":[1],\"seconds\":1}",  // a point that is not [x, y]
        "{\"cmd\":\"test_echo\"}",                         // a game command's own failure
    };
    for (const char* line : bad) {
        json answer = Ask(std::string(line));
        ASSERT_TRUE(answer.is_object()) << line;
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string() && !answer["error"].get<std::string>().empty())
            << line;
    }
    // The list above has wait, wait_until and hold lines with bad arguments; had one of them begun
    // its work before the check, the count would not be 0.
    EXPECT_EQ(Frame(), 0u) << "no refused command ran a frame";
    EXPECT_TRUE(Ask(std::string("   ")).is_null()) << "a blank line is skipped";
    EXPECT_EQ(Ask(json{{"cmd", "test_echo"}, {"say", "hi"}})["said"], "hi");
    json state = Ask(json{{"cmd", "state"}});
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["testProbe"], "here") << "the game's parts of the state";
    EXPECT_FALSE(driver.hasQuit());
}

TEST_F(AutomationDriverTest, FramesRunOnlyWhenACommandAsksAtOneSixtiethOfASecond) {
    EXPECT_EQ(Frame(), 0u);
    json wait = Ask(json{{"cmd", "wait"}, {"seconds", 0.5}});
    // 0.5 s at 60 frames a second is 30 frames.
    EXPECT_EQ(wait["frame"], 30);
    EXPECT_EQ(wait["time"], 0.5);
    EXPECT_EQ(Frame(), 30u) << "state, find and get run no frame";
    Ask(json{{"cmd", "find"}, {"name", "Probe"}});
    Ask(json{{"cmd", "get"}, {"name", "Probe"}, {"component", "DriverProbe"}, {"field", "taps"}});
    // Zero seconds is a valid wait that runs nothing, while the negative one in the test above is
    // refused.
    EXPECT_EQ(Ask(json{{"cmd", "wait"}, {"seconds", 0}})["frame"], 30);
    // 1.0 / 60 has no exact binary form, yet it must come out as one whole frame and not as none
    // or two.
    EXPECT_EQ(Ask(json{{"cmd", "wait"}, {"seconds", 1.0 / 60}})["frame"], 31);
    EXPECT_EQ(harness.engine().clock().frameCount, 31u);
}

TEST_F(AutomationDriverTest, WaitUntilRunsToTheConditionOrFailsAtTheTimeout) {
    json early = Ask(json{{"cmd", "wait_until"}, {"active", "Late"}, {"timeout", 0.25}});
    EXPECT_EQ(early["ok"], false);
    // 0.25 s x 60 = 15 frames, and the object is not yet on by then.
    EXPECT_EQ(early["frame"], 15) << "it ran exactly the timeout";

    // The clock goes on from 0.25 s, where the failed wait left it. The object comes on near 0.5
    // s, well inside the new timeout.
    json reached = Ask(json{{"cmd", "wait_until"}, {"active", "Late"}, {"timeout", 2}});
    EXPECT_EQ(reached["ok"], true) << reached.dump();
    // The tolerance is one and a half frames, or 0.025 s, which leaves room for the frame in which
    // the delayed call lands.
    EXPECT_NEAR(reached["time"].get<double>(), 0.5, 1.5 / 60) << "it stops when the object is on";
    EXPECT_EQ(Ask(json{{"cmd", "wait_until"}, {"active", "Late"}, {"timeout", 1}})["frame"],
              reached["frame"])
        << "a condition already met runs no frame";

    EXPECT_EQ(Ask(json{{"cmd", "wait_until"}, {"scene", 4}, {"timeout", 0.1}})["ok"], false);
    EXPECT_EQ(Ask(json{{"cmd", "wait_until"}, {"active", "Nobody"}, {"timeout", 0.1}})["ok"],
              false);
}

TEST_F(AutomationDriverTest, TapPressesAUiObjectsCentreForOneFrame) {
    json tap = Ask(json{{"cmd", "tap"}, {"name", "ButtonCount"}});
    ASSERT_EQ(tap["ok"], true) << tap.dump();
    EXPECT_EQ(tap["screen"], json::array({740.0, 1260.0}));
    // The hit is the full path of the UI object found under the pressed point.
    EXPECT_EQ(tap["hit"], "CanvasTest/ButtonCount");
    EXPECT_EQ(tap["frame"], 2) << "pressed in one frame, released in the next";
    EXPECT_EQ(probe->taps, 1);
    EXPECT_EQ(pointer->downs, 0) << "a press on the UI is not the world's";

    json hidden = Ask(json{{"cmd", "tap"}, {"name", "HiddenButton"}});
    EXPECT_EQ(hidden["ok"], false);
    // The object exists but is switched off, and the error has to say so.
    EXPECT_NE(hidden["error"].get<std::string>().find("not active"), std::string::npos);
    EXPECT_EQ(Ask(json{{"cmd", "tap"}, {"name", "Nobody"}})["ok"], false);
    EXPECT_EQ(probe->taps, 1);
    EXPECT_EQ(Frame(), 2u) << "a refused tap runs no frame";
}

TEST_F(AutomationDriverTest, AWorldObjectIsTappedAtItsCollidersCentre) {
    json tap = Ask(json{{"cmd", "tap"}, {"name", "Box"}});
    ASSERT_EQ(tap["ok"], true) << tap.dump();
    // The box sits at (2, 1); its collider, offset by (1, 0.5), centres on (3, 1.5).
    EXPECT_EQ(tap["screen"], json::array({840.0, 1110.0}));
    // Null means that no UI object lay under the point, so the press went on to the world, as the
    // counters below confirm.
    EXPECT_TRUE(tap["hit"].is_null());
    EXPECT_EQ(pointer->downs, 1);
    EXPECT_EQ(pointer->ups, 1);
    EXPECT_NEAR(pointer->downAt.x, 3.0f, 1e-3f);
    EXPECT_NEAR(pointer->downAt.y, 1.5f, 1e-3f);

    // Without a collider, the object's own position.
    json twin = Ask(json{{"cmd", "find"}, {"name", "Twin"}});
    EXPECT_EQ(twin["active"], true) << "the active one of two objects with one name";
    EXPECT_EQ(twin["screen"], json::array({40.0, 960.0}));
}

TEST_F(AutomationDriverTest, HoldKeepsThePointerDownWhereItStartedThenReleases) {
    // A braced list of two numbers becomes a JSON array; it would become an object only if its
    // elements were pairs that start with a string.
    json hold = Ask(json{{"cmd", "hold"}, {"world", {-1.0, 2.0}}, {"seconds", 0.5}});
    ASSERT_EQ(hold["ok"], true) << hold.dump();
    EXPECT_EQ(pointer->downs, 1);
    // 0.5 s x 60 = 30 frames, the press frame among them.
    EXPECT_EQ(pointer->heldFrames, 30);
    EXPECT_EQ(pointer->ups, 1);
    EXPECT_NEAR(pointer->downAt.x, -1.0f, 1e-3f);
    EXPECT_NEAR(pointer->downAt.y, 2.0f, 1e-3f);
    EXPECT_EQ(hold["frame"], 31) << "held for 30 frames, released in the 31st";
    // The release is part of the command, so no press is left over for the next one.
    EXPECT_FALSE(Input::PointerHeld());

    Ask(json{{"cmd", "hold"}, {"screen", {740, 1260}}, {"seconds", 0.2}});
    EXPECT_EQ(probe->taps, 1) << "a hold on a button is a press and release over it";
    Ask(json{{"cmd", "hold"}, {"name", "Box"}, {"seconds", 0.1}});
    // One from the first hold and one from this one. The hold on the button in between went to the
    // UI and did not reach the world.
    EXPECT_EQ(pointer->downs, 2);
    EXPECT_NEAR(pointer->downAt.x, 3.0f, 1e-3f);
}

TEST_F(AutomationDriverTest, FindDescribesAnObjectByNameOrPath) {
    json found = Ask(json{{"cmd", "find"}, {"name", "CanvasTest/ButtonCount"}});
    EXPECT_EQ(found["found"], true);
    EXPECT_EQ(found["active"], true);
    EXPECT_EQ(found["path"], "CanvasTest/ButtonCount");
    EXPECT_EQ(found["components"], json::array({"UiRect", "Image", "Button"}));
    EXPECT_EQ(found["screen"], json::array({740.0, 1260.0}));

    json box = Ask(json{{"cmd", "find"}, {"name", "Box"}});
    EXPECT_EQ(box["position"], json::array({2.0, 1.0, 0.0}));
    // Objects that are switched off are found as well, although tap refuses them.
    EXPECT_EQ(Ask(json{{"cmd", "find"}, {"name", "HiddenButton"}})["active"], false);

    json missing = Ask(json{{"cmd", "find"}, {"name", "Nobody"}});
    // A name that matches nothing is a valid result of find, so ok stays true and found carries
    // the news. Tap, by contrast, fails on such a name.
    EXPECT_EQ(missing["ok"], true);
    EXPECT_EQ(missing["found"], false);
}

TEST_F(AutomationDriverTest, GetSetAndCallGoThroughTheRegistry) {
    auto get = [&](const char* field) {
        return Ask(json{
            {"cmd", "get"}, {"name", "Probe"}, {"component", "DriverProbe"}, {"field", field}});
    };
    EXPECT_EQ(get("label")["value"], "start");
    EXPECT_EQ(get("speed")["value"], 1.5);

    json set = Ask(json{{"cmd", "set"},
                        {"name", "Probe"},
                        {"component", "DriverProbe"},
                        {"field", "speed"},
                        {"value", 4}});
    // The whole number 4 is accepted for a float field, and the answer gives back the value as a
    // float.
    EXPECT_EQ(set["value"], 4.0);
    EXPECT_FLOAT_EQ(probe->speed, 4.0f);
    json wrong = Ask(json{{"cmd", "set"},
                          {"name", "Probe"},
                          {"component", "DriverProbe"},
                          {"field", "taps"},
                          {"value", "many"}});
    EXPECT_EQ(wrong["ok"], false);
    EXPECT_EQ(probe->taps, 0);

    // A null arg means that the key is left out of the command altogether, so this helper cannot
    // send an explicit null.
    auto call = [&](const char* method, json arg) {
        json c = {
            {"cmd", "call"}, {"name", "Probe"}, {"component", "DriverProbe"}, {"method", method}};
        if (!arg.is_null()) c["arg"] = arg;
        return Ask(c);
    };
    EXPECT_EQ(call("Count", nullptr)["ok"], true);
    EXPECT_EQ(call("Add", 5)["ok"], true);
    EXPECT_EQ(call("Rename", "after")["ok"], true);
    EXPECT_EQ(probe->taps, 1);
    EXPECT_EQ(probe->total, 5);
    EXPECT_EQ(probe->label, "after");

    // Each of these is refused and changes nothing.
    EXPECT_EQ(call("Add", nullptr)["ok"], false) << "a missing argument";
    EXPECT_EQ(call("Add", "five")["ok"], false) << "an argument of the wrong kind";
    EXPECT_EQ(call("Count", 1)["ok"], false) << "an argument for an operation that takes none";
    EXPECT_EQ(call("Explode", nullptr)["ok"], false) << "an unknown operation";
    EXPECT_EQ(get("nothing")["ok"], false) << "an unknown field";
    EXPECT_EQ(
        Ask(json{
            {"cmd", "get"}, {"name", "Probe"}, {"component", "Camera"}, {"field", "depth"}})["ok"],
        false)
        << "a component the object does not have";
    // Both totals still stand where the three accepted calls left them.
    EXPECT_EQ(probe->taps, 1);
    EXPECT_EQ(probe->total, 5);
}

TEST_F(AutomationDriverTest, PrefsListTheStoreAndSetPrefWritesIt) {
    EXPECT_EQ(Ask(json{{"cmd", "prefs"}})["prefs"], json::object());
    EXPECT_EQ(
        Ask(json{{"cmd", "set_pref"}, {"key", "keyCoin"}, {"value", 450}, {"type", "int"}})["ok"],
        true);
    Ask(json{{"cmd", "set_pref"}, {"key", "cache"}, {"value", 2.5}, {"type", "float"}});
    // No type is given, so the kind of the value decides: the digits come as text and stay text,
    // as the listing below shows.
    Ask(json{{"cmd", "set_pref"}, {"key", "keyDateActive"}, {"value", "202637"}});
    EXPECT_EQ(PreferenceStore::Current().GetInt("keyCoin"), 450);
    // 2.5 has an exact float form, so it comes back equal after being stored as a float.
    EXPECT_EQ(Ask(json{{"cmd", "prefs"}})["prefs"],
              json({{"cache", 2.5}, {"keyCoin", 450}, {"keyDateActive", "202637"}}));

    // A fraction is refused for an int and not cut down to 1.
    EXPECT_EQ(
        Ask(json{{"cmd", "set_pref"}, {"key", "keyCoin"}, {"value", 1.5}, {"type", "int"}})["ok"],
        false);
    // The value 1 would fit, so it is the type name that is refused here.
    EXPECT_EQ(
        Ask(json{{"cmd", "set_pref"}, {"key", "keyCoin"}, {"value", 1}, {"type", "bool"}})["ok"],
        false);
    EXPECT_EQ(PreferenceStore::Current().GetInt("keyCoin"), 450);
}

TEST_F(AutomationDriverTest, LogAndEventsHandOverWhatIsNewSinceTheLastCall) {
    // Takes whatever start-up has logged, so that the next call holds the one warning and nothing
    // else.
    Ask(json{{"cmd", "log"}});
    Log::Warning("the kettle is on");
    json log = Ask(json{{"cmd", "log"}});
    ASSERT_EQ(log["lines"].size(), 1u) << log.dump();
    EXPECT_EQ(log["lines"][0], json({{"level", "warning"}, {"text", "the kettle is on"}}));
    EXPECT_TRUE(Ask(json{{"cmd", "log"}})["lines"].empty());

    // Empties the list of events first, for the same reason as with the log.
    Ask(json{{"cmd", "events"}});
    ServicesModule::Current()->analytics().LogEvent(
        "lose_level", std::vector<AnalyticsParameter>{AnalyticsParameter::Text("level", "7"),
                                                      AnalyticsParameter::Integer("tries", 2)});
    json events = Ask(json{{"cmd", "events"}});
    // Parameters come as pairs of name and value in the order logged, and keep their kinds: the
    // level is the text "7", the tries are the number 2.
    EXPECT_EQ(events["analytics"],
              json::parse(R"([{"name":"lose_level","params":[["level","7"],["tries",2]]}])"));
    EXPECT_TRUE(Ask(json{{"cmd", "events"}})["analytics"].empty());
}

TEST_F(AutomationDriverTest, AdsSetHowTheLocalNetworkAnswersAndNothingOnABadValue) {
    LocalAdNetwork& ads = ServicesModule::Current()->localAds();
    json set = Ask(json{{"cmd", "ads"}, {"interstitial", "nofill"}, {"reward", "skip"}});
    EXPECT_EQ(set["interstitial"], "nofill");
    EXPECT_EQ(ads.fill(AdFormat::Interstitial), AdFill::NoFill);
    EXPECT_EQ(ads.rewardOutcome(), RewardOutcome::Skip);

    // The first setting is valid and the second is not. Both must be checked before either is
    // applied, or the interstitial would switch to fill.
    json bad = Ask(json{{"cmd", "ads"}, {"interstitial", "fill"}, {"rewarded", "sometimes"}});
    EXPECT_EQ(bad["ok"], false);
    EXPECT_EQ(ads.fill(AdFormat::Interstitial), AdFill::NoFill) << "all or nothing";
    EXPECT_EQ(Ask(json{{"cmd", "ad_close"}})["ok"], false) << "no ad is up";
}

TEST_F(AutomationDriverTest, SetDateAndScreenshot) {
    EXPECT_EQ(Ask(json{{"cmd", "set_date"}, {"date", "2026-10-31"}})["ok"], true);
    EXPECT_EQ(Calendar::Today(), (CalendarDate{2026, 10, 31}));
    // Well formed, but February has no 30th day. The date set before must stay.
    EXPECT_EQ(Ask(json{{"cmd", "set_date"}, {"date", "2026-02-30"}})["ok"], false);
    EXPECT_EQ(Calendar::Today(), (CalendarDate{2026, 10, 31}));

    test::TempDir dir;
    std::filesystem::path file = dir.path() / "shot.png";
    json shot = Ask(json{{"cmd", "screenshot"}, {"path", file.string()}});
    ASSERT_EQ(shot["ok"], true) << shot.dump();
    std::ifstream png(file, std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the skip of one. If
    // the file could not be read, the array stays zero and the comparison fails.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_EQ(Frame(), 0u) << "a screenshot draws the frame as it is";
    // The parent folders do not exist, and the command fails instead of creating them.
    EXPECT_EQ(
        Ask(json{{"cmd", "screenshot"}, {"path", (dir.path() / "no/such/dir.png").string()}})["ok"],
        false);
}

TEST_F(AutomationDriverTest, LoadSceneRefusesAnIndexOutsideTheBuildList) {
    json answer = Ask(json{{"cmd", "load_scene"}, {"index", 99}});
    EXPECT_EQ(answer["ok"], false);
    EXPECT_TRUE(harness.Find("Probe") != nullptr) << "the scene stays";
}

TEST_F(AutomationDriverTest, QuitRunsTheQuitHooksClosesTheStoreAndAnswersLast) {
    // Other tests may have raised the static count, so it starts from 0 here.
    DriverProbe::appQuits = 0;
    json quit = Ask(json{{"cmd", "quit"}});
    EXPECT_EQ(quit["ok"], true);
    EXPECT_EQ(DriverProbe::appQuits, 1);
    EXPECT_TRUE(harness.engine().hasQuit());
    // Quitting takes the current store away, so PreferenceStore::Current() must not be relied on
    // after this.
    EXPECT_FALSE(PreferenceStore::HasCurrent());
    EXPECT_TRUE(driver.hasQuit());
    EXPECT_FALSE(driver.HandleLine("{\"cmd\":\"state\"}")) << "nothing is read after quit";
    // Still the answer to quit alone: the line sent after it was turned down without a word.
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AutomationDriverTest, TheEndOfTheInputQuitsWithoutAnAnswer) {
    DriverProbe::appQuits = 0;
    std::istringstream input("{\"cmd\":\"wait\",\"seconds\":0.1}\n{\"cmd\":\"state\"}");
    // Run reads to the end of the stream and then quits by itself, returning 0. The hooks run and
    // the store closes as with the quit command.
    EXPECT_EQ(driver.Run(input), 0);
    // One answer for each of the two lines and none for the quit at the end of the input.
    ASSERT_EQ(answers.size(), 2u);
    // 0.1 s x 60 = 6 frames, run by the wait before it.
    EXPECT_EQ(answers[1]["frame"], 6) << "a last line without a line break is read";
    EXPECT_EQ(DriverProbe::appQuits, 1);
    EXPECT_FALSE(PreferenceStore::HasCurrent());
}

// Values the targets cannot hold are refused, not stored as something else;
// a refused command changes nothing.
TEST_F(AutomationDriverTest, ValuesTheTargetCannotHoldAreRefused) {
    // The fields come in by value, so adding cmd changes a copy.
    auto command = [](const char* cmd, json fields) {
        fields["cmd"] = cmd;
        return fields;
    };
    // Merges the second object into a copy of the first, so probeCall and probeSet can serve
    // several commands unchanged. On equal keys the second one wins.
    auto with = [](json base, const json& more) {
        base.update(more);
        return base;
    };
    json probeCall = {{"name", "Probe"}, {"component", "DriverProbe"}, {"method", "Add"}};
    json probeSet = {{"name", "Probe"}, {"component", "DriverProbe"}};
    // The numbers lie just outside what the target holds. A float ends near 3.4e38, so 1e39 does
    // not fit. An int runs from -2147483648 to 2147483647, so 99999999999 and -3e9 do not fit, and
    // 4294967296 is 2^32, whose low 32 bits are all zero. The strings with a zero byte are built
    // with an explicit length, since a plain literal would end at that byte: "shot.png", the zero
    // and ".txt" make 8 + 1 + 4 = 13.
    const json refused[] = {
        command("set_pref", {{"key", "k"}, {"value", 1e39}}),
        command("set_pref", {{"key", "k"}, {"value", 1e39}, {"type", "float"}}),
        command("set_pref", {{"key", "k"}, {"value", 99999999999LL}}),
        command("set_pref", {{"key", "k"}, {"value", 99999999999LL}, {"type", "int"}}),
        command("set_pref", {{"key", "k"}, {"value", 18446744073709551615ULL}, {"type", "int"}}),
        command("set_pref", {{"key", std::string("k\0x", 3)}, {"value", 1}}),
        command("call", with(probeCall, {{"arg", 1e30}})),
        command("call", with(probeCall, {{"arg", -3e9}})),
        command("set", with(probeSet, {{"field", "total"}, {"value", 4294967296LL}})),
        command("set", with(probeSet, {{"field", "speed"}, {"value", 1e39}})),
        command("screenshot", {{"path", std::string("shot.png\0.txt", 13)}}),
    };
    for (const json& line : refused) {
        json answer = Ask(line);
        EXPECT_EQ(answer["ok"], false) << line.dump();
    }
    EXPECT_EQ(probe->total, 0);
    EXPECT_FLOAT_EQ(probe->speed, 1.5f);
    // The store is still empty, so none of the refused set_pref lines wrote the key k.
    EXPECT_EQ(Ask(json{{"cmd", "prefs"}})["prefs"], json::object());
    // A path cut off at its zero byte would have left this file in the working directory.
    EXPECT_FALSE(std::filesystem::exists("shot.png"));
    // The line is well-formed JSON with 100000 arrays inside one another, so its depth is the one
    // reason to refuse it. The driver must answer it like any other bad line.
    json deep = Ask("{\"cmd\":\"state\",\"x\":" + std::string(100000, '[') +
                    std::string(100000, ']') + "}");
    EXPECT_EQ(deep["ok"], false);
    EXPECT_NE(deep["error"].get<std::string>().find("nested deeper than 64"), std::string::npos);
    // What fits is still taken: a float argument cut to an int.
    EXPECT_EQ(Ask(command("call", with(probeCall, {{"arg", 2.0}})))["ok"], true);
    EXPECT_EQ(probe->total, 2);
}

// A disk that fills while the picture is written: the screenshot fails.
TEST_F(AutomationDriverTest, AScreenshotThatCannotBeWrittenFails) {
    // On Linux, /dev/full can be opened for writing, but writes to it fail as if the disk had no
    // space left. The error therefore shows up while writing and not on opening, unlike the
    // missing folder in the test above.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    json shot = Ask(json{{"cmd", "screenshot"}, {"path", "/dev/full"}});
    EXPECT_EQ(shot["ok"], false) << shot.dump();
}

}  // namespace
}  // namespace ph
