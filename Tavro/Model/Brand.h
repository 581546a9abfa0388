#pragma once

#include "Tavro/Model/ColorPair.h"
#include "Tavro/Model/PetalTint.h"

#include <QList>

#include <optional>

// The application's named colours. Most follow the light or dark appearance; `kAccent` and
// `kOnFill` are the same in both.
namespace tavro::Brand {

inline constexpr ColorPair kFrost{0xF4F8FB, 0x111C26};
inline constexpr ColorPair kFrostNS = kFrost; // window backgrounds
inline constexpr ColorPair kFrostDeep{0xE5EEF4, 0x1A2734};
inline constexpr ColorPair kNavy{0x14344E, 0xE4EDF4};
inline constexpr ColorPair kIce{0x5E97C4, 0x7FB2DA};
inline constexpr ColorPair kIceSoft{0xCFE2F0, 0x22405A};
inline constexpr ColorPair kChain{0xC2D2DE, 0x33475A};
inline constexpr ColorPair kChainDark{0x7E94A3, 0x7F95A6};
inline constexpr ColorPair kAccent = ColorPair::fixed(0xC79A53);
inline constexpr ColorPair kAccentTint{0xEFEDE7, 0x2E302C};
inline constexpr ColorPair kTextSecondary{0x556B7B, 0x9AADBB};
inline constexpr ColorPair kDivider{0xD3E1EB, 0x293A4A};
inline constexpr ColorPair kFill{0x14344E, 0x3A73A2};
inline constexpr ColorPair kOnFill = ColorPair::fixed(0xF4F8FB);
inline constexpr ColorPair kSwitchOn{0x14344E, 0x5E97C4};
// Text at 4.5:1 on what it sits on: links on frost, frostDeep and iceSoft (the ice is too faint in
// light); a key cap's letter on the accent; the red of what is gone, on its own tint.
inline constexpr ColorPair kLink{0x2C6592, 0x7FB2DA};
inline constexpr ColorPair kOnAccent = ColorPair::fixed(0x14344E);
inline constexpr ColorPair kAlert{0xA8201A, 0xFF7B72};

// The eight tints, names localised when first used.
const QList<PetalTint>& petalTints();

// The fill of a petal for a destination's stored tint: frost without one, the tint's pair when
// it is a tint's `hex` (all 32 bits compared), else that value's own fixed colour.
ColorPair petalColor(std::optional<quint32> hex);

} // namespace tavro::Brand
