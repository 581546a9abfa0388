#pragma once
// The status item's button image: Tavro's mark as a template image, with the update badge cut into
// it while an update is on offer.

#include <QImage>

namespace tavro::TrayImage {

// The 18 × 18 template image from the resource bundle, or the "link.circle.fill" symbol.
QImage base();
// `base` with the update badge cut into its top-right corner.
QImage badged(const QImage& base);

} // namespace tavro::TrayImage
