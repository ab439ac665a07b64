/*
 * Keeps commands and state contributors in two lists in registration order, both searched linearly
 * by name. A name must be unique within its own list, but a command and a contributor may share
 * one.
 */
#include "platform/automation/AutomationRegistry.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace ph {

AutomationRegistry::Entries& AutomationRegistry::Get() {
    // Function-local, so registrations from other files' static initialisers
    // find it built whatever the order of initialisation.
    static Entries entries;
    return entries;
}

bool AutomationRegistry::AddCommand(std::string name, Command command) {
    auto& commands = Get().commands;
    // The check comes before the move below, which empties `name`. On a duplicate the first
    // registration stays in force.
    if (FindCommand(name)) {
        Log::Error("Automation command registered twice: " + name);
        return false;
    }
    commands.emplace_back(std::move(name), std::move(command));
    return true;
}

bool AutomationRegistry::AddStateContributor(std::string name, StateContributor contributor) {
    auto& contributors = Get().contributors;
    bool taken = std::any_of(contributors.begin(), contributors.end(),
                             [&](const auto& entry) { return entry.first == name; });
    if (taken) {
        Log::Error("Automation state field registered twice: " + name);
        return false;
    }
    contributors.emplace_back(std::move(name), std::move(contributor));
    return true;
}

const AutomationRegistry::Command* AutomationRegistry::FindCommand(const std::string& name) {
    for (const auto& [registered, command] : Get().commands) {
        // Points into the vector, so a later AddCommand may reallocate and leave it dangling; look
        // the command up again instead of keeping it.
        if (registered == name) return &command;
    }
    return nullptr;
}

const std::vector<std::pair<std::string, AutomationRegistry::StateContributor>>&
AutomationRegistry::StateContributors() {
    return Get().contributors;
}

}  // namespace ph
