/*
 * Holds one state for the whole process and tells subscribers when it changes. The new state is
 * stored before they are called, so Get agrees with the value they receive.
 */
#include "platform/app/ApplicationState.h"

#include <map>

namespace ph {
namespace {

struct StateRecord {
    AppState state = AppState::Foreground;
    std::map<int, std::function<void(AppState)>> listeners;
    int nextId = 1;
};

StateRecord& Record() {
    // Built on first use, so subscribing during static initialisation works too.
    static StateRecord record;
    return record;
}

}  // namespace

const char* AppStateName(AppState state) {
    return state == AppState::Background ? "Background" : "Foreground";
}

AppState ApplicationState::Get() {
    return Record().state;
}

void ApplicationState::Report(AppState state) {
    StateRecord& record = Record();
    if (record.state == state) return;
    record.state = state;
    // A copy: a listener may subscribe or unsubscribe while it is told.
    auto listeners = record.listeners;
    // Listeners run in order of subscription; one removed during the round is still called, and
    // one added waits for the next change.
    for (auto& [id, listener] : listeners) {
        if (listener) listener(state);
    }
}

int ApplicationState::Subscribe(std::function<void(AppState)> listener) {
    StateRecord& record = Record();
    // Ids start at 1 and are not reused after Unsubscribe.
    int id = record.nextId++;
    record.listeners.emplace(id, std::move(listener));
    return id;
}

void ApplicationState::Unsubscribe(int id) {
    Record().listeners.erase(id);
}

}  // namespace ph
