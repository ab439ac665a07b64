// Driver commands for the outside services that need only the engine: the
// remote-configuration server, network reachability, the application's
// foreground and background, the app-open ad network and the consent form.
// They are registered here, apart from the driver's own table, and described
// in docs/automation.md ("Remote configuration, app-open ads, consent,
// network").

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/app/ApplicationState.h"
#include "platform/automation/AutomationRegistry.h"
#include "platform/services/LocalAppOpenAdNetwork.h"
#include "platform/services/LocalConsentClient.h"
#include "platform/services/LocalRemoteConfigClient.h"
#include "platform/services/ServicesModule.h"
#include "platform/services/SystemConnectivity.h"

namespace ph {
namespace {

using Json = nlohmann::json;

// Handlers that need the services call this first and return false on null; the error text is
// already set by then.
ServicesModule* Services(std::string& error) {
    ServicesModule* services = ServicesModule::Current();
    if (!services) error = "this engine has no outside services";
    return services;
}

// An optional text field; false with `error` when it is there but not text.
bool OptionalText(const Json& request, const char* key, std::optional<std::string>& out,
                  std::string& error) {
    // An absent key succeeds and leaves `out` empty, which is how handlers tell "not given" from a
    // value. The test must also come first because operator[] on a const object may not be used
    // with a missing key. A key present with null is not text and fails.
    if (!request.contains(key)) return true;
    if (!request[key].is_string()) {
        error = std::string("\"") + key + "\" must be a text";
        return false;
    }
    out = request[key].get<std::string>();
    return true;
}

bool OptionalBool(const Json& request, const char* key, std::optional<bool>& out,
                  std::string& error) {
    // Same contract as OptionalText. An explicit false fills `out`, so callers that act only on
    // true must test the value as well as its presence.
    if (!request.contains(key)) return true;
    if (!request[key].is_boolean()) {
        error = std::string("\"") + key + "\" must be true or false";
        return false;
    }
    out = request[key].get<bool>();
    return true;
}

const char* FetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "success";
        case LastFetchStatus::Failure:
            return "failure";
        case LastFetchStatus::Pending:
            return "pending";
    }
    // Reached only for a value outside the enumerators above. With no default case in the switch,
    // compilers can warn when an enumerator is added without a name here.
    return "success";
}

// {"cmd":"remote_server","key":K,"value":T,"fetch":F,"next_fetch":F}
bool RemoteServer(const Json& request, Json& answer, std::string& error) {
    // Everything that can be checked here is parsed before the client is touched, so a bad field
    // changes nothing. A command with no fields only reports the current state.
    ServicesModule* services = Services(error);
    if (!services) return false;
    std::optional<std::string> key, value, fetch, next;
    if (!OptionalText(request, "key", key, error) ||
        !OptionalText(request, "value", value, error) ||
        !OptionalText(request, "fetch", fetch, error) ||
        !OptionalText(request, "next_fetch", next, error)) {
        return false;
    }
    // Compares presence, not content: a key alone gives true != false and fails, while an empty
    // text as the value still counts as given.
    if (key.has_value() != value.has_value()) {
        error = "\"key\" and \"value\" go together";
        return false;
    }
    std::optional<FetchOutcome> outcome, nextOutcome;
    for (auto [text, parsed] : {std::pair{&fetch, &outcome}, std::pair{&next, &nextOutcome}}) {
        // A field that was not given leaves its outcome empty, so the matching setter below is
        // skipped and the client keeps its present setting.
        if (!*text) continue;
        *parsed = ParseFetchOutcome(**text);
        if (!*parsed) {
            error = "a fetch outcome is \"success\", \"fail\" or \"throttle\"";
            return false;
        }
    }
    LocalRemoteConfigClient& remote = services->localRemoteConfig();
    // The client can still refuse the value and fills `error` itself. Doing this before the
    // outcomes are set means a refusal leaves both of them as they were.
    if (key && !remote.SetServerValue(*key, *value, &error)) return false;
    if (outcome) remote.SetOutcome(*outcome);
    if (nextOutcome) remote.SetNextOutcome(*nextOutcome);
    answer["server"] = remote.ServerValues();
    answer["fetch"] = FetchOutcomeName(remote.outcome());
    // Both branches are wrapped in Json because a conditional needs one common type; null in the
    // answer means no outcome is queued for the next fetch.
    answer["next_fetch"] =
        remote.nextOutcome() ? Json(FetchOutcomeName(*remote.nextOutcome())) : Json(nullptr);
    answer["fetches"] = remote.fetchCount();
    answer["status"] = FetchStatusName(remote.info().lastFetchStatus);
    return true;
}

// {"cmd":"network","mode":"online"|"offline"|"system"}
bool Network(const Json& request, Json& answer, std::string& error) {
    ServicesModule* services = Services(error);
    if (!services) return false;
    std::optional<std::string> text;
    if (!OptionalText(request, "mode", text, error)) return false;
    SystemConnectivity& connectivity = services->systemConnectivity();
    if (text) {
        std::optional<NetworkMode> mode = ParseNetworkMode(*text);
        if (!mode) {
            error = "\"mode\" must be \"system\", \"online\" or \"offline\"";
            return false;
        }
        // Applied before the answer is built, so "mode" and "reachable" below already describe the
        // new mode. Without "mode" the command is a plain query.
        connectivity.SetMode(*mode);
    }
    answer["mode"] = NetworkModeName(connectivity.mode());
    answer["reachable"] = connectivity.IsReachable();
    return true;
}

