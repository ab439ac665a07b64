/*
 * Maps a level index to a template name, first from the authored list and then from a pool, using
 * the offset past the list wrapped to the pool's length. The same index gives the same name as
 * long as the lists are unchanged. Shuffling reorders the ordinary pool in memory and in its JSON
 * file, so it changes which templates later levels get.
 */
#include "level/catalogue/LevelConfigs.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "foundation/utilities/Utilities.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_CONFIG(LevelConfigs) {
    type.Field("levelTemplateNames", &LevelConfigs::levelTemplateNames);
    type.Field("poolLevelTemplateNames", &LevelConfigs::poolLevelTemplateNames);
    type.Field("poolTargetLevelTemplateNames", &LevelConfigs::poolTargetLevelTemplateNames);
}

namespace {
int Wrap(int offset, size_t length) {
    // The length must not be zero, which both callers check first, and the offset must not be
    // negative, as the remainder keeps its sign. Offset 12 in a pool of 5 gives entry 2.
    return offset % static_cast<int>(length);
}
}  // namespace

std::string LevelConfigs::GetCurrentLevelTemplateName(int levelIndex) const {
    const int n = static_cast<int>(levelTemplateNames.size());
    if (levelIndex < 0) levelIndex = 0;
    if (levelIndex < n) return levelTemplateNames[static_cast<size_t>(levelIndex)];
    const int k = levelIndex - n;
    // Zero is a multiple of 7 too, so it is excluded by hand. With 10 authored levels, index 10 (k
    // = 0) is ordinary and index 17 (k = 7) is the first room-target level.
    if (k == 0 || k % 7 != 0) return GetCurrentNormalLevel(k);
    if (poolTargetLevelTemplateNames.empty()) {
        // No room-target levels authored yet: an ordinary level stands in.
        Log::Warning("LevelConfigs: the room-target pool is empty; level " +
                     std::to_string(levelIndex + 1) + " uses the ordinary pool");
        return GetCurrentNormalLevel(k);
    }
    return GetCurrentTargetLevel(k);
}

std::string LevelConfigs::GetCurrentNormalLevel(int offset) const {
    if (poolLevelTemplateNames.empty()) {
        Log::Error("LevelConfigs: the ordinary level pool is empty");
        return {};
    }
    return poolLevelTemplateNames[static_cast<size_t>(Wrap(offset, poolLevelTemplateNames.size()))];
}

std::string LevelConfigs::GetCurrentTargetLevel(int offset) const {
    if (poolTargetLevelTemplateNames.empty()) {
        Log::Error("LevelConfigs: the room-target level pool is empty");
        return {};
    }
    // Offsets from the catalogue arrive in steps of 7, so a pool of 5 is visited as entries 2, 4,
    // 1 and not in list order.
    return poolTargetLevelTemplateNames[static_cast<size_t>(
        Wrap(offset, poolTargetLevelTemplateNames.size()))];
}

void LevelConfigs::ShuffListLevelPool() {
    Utilities::Shuffle(poolLevelTemplateNames);
    std::string error;
    auto file = AssetDatabase::Get().Locate(assetPath(), ".json", &error);
    nlohmann::json doc;
    if (!file || !AssetDatabase::Get().ReadJson(assetPath(), doc, &error)) {
        Log::Error("LevelConfigs: shuffled in memory only: " + error);
        return;
    }
    // Only this field is replaced in the document just read, so the rest of the asset survives.
    // The read has to come first, because opening the output empties the file.
    doc["fields"]["poolLevelTemplateNames"] = poolLevelTemplateNames;
    std::ofstream out(*file, std::ios::trunc);
    out << doc.dump(2) << '\n';
    if (!out) {
        Log::Error("LevelConfigs: cannot write " + file->string());
        return;
    }
    Log::Info("LevelConfigs: shuffled the ordinary pool of " + file->string());
}

}  // namespace ph
