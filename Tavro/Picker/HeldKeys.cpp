#include "Tavro/Picker/HeldKeys.h"

#include "Tavro/Platform/KeyEvents.h"

namespace tavro {

namespace {
quint64 heldFlags()
{
    return KeyEvents::flagsState(KeyEvents::kCombinedSessionState);
}
} // namespace

HeldKeys HeldKeys::now(BypassModifier bypassKey, BypassModifier privateKey)
{
    const quint64 flags = heldFlags();
    const auto isHeld = [flags](BypassModifier key) { return holds(flags, flag(key)); };
    return {.bypass = isHeld(bypassKey), .privateKey = isHeld(privateKey), .keysAreOne = bypassKey == privateKey};
}

bool HeldKeys::isHeldNow(quint64 key)
{
    return holds(heldFlags(), key);
}

} // namespace tavro
