#pragma once

#include <cstdlib>
#include <string>
#include <variant>

#include "platform/store/PreferenceStore.h"

namespace ph {

// What the store_writer child writes for each index, shared with the test
// that checks the store after killing it. Indexes cycle through the three
// value kinds over 48 keys; strings are long enough to fill several pages.
class StoreWriterKeys {
  public:
    static constexpr int kKeysPerType = 16;

    static PrefType TypeFor(int index) { return static_cast<PrefType>(index % 3); }

    static std::string KeyFor(int index) {
        return std::string(PrefTypeName(TypeFor(index))) +
               std::to_string((index / 3) % kKeysPerType);
    }

    static std::string TextFor(int index) {
        std::string text = "v" + std::to_string(index) + ":";
        text.resize(300, 'x');
        return text;
    }

    // The index a stored value was written with, or -1 if it is not one of ours.
    static long IndexOf(const PrefEntry& entry) {
        switch (entry.Type()) {
            case PrefType::Int:
                return std::get<int>(entry.value);
            case PrefType::Float:
                return static_cast<long>(std::get<float>(entry.value));
            case PrefType::String: {
                const std::string& text = std::get<std::string>(entry.value);
                if (text.size() < 2 || text[0] != 'v') return -1;
                return std::strtol(text.c_str() + 1, nullptr, 10);
            }
        }
        return -1;
    }
};

}  // namespace ph
