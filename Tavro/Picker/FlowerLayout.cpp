#include "Tavro/Picker/FlowerLayout.h"

#include "Tavro/Model/HotkeyAssignment.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavro {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kSamples = 360;
// Half the chord that two neighbouring petals need between their centres (a 106-point chord)
// gives this radius at an angle of π/count; below 140 the ring would crowd the hub.
constexpr double kChordRadiusFactor = 69.22091146005587;
constexpr double kMinimumRadius = 140;
constexpr double kSinglePetalRadius = 120;
// The hub's radius: no petal at rest comes closer.
constexpr double kHubClearance = 56;
// The rings that hold the petals where no single ring does: this many points apart along the
// vertical axis, out to at most this far from the hub.
constexpr double kRingStep = 12;
constexpr double kOutermostDistance = 20000;
// The widest bent ring tried before the petals go on rings of their own.
constexpr double kBentScaleLimit = 2.6;
// The least space between two petals placed off the unbent ring.
constexpr double kPetalGap = 4;

constexpr double kGrownHalfWidth
    = (FlowerLayout::kPetalHalfWidth + FlowerLayout::kPetalOverhang) * FlowerLayout::kSelectionGrowth;
constexpr double kGrownHalfHeight
    = (FlowerLayout::kPetalHalfHeight + FlowerLayout::kPetalOverhang) * FlowerLayout::kSelectionGrowth;

// `offsets` in clockwise order about the hub, starting after the widest gap between two of them.
QList<QPointF> clockwise(QList<QPointF> offsets)
{
    const auto angle = [](QPointF p) { return std::atan2(p.y(), p.x()); };
    std::ranges::sort(offsets, {}, angle);
    qsizetype first = 0;
    double widest = -1;
    for (qsizetype i = 0; i < offsets.size(); ++i) {
        const double before = i > 0 ? angle(offsets[i - 1]) : angle(offsets.last()) - 2 * kPi;
        if (angle(offsets[i]) - before > widest) {
            widest = angle(offsets[i]) - before;
            first = i;
        }
    }
    std::ranges::rotate(offsets, offsets.begin() + first);
    return offsets;
}

} // namespace

FlowerLayout::FlowerLayout(int count, bool cornerGlyphs) : m_count(count), m_cornerGlyphs(cornerGlyphs)
{
    double r = count >= 2 ? kChordRadiusFactor / std::sin(kPi / count) : kSinglePetalRadius;
    m_radius = std::max(r, kMinimumRadius);
    m_verticalRadius = kVerticalRatio * m_radius;
    m_canvasWidth = 2 * (kMaximumScale * m_radius + kPetalHalfWidth + kCanvasMargin);
    m_canvasHeight = 2 * (kMaximumScale * kVerticalRatio * m_radius + kPetalHalfHeight + kCanvasMargin);
}

int FlowerLayout::maximumCount(const QSizeF& size)
{
    const auto keys = int(HotkeyAssignment::defaultSequence().size());
    // The widest ring whose unbent petals stay inside the frame; the radius grows with the count.
    const double radius = std::min(size.width() / 2 - kPetalHalfWidth - kCanvasMargin,
        (size.height() / 2 - kPetalHalfHeight - kCanvasMargin) / kVerticalRatio);
    if (!(radius > kChordRadiusFactor))
        return keys;
    const double fitting = std::floor(kPi / std::asin(kChordRadiusFactor / radius));
    return fitting > keys ? int(std::min(fitting, 1e6)) : keys;
}

QPointF FlowerLayout::pointAt(double theta, double scale) const
{
    return {std::cos(theta) * scale * m_radius, std::sin(theta) * scale * kVerticalRatio * m_radius};
}

QList<QPointF> FlowerLayout::uniformCircle() const
{
    QList<QPointF> offsets;
    offsets.reserve(m_count);
    for (int i = 0; i < m_count; ++i) {
        const double theta = i * 2 * kPi / m_count - kPi / 2;
        offsets.append({std::cos(theta) * m_radius, std::sin(theta) * kVerticalRatio * m_radius});
    }
    return offsets;
}

