/*
 * Maps each service flag to one preference key, with the same ServiceKey constant in its getter
 * and setter. The four local helpers settle how values are encoded and what an absent key reads
 * as.
 */
#include "services/bridge/ServiceData.h"

#include "platform/store/PreferenceStore.h"
#include "services/bridge/ServiceKey.h"

namespace ph {
namespace {

// The default is encoded like a stored value, so an absent key passes the same test: false becomes
// 0 and reads false. A stored 2 reads false even when the default is true.
bool GetBool(const char* key, bool defaultValue) {
    return PreferenceStore::Current().GetInt(key, defaultValue ? 1 : 0) == 1;
}
void SetBool(const char* key, bool value) {
    PreferenceStore::Current().SetInt(key, value ? 1 : 0);
}
// An absent key and a stored 0 look the same to the caller.
int GetInt(const char* key) {
    return PreferenceStore::Current().GetInt(key, 0);
}
void SetInt(const char* key, int value) {
    PreferenceStore::Current().SetInt(key, value);
}

}  // namespace

bool ServiceData::playedGame() {
    return GetBool(ServiceKey::keyPlayedGame, false);
}
void ServiceData::playedGame(bool value) {
    SetBool(ServiceKey::keyPlayedGame, value);
}
bool ServiceData::acceptedGDPR() {
    return GetBool(ServiceKey::keyAcceptedGDPR, false);
}
void ServiceData::acceptedGDPR(bool value) {
    SetBool(ServiceKey::keyAcceptedGDPR, value);
}
int ServiceData::videoCount() {
    return GetInt(ServiceKey::keyVideoCount);
}
// Replaces the stored total. To count one more video, a caller reads first and writes the sum:
// with 4 stored, it passes 5.
void ServiceData::videoCount(int value) {
    SetInt(ServiceKey::keyVideoCount, value);
}
int ServiceData::interCount() {
    return GetInt(ServiceKey::keyInterCount);
}
void ServiceData::interCount(int value) {
    SetInt(ServiceKey::keyInterCount, value);
}
int ServiceData::crossProductIndex() {
    return GetInt(ServiceKey::keyCrossProductIndex);
}
void ServiceData::crossProductIndex(int value) {
    SetInt(ServiceKey::keyCrossProductIndex, value);
}

}  // namespace ph
