#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace ph {

// Where code outside the engine extends the automation driver. The driver
// knows the commands that need only the engine; the game registers, by name,
// the commands and the parts of the "state" answer that need its own classes
// (popups, the level's counters, sounds by the sound manager's index).
//
// Registration happens once, at start-up, from static initialisers:
//
//   [[maybe_unused]] const bool kSounds = AutomationRegistry::AddCommand(
//       "sounds", [](const nlohmann::json& request, nlohmann::json& answer, std::string& error) {
//           answer["effects"] = ...;
//           return true;
//       });
class AutomationRegistry {
  public:
    // Runs one command. `request` is the whole command object; the handler
    // adds its answer's fields to `answer`. False with `error` when the
    // command fails (the answer then says "ok": false with that error).
    using Command = std::function<bool(const nlohmann::json& request, nlohmann::json& answer,
                                       std::string& error)>;
    // Adds its fields to the "state" answer.
    using StateContributor = std::function<void(nlohmann::json& state)>;

    // False (with an error in the log) when the name is taken already.
    static bool AddCommand(std::string name, Command command);
    static bool AddStateContributor(std::string name, StateContributor contributor);

    // The command registered under `name`, or null.
    static const Command* FindCommand(const std::string& name);
    // Every state contributor, in the order they were added.
    static const std::vector<std::pair<std::string, StateContributor>>& StateContributors();

  private:
    struct Entries {
        std::vector<std::pair<std::string, Command>> commands;
        std::vector<std::pair<std::string, StateContributor>> contributors;
    };
    static Entries& Get();
};

}  // namespace ph