// {"cmd":"app_state","state":"background"|"foreground"}
bool AppStateCommand(const Json& request, Json& answer, std::string& error) {
    // Works on ApplicationState alone, so unlike the other handlers here it also runs in an engine
    // without outside services.
    std::optional<std::string> text;
    if (!OptionalText(request, "state", text, error)) return false;
    if (text) {
        if (*text != "background" && *text != "foreground") {
            error = "\"state\" must be \"background\" or \"foreground\"";
            return false;
        }
        // Only the two accepted words get this far, so anything that is not "background" must be
        // "foreground".
        ApplicationState::Report(*text == "background" ? AppState::Background
                                                       : AppState::Foreground);
    }
    // Read back from ApplicationState instead of echoing the request, so the same line serves a
    // query without "state".
    answer["state"] = ApplicationState::Get() == AppState::Background ? "background" : "foreground";
    return true;
}

// {"cmd":"app_open_ad","fill":F,"close":true}
bool AppOpenAd(const Json& request, Json& answer, std::string& error) {
    ServicesModule* services = Services(error);
    if (!services) return false;
    std::optional<std::string> fillText;
    std::optional<bool> close;
    if (!OptionalText(request, "fill", fillText, error) ||
        !OptionalBool(request, "close", close, error)) {
        return false;
    }
    std::optional<AdFill> fill;
    // Assigns inside the condition: the parse runs only when the text was given, and an empty
    // result means an unknown word. After this test `fill` is empty only if the field was absent.
    if (fillText && !(fill = ParseAdFill(*fillText))) {
        error = "\"fill\" must be \"fill\", \"nofill\" or \"fail_display\"";
        return false;
    }
    LocalAppOpenAdNetwork& ads = services->localAppOpenAds();
    // Checked before the fill is changed, so a refused close leaves the ad network untouched.
    // "close": false is treated as if the field were absent.
    if (close && *close && !ads.showing()) {
        error = "no app-open ad is showing";
        return false;
    }
    if (fill) ads.SetFill(*fill);
    if (close && *close) ads.CloseShowingAd();
    answer["fill"] = AdFillName(ads.fill());
    answer["showing"] = ads.showing();
    answer["secondsLeft"] = ads.secondsLeft();
    answer["loads"] = ads.loadCount();
    answer["shows"] = ads.showCount();
    return true;
}

// {"cmd":"consent","required":B,"choice":"accept"|"decline","reset":true,"fail_next_update":true}
bool Consent(const Json& request, Json& answer, std::string& error) {
    ServicesModule* services = Services(error);
    if (!services) return false;
    std::optional<bool> required, reset, failNext;
    std::optional<std::string> choice;
    if (!OptionalBool(request, "required", required, error) ||
        !OptionalBool(request, "reset", reset, error) ||
        !OptionalBool(request, "fail_next_update", failNext, error) ||
        !OptionalText(request, "choice", choice, error)) {
        return false;
    }
    if (choice && *choice != "accept" && *choice != "decline") {
        error = "\"choice\" must be \"accept\" or \"decline\"";
        return false;
    }
    LocalConsentClient& consent = services->localConsent();
    // The form must be showing before this command takes effect, since the check precedes every
    // change below; a script cannot use one line both to bring up a form and to answer it.
    if (choice && !consent.formShowing()) {
        error = "no consent form is showing";
        return false;
    }
    // "required" is applied whether true or false, while "reset" and "fail_next_update" act only
    // on true. The choice is made last, so one sent together with "reset" is applied after the
    // reset rather than wiped by it.
    if (required) consent.SetConsentRequired(*required);
    if (reset && *reset) consent.ResetChoice();
    if (failNext && *failNext) consent.FailNextUpdate();
    if (choice) consent.Choose(*choice == "accept");
    answer["required"] = consent.consentRequired();
    answer["status"] = ConsentStatusName(consent.consentStatus());
    answer["choice"] = ConsentChoiceName(consent.choice());
    answer["formShowing"] = consent.formShowing();
    answer["formsShown"] = consent.formsShown();
    return true;
}

// The lambda is called on the spot, so the commands are added during static initialisation. The
// results of AddCommand are dropped: a name already taken is logged by the registry and the
// remaining commands are still added.
[[maybe_unused]] const bool kRegistered = [] {
    AutomationRegistry::AddCommand("remote_server", RemoteServer);
    AutomationRegistry::AddCommand("network", Network);
    AutomationRegistry::AddCommand("app_state", AppStateCommand);
    AutomationRegistry::AddCommand("app_open_ad", AppOpenAd);
    AutomationRegistry::AddCommand("consent", Consent);
    return true;
}();

}  // namespace
}  // namespace ph
