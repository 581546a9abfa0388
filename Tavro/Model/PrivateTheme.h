#pragma once

#include "Tavro/Model/ColorPair.h"

// Fixed colours of the picker in private-window mode, the same in both appearances.
namespace tavro::PrivateTheme {

inline constexpr ColorPair kSurface = ColorPair::fixed(0x33265A);
inline constexpr ColorPair kSurfaceRaised = ColorPair::fixed(0x40306E);
inline constexpr ColorPair kInk = ColorPair::fixed(0xF1ECFA);
inline constexpr ColorPair kInkSecondary = ColorPair::fixed(0xBDB1DC);
inline constexpr ColorPair kAccent = ColorPair::fixed(0x9B7BEA);
inline constexpr ColorPair kAccentNS = ColorPair::fixed(0x8A68E0); // status-menu badge; not `kAccent`
inline constexpr ColorPair kAccentBright = ColorPair::fixed(0xCDB9FA);
// Under white and ink text at 4.5:1: a chosen petal, a key cap.
inline constexpr ColorPair kAccentDeep = ColorPair::fixed(0x6E51C9);
inline constexpr ColorPair kStem = ColorPair::fixed(0x6B5A9A);
inline constexpr ColorPair kDivider = ColorPair::fixed(0x56458A);

} // namespace tavro::PrivateTheme
