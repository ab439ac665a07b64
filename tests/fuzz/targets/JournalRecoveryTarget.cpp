#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/FuzzWorld.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/services/EventJournal.h"

namespace ph::fuzz {

// The input is what a killed run left behind: up to the first NUL byte the
// delivered log, after it the queue. The journal recovers from them, takes
// one more event and delivers.
int JournalRecovery(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t split = bytes.find('\0');
    std::string_view log = bytes.substr(0, split);
    std::string_view queue =
        split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);
    FuzzWorld& world = FuzzWorld::Get();
    std::filesystem::path dir = world.scratch() / "journal";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    world.Write(std::filesystem::path("journal") / EventJournal::LogFileName("fuzz"), log);
    world.Write(std::filesystem::path("journal") / EventJournal::QueueFileName("fuzz"), queue);
    auto journal = EventJournal::Open(dir, "fuzz");
    journal->Append({{"event", "after"}});
    journal->Deliver();
    return 0;
}

}  // namespace ph::fuzz
