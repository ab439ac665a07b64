#pragma once

namespace ph {

// The service flags, read from and written to the preference store on every
// access (nothing is cached). Booleans are stored as the int 1 or 0 and read
// as true only for exactly 1. Property style as UserData: `playedGame()`
// reads, `playedGame(true)` writes.
class ServiceData {
  public:
    ServiceData() = delete;

    // Set once "campaign_first_open" has been logged.
    static bool playedGame();  // false
    static void playedGame(bool value);
    static bool acceptedGDPR();  // false
    static void acceptedGDPR(bool value);
    static int videoCount();  // 0
    static void videoCount(int value);
    static int interCount();  // 0
    static void interCount(int value);
    static int crossProductIndex();  // 0
    static void crossProductIndex(int value);
};

}  // namespace ph
