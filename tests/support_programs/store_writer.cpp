// A child process for the preference store's process tests.
//
//   store_writer write DIR FIRST   writes values FIRST, FIRST+1, ... into the
//                                  store in DIR until killed, printing each
//                                  index on its own line once its set call
//                                  has returned
//   store_writer open DIR          opens the store in DIR, prints the status
//                                  and the message, writes nothing
//                                  (exit 0 usable, 1 refused, 2 unavailable)

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"
#include "support_programs/StoreWriterKeys.h"

namespace {

void Say(const std::string& line) {
    std::string text = line + "\n";
    // One write(2) per line: a line in the pipe is whole even if the process
    // is killed right after.
    [[maybe_unused]] ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
}

int Write(const std::string& dir, long first) {
    ph::PreferenceStore::Opening opening = ph::PreferenceStore::Open(dir);
    if (!opening.store) {
        Say(std::string("error ") + ph::StoreOpenStatusName(opening.result.status));
        return 2;
    }
    ph::PreferenceStore& store = *opening.store;
    for (long i = first; i < first + 10'000'000; ++i) {
        const int index = static_cast<int>(i);
        const std::string key = ph::StoreWriterKeys::KeyFor(index);
        bool ok = false;
        switch (ph::StoreWriterKeys::TypeFor(index)) {
            case ph::PrefType::Int:
                ok = store.SetInt(key, index);
                break;
            case ph::PrefType::Float:
                ok = store.SetFloat(key, static_cast<float>(index));
                break;
            case ph::PrefType::String:
                ok = store.SetString(key, ph::StoreWriterKeys::TextFor(index));
                break;
        }
        if (!ok) {
            Say("failed " + std::to_string(i));
            return 3;
        }
        Say(std::to_string(i));
    }
    return 0;
}

int TryOpen(const std::string& dir) {
    ph::PreferenceStore::Opening opening = ph::PreferenceStore::Open(dir);
    Say(ph::StoreOpenStatusName(opening.result.status));
    Say(opening.result.message);
    if (opening.result.Usable()) return 0;
    return opening.result.status == ph::StoreOpenStatus::Refused ? 1 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    ph::Log::SetEchoToStderr(false);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && argc == 4) return Write(argv[2], std::strtol(argv[3], nullptr, 10));
    if (mode == "open" && argc == 3) return TryOpen(argv[2]);
    std::fprintf(stderr, "usage: store_writer write DIR FIRST | store_writer open DIR\n");
    return 64;
}