std::optional<FlowerLayout::Arc> FlowerLayout::usableArc(double scale, const EdgeRoom& room) const
{
    QList<bool> usable(kSamples);
    bool all = true;
    for (int k = 0; k < kSamples; ++k) {
        usable[k] = petalFits(pointAt(k * 2 * kPi / kSamples, scale), room);
        all = all && usable[k];
    }
    if (all)
        return Arc{0, 2 * kPi};
    const auto run = longestRun(usable);
    if (!run)
        return std::nullopt;
    return Arc{run->start * 2 * kPi / kSamples, run->length * 2 * kPi / kSamples};
}

std::optional<FlowerLayout::Run> FlowerLayout::longestRun(const QList<bool>& flags)
{
    const auto n = int(flags.size());
    const auto firstFalse = int(flags.indexOf(false));
    if (n == 0 || firstFalse < 0)
        return std::nullopt;
    Run best;
    Run current;
    for (int j = 0; j < n; ++j) {
        const int index = (firstFalse + j) % n;
        if (flags[index]) {
            if (current.length == 0)
                current.start = index;
            ++current.length;
            if (current.length > best.length)
                best = current;
        } else {
            current.length = 0;
        }
    }
    if (best.length == 0)
        return std::nullopt;
    return best;
}

QList<QPointF> FlowerLayout::petalOffsets(const EdgeRoom& room) const
{
    if (m_count <= 0)
        return {};
    // The unbent ring keeps its spacing: its petals only need to be apart at rest.
    const QList<QPointF> circle = uniformCircle();
    if (room.isUnconstrained() || allFit(circle, room, Clearance::atRest))
        return circle;
    if (auto ring = bentRing(room))
        return *ring;
    if (auto rings = nestedRings(room))
        return *rings;
    // A room that holds not even the petals alone: the plain ring is the last resort.
    return circle;
}

std::optional<QList<QPointF>> FlowerLayout::bentRing(const EdgeRoom& room) const
{
    // The step is accumulated, not multiplied, so the scales are exactly the ones tried before. Past
    // the largest unbent ring the canvas grows with the ring.
    for (double s = 1.0; s <= kBentScaleLimit + 0.0001; s += 0.02) {
        const auto arc = usableArc(s, room);
        if (!arc)
            continue;
        // A whole ring starts at the top, as the unbent one does.
        const double step = arc->length / m_count;
        const double first = arc->length >= 2 * kPi ? -kPi / 2 : arc->start + step / 2;
        QList<QPointF> offsets;
        offsets.reserve(m_count);
        for (int i = 0; i < m_count; ++i)
            offsets.append(pointAt(first + i * step, s));
        if (allFit(offsets, room))
            return offsets;
    }
    return std::nullopt;
}

std::optional<QList<QPointF>> FlowerLayout::nestedRings(const EdgeRoom& room) const
{
    // From the hub outwards, each ring takes the petals that fit on it, until every petal has a place
    // or the rings have passed the farthest corner of the room.
    const double step = kRingStep / m_verticalRadius;
    const double farthest
        = std::min(std::hypot(std::max(room.left, room.right), std::max(room.up, room.down)), kOutermostDistance)
        / m_verticalRadius;
    QList<QPointF> placed;
    for (double s = step; placed.size() < m_count && s <= farthest; s += step) {
        if (const auto arc = usableArc(s, room))
            placed += ringPetals(s, *arc, room, m_count - int(placed.size()), placed);
    }
    if (placed.size() < m_count)
        return std::nullopt;
    return clockwise(placed);
}

QList<QPointF> FlowerLayout::ringPetals(
    double scale, const Arc& arc, const EdgeRoom& room, int wanted, const QList<QPointF>& placed) const
{
    const auto clearOf = [this](QPointF offset, const QList<QPointF>& others) {
        return std::ranges::all_of(others, [&](QPointF other) { return petalsClear(offset, other); });
    };
    // As many as fit, walking the arc a degree at a time.
    QList<QPointF> ring;
    for (double theta = arc.start; theta < arc.start + arc.length && ring.size() <= wanted;
         theta += 2 * kPi / kSamples) {
        const QPointF offset = pointAt(theta, scale);
        if (petalFits(offset, room) && clearOf(offset, placed) && clearOf(offset, ring))
            ring.append(offset);
    }
    if (ring.size() <= wanted)
        return ring;
    // Room to spare: the petals spread evenly over the arc where that keeps them clear.
    QList<QPointF> even;
    for (int i = 0; i < wanted; ++i)
        even.append(pointAt(arc.start + (i + 0.5) * arc.length / wanted, scale));
    if (allFit(even, room) && std::ranges::all_of(even, [&](QPointF offset) { return clearOf(offset, placed); }))
        return even;
    return ring.mid(0, wanted);
}

