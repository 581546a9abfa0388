#include "Tavro/Picker/PickerGeometry.h"

#include "Tavro/Controls/Drawing.h"
#include "Tavro/Picker/NodeGlyph.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace tavro {

QRectF PickerGeometry::petalRect(int index) const
{
    if (index < 0 || index >= petals.size())
        return {};
    const Petal& petal = petals[index];
    const double scale = petalGrowth(petal.bloom) * petal.node.selectionScale();
    const QSizeF card = petal.node.size() * scale;
    return {petalCentre(index) - QPointF(card.width() / 2, card.height() / 2), card};
}

std::optional<int> PickerGeometry::petalAt(const QPointF& point) const
{
    for (auto i = int(petals.size()) - 1; i >= 0; --i) {
        if (petalRect(i).contains(point))
            return i;
    }
    return std::nullopt;
}

bool PickerGeometry::hubContains(const QPointF& point) const
{
    const QPointF d = point - hubCentre();
    return std::hypot(d.x(), d.y()) <= kHubDiameter / 2;
}

PickerGeometry::Hit PickerGeometry::hitAt(const QPointF& point) const
{
    if (hubContains(point))
        return {Target::hub, -1};
    if (const auto index = petalAt(point))
        return {Target::petal, *index};
    return {};
}

std::optional<QPointF> PickerGeometry::hubGlyphCentre(const BrowserDestination& destination, EmojiPosition position)
{
    if ((position != EmojiPosition::bottomLeft && position != EmojiPosition::bottomRight)
        || !NodeGlyph::isResolvable(destination))
        return std::nullopt;
    const double inset = kHubDiameter / 2 - kHubGlyphSize / 2 - 8;
    return QPointF(position == EmojiPosition::bottomLeft ? -inset : inset, inset);
}

QPainterPath PickerGeometry::hubOutline() const
{
    QPainterPath path = Drawing::circle({0, 0}, kHubDiameter + 2 * kRingReach);
    if (hubDestination) {
        path.addPath(Drawing::circle(kHubBadgeCentre, HotkeyBadge::kDiameter + 2 * kRingReach));
        if (const auto glyph = hubGlyphCentre(*hubDestination, emojiPosition))
            path.addRect(
                QRectF(*glyph - QPointF(kHubGlyphSize / 2, kHubGlyphSize / 2), QSizeF(kHubGlyphSize, kHubGlyphSize)));
    }
    QTransform placed;
    placed.translate(hubCentre().x(), hubCentre().y());
    placed.scale(hubScale, hubScale);
    return placed.map(path);
}

QFont PickerGeometry::noticeFont()
{
    return Drawing::systemFont(11, QFont::DemiBold);
}

QString PickerGeometry::noticeText() const
{
    const double maxText = size.width() - 2 * 12 - 16;
    return QFontMetricsF(noticeFont()).elidedText(notice.value_or(QString()), Qt::ElideRight, maxText);
}

std::optional<QRectF> PickerGeometry::noticeCapsule() const
{
    if (!notice)
        return std::nullopt;
    const QFontMetricsF metrics(noticeFont());
    const QSizeF capsule(metrics.horizontalAdvance(noticeText()) + 24, metrics.height() + 14);
    return QRectF(QPointF(size.width() / 2.0 - capsule.width() / 2, 4), capsule);
}

QRegion PickerGeometry::drawnRegion() const
{
    // Part by part: in one path every part would be tested against every other for where they
    // cross, and a single polygon of them all would join them with lines.
    // At device pixels: on a screen at 2x, a region in points would step by two pixels and cut the
    // smooth edges of the petals, the hub and the key caps' outlines.
    const QTransform toDevice = QTransform::fromScale(devicePixelRatio, devicePixelRatio);
    QRegion region;
    const auto add = [&region, &toDevice](const QPainterPath& part) {
        for (const QPolygonF& polygon : toDevice.map(part).toFillPolygons())
            region += QRegion(polygon.toPolygon(), Qt::WindingFill);
    };
    const QPointF hub = hubCentre();
    for (const Petal& petal : petals) {
        if (petal.bloom <= 0)
            continue;
        // The stem two pixels wide; its ends lie under the hub and the petal.
        const QPointF stem = petal.offset * petal.bloom;
        const QPointF side = QPointF(-stem.y(), stem.x()) / std::hypot(stem.x(), stem.y());
        region += QRegion(
            toDevice.map(QPolygonF({hub + side, hub + stem + side, hub + stem - side, hub - side})).toPolygon());
        // Out to the outer edge of its border and of its key cap's outline.
        const double reach = std::max(kRingReach, petal.node.borderWidth() / 2);
        add(petal.node.outline(hub + stem, petalGrowth(petal.bloom) * petal.selectionScale, -reach));
    }
    add(hubOutline());
    if (const auto capsule = noticeCapsule())
        add(Drawing::roundedRect(*capsule, capsule->height() / 2));
    return region;
}

} // namespace tavro
