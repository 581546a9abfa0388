#include "Tavro/Picker/PickerGeometry.h"

#include "Tavro/Controls/Drawing.h"
#include "Tavro/Picker/NodeGlyph.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace tavro {

namespace {

// A part of the flower's shape: its outline in device pixels, moved by whole pixels to lie about the
// origin, and the region scan-converted from it there.
struct PartRegion
{
    QPainterPath outline;
    QRegion region;
};

// The parts of the shape worked out last. Scan-converting the outlines is most of a frame's shape:
// a part drawn as it was then, or as another part of the frame is, but for a move by whole pixels,
// is translated instead. The shape is worked out on the GUI thread only.
QList<PartRegion>& latestParts()
{
    static QList<PartRegion> parts;
    return parts;
}

QRegion scanConverted(const QPainterPath& outline)
{
    QRegion region;
    for (const QPolygonF& polygon : outline.toFillPolygons())
        region += QRegion(polygon.toPolygon(), Qt::WindingFill);
    return region;
}

// The same outline, but for the rounding of where it was worked out.
bool sameOutline(const QPainterPath& a, const QPainterPath& b)
{
    constexpr double kTolerance = 1e-6;
    if (a.elementCount() != b.elementCount() || a.fillRule() != b.fillRule())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element p = a.elementAt(i);
        const QPainterPath::Element q = b.elementAt(i);
        if (p.type != q.type || std::abs(p.x - q.x) > kTolerance || std::abs(p.y - q.y) > kTolerance)
            return false;
    }
    return true;
}

// `outline`'s region: taken from a part of `now` or `previous` whose outline is the same but for a
// move by whole device pixels, moved alike, or worked out and kept in `now`. Exact: what a part
// covers never depends on what was kept.
QRegion partRegion(const QPainterPath& outline, const QList<PartRegion>& previous, QList<PartRegion>& now)
{
    const QPoint whole = outline.boundingRect().center().toPoint();
    const QPainterPath local = outline.translated(-QPointF(whole));
    const auto same = [&local](const PartRegion& part) { return sameOutline(part.outline, local); };
    if (const auto found = std::ranges::find_if(now, same); found != now.end())
        return found->region.translated(whole);
    const auto kept = std::ranges::find_if(previous, same);
    now.append({local, kept != previous.end() ? kept->region : scanConverted(local)});
    return now.back().region.translated(whole);
}

} // namespace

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

double PickerGeometry::reachPast(double strokeWidth) const
{
    return strokeWidth / 2 - 0.5 / devicePixelRatio;
}

QPainterPath PickerGeometry::hubOutline() const
{
    // The disc's own edge is a faint line, its fringe over the shadow black without a compositor.
    QPainterPath path = Drawing::circle({0, 0}, kHubDiameter + 2 * reachPast(0));
    if (hubDestination) {
        path.addPath(
            Drawing::circle(kHubBadgeCentre, HotkeyBadge::kDiameter + 2 * reachPast(HotkeyBadge::kOutlineWidth)));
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
    QList<PartRegion> parts;
    const auto add = [&region, &toDevice, &parts](
                         const QPainterPath& part) { region += partRegion(toDevice.map(part), latestParts(), parts); };
    const QPointF hub = hubCentre();
    for (const Petal& petal : petals) {
        if (petal.bloom <= 0)
            continue;
        // The stem two pixels wide; its ends lie under the hub and the petal.
        const QPointF stem = petal.offset * petal.bloom;
        const QPointF side = QPointF(-stem.y(), stem.x()) / std::hypot(stem.x(), stem.y());
        region += QRegion(
            toDevice.map(QPolygonF({hub + side, hub + stem + side, hub + stem - side, hub - side})).toPolygon());
        // Out to the last pixels its border and its key cap's outline cover whole.
        add(petal.node.outline(hub + stem, petalGrowth(petal.bloom) * petal.selectionScale,
            -reachPast(petal.node.borderWidth()), -reachPast(HotkeyBadge::kOutlineWidth)));
    }
    add(hubOutline());
    if (const auto capsule = noticeCapsule())
        add(Drawing::roundedRect(*capsule, capsule->height() / 2));
    latestParts() = std::move(parts);
    return region;
}

} // namespace tavro