FlowerLayout::Parts FlowerLayout::petalParts(QPointF centre, double scale) const
{
    constexpr double kW = kPetalHalfWidth;
    constexpr double kH = kPetalHalfHeight;
    constexpr double kO = kPetalOverhang;
    constexpr double kCap = 18;
    Parts parts{QRectF(-kW, -kH, 2 * kW, 2 * kH), QRectF(kW + kO - kCap, -kH - kO, kCap, kCap)};
    if (m_cornerGlyphs)
        parts << QRectF(kW + kO - kCap, kH + kO - kCap, kCap, kCap) << QRectF(-kW - kO, kH + kO - kCap, kCap, kCap);
    for (QRectF& part : parts)
        part = QRectF(centre + part.topLeft() * scale, part.size() * scale);
    return parts;
}

bool FlowerLayout::partsOverlap(const Parts& a, const Parts& b)
{
    return std::ranges::any_of(a, [&b](const QRectF& part) {
        return std::ranges::any_of(b, [&part](const QRectF& other) { return part.intersects(other); });
    });
}

bool FlowerLayout::allFit(const QList<QPointF>& offsets, const EdgeRoom& room, Clearance clearance) const
{
    if (!std::ranges::all_of(offsets, [&](QPointF offset) { return petalFits(offset, room); }))
        return false;
    for (qsizetype i = 0; i < offsets.size(); ++i) {
        for (qsizetype j = i + 1; j < offsets.size(); ++j) {
            if (!petalsClear(offsets[i], offsets[j], clearance))
                return false;
        }
    }
    return true;
}

QSizeF FlowerLayout::canvasSize(const QList<QPointF>& offsets) const
{
    double width = m_canvasWidth;
    double height = m_canvasHeight;
    for (const QPointF offset : offsets) {
        width = std::max(width, 2 * (std::abs(offset.x()) + kGrownHalfWidth + kCanvasMargin));
        height = std::max(height, 2 * (std::abs(offset.y()) + kGrownHalfHeight + kCanvasMargin));
    }
    return {width, height};
}

bool FlowerLayout::petalsClear(QPointF a, QPointF b, Clearance clearance) const
{
    // Far apart, as most pairs are, without looking at the parts.
    if (std::abs(a.x() - b.x()) >= 2 * kGrownHalfWidth || std::abs(a.y() - b.y()) >= 2 * kGrownHalfHeight)
        return true;
    const auto spaced = [this](QPointF centre) {
        auto parts = petalParts(centre, 1);
        for (QRectF& part : parts)
            part.adjust(-kPetalGap / 2, -kPetalGap / 2, kPetalGap / 2, kPetalGap / 2);
        return parts;
    };
    if (partsOverlap(spaced(a), spaced(b)))
        return false;
    return clearance == Clearance::atRest
        || (!partsOverlap(petalParts(a, kSelectionGrowth), petalParts(b, 1))
            && !partsOverlap(petalParts(a, 1), petalParts(b, kSelectionGrowth)));
}

bool FlowerLayout::petalFits(QPointF offset, const EdgeRoom& room) const
{
    // Written so that a NaN side counts as no room.
    const bool inside = offset.x() + kGrownHalfWidth <= room.right && kGrownHalfWidth - offset.x() <= room.left
        && offset.y() + kGrownHalfHeight <= room.down && kGrownHalfHeight - offset.y() <= room.up;
    return inside && std::ranges::all_of(petalParts(offset, 1), [](const QRectF& part) {
        const double dx = std::max({part.left(), -part.right(), 0.0});
        const double dy = std::max({part.top(), -part.bottom(), 0.0});
        return std::hypot(dx, dy) >= kHubClearance;
    });
}

} // namespace tavro
