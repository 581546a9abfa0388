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

    // Whether `key`, as modifier flags, is held among `flags`: other keys held too make no
    // difference. The one test of a held key.
    static bool holds(quint64 flags, quint64 key) { return (flags & key) == key; }
    // Whether `key`, as modifier flags, is held now.
    static bool isHeldNow(quint64 key);
};

} // namespace tavro
