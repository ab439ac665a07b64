#pragma once

#include "Signal.h"

// The game's sound effects, each a short sound that starts and ends at silence.
Signal EffectClick();       // a soft wooden tick for buttons
Signal EffectCoin();        // a bright two-note coin
Signal EffectItem();        // a rising sparkle for a collected item
Signal EffectBomb();        // a round, deep explosion with debris
Signal EffectFireWater();   // the hiss and bubbles of fire put out by water
Signal EffectCampfire();    // a campfire catching: a whoosh and crackles
Signal EffectPinBlocked();  // a dull double knock: the pin cannot move
Signal EffectPinPulled();   // a metal pin sliding out
Signal EffectWin();         // a happy jingle
Signal EffectLose();        // a gentle descending "wah wah" sting
Signal EffectWhoosh();      // air, for panels and popups
Signal EffectPop();         // a bubble pop
Signal EffectSplash();      // a small water splash with droplets
