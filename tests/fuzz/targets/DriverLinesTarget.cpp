#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/FuzzWorld.h"

#include <string_view>

#include "platform/automation/AutomationDriver.h"

namespace ph::fuzz {

// The input is driver commands, one a line. Commands that write files
// ("screenshot") or run game time for long ("wait", "wait_until", "hold")
// are left out: the first would write anywhere, the others only slow the
// search down. Everything else runs against the real game.
int DriverLines(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::string_view skipped : {"screenshot", "wait", "hold", "quit"}) {
        if (text.find(skipped) != std::string_view::npos) return 0;
    }
    FuzzWorld& world = FuzzWorld::Get();
    world.Reset();
    AutomationDriver driver(world.harness().engine(), [](const std::string&) { return true; });
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        driver.HandleLine(line);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return 0;
}

}  // namespace ph::fuzz
