#include "Tavro/Picker/HeldKeys.h"

#include "Tavro/Platform/KeyEvents.h"

namespace tavro {

HeldKeys HeldKeys::now(BypassModifier bypassKey, BypassModifier privateKey)
{
    const quint64 flags = KeyEvents::flagsState(KeyEvents::kCombinedSessionState);
    const auto isHeld = [flags](BypassModifier key) { return (flags & flag(key)) == flag(key); };
    return {.bypass = isHeld(bypassKey), .privateKey = isHeld(privateKey), .keysAreOne = bypassKey == privateKey};
}

} // namespace tavro
