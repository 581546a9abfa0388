#pragma once

#include "Tavro/Model/SettingsEnums.h"

namespace tavro {

// The bypass key and the private key as they are held now. One key cannot mean both: where the
// two are one key, holding it only bypasses.
struct HeldKeys
{
    bool bypass = false;
    // The private key is held, whether or not it is the bypass key too.
    bool privateKey = false;
    bool keysAreOne = false;

    // A private window is asked for.
    bool privately() const { return privateKey && !keysAreOne; }

    static HeldKeys now(BypassModifier bypassKey, BypassModifier privateKey);
};

} // namespace tavro
