#pragma once

#include "Tavro/Picker/EdgeRoom.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVarLengthArray>

#include <optional>

namespace tavro {

// Where the petals sit around the hub: on an ellipse, slot 0 at the top, clockwise, bending away
// from screen edges. Offsets are in points from the hub centre with y growing downwards. Near an
// edge or a corner every petal, grown for its selection, stays inside the room, clear of the hub
// and of every other petal: on the unbent ring where that fits, else on one bent ring, else on as
// many rings as it takes.
class FlowerLayout
{
public:
    // With `cornerGlyphs` each petal carries its emoji at a bottom corner, past the card.
    explicit FlowerLayout(int count, bool cornerGlyphs = false);

    int count() const { return m_count; }
    double radius() const { return m_radius; }
    double verticalRadius() const { return m_verticalRadius; }
    double canvasWidth() const { return m_canvasWidth; }
    double canvasHeight() const { return m_canvasHeight; }

    QList<QPointF> petalOffsets(const EdgeRoom& room) const;
    // The canvas that holds the hub and the petals at `offsets`: never smaller than the one of the
    // largest unbent ring.
    QSizeF canvasSize(const QList<QPointF>& offsets) const;

    // The most petals one picker shows on a screen whose visible frame has `size`: as many as one
    // ring holds inside it, and never fewer than the picker has keys for. However many destinations
    // a record holds, the picker costs no more than the screen can show.
    static int maximumCount(const QSizeF& size);

    struct Run
    {
        int start = 0;
        int length = 0;
        friend bool operator==(const Run&, const Run&) = default;
    };
    // The longest run of true flags in a circular list; a run that wraps past the end counts whole.
    static std::optional<Run> longestRun(const QList<bool>& flags);

    // A petal's half extent and the margin around the largest ring; the petal card must agree.
    static constexpr double kPetalHalfWidth = 48;
    static constexpr double kPetalHalfHeight = 38;
    static constexpr double kCanvasMargin = 16;
    static constexpr double kVerticalRatio = 0.82;
    static constexpr double kMaximumScale = 1.7;
    // The key cap and the corner glyph stand this far past the card's corners, and a selected
    // petal grows by this factor; the petal card must agree.
    static constexpr double kPetalOverhang = 6;
    static constexpr double kSelectionGrowth = 1.1;

private:
    struct Arc
    {
        double start = 0;
        double length = 0;
    };

    // Whether petals at `a` and `b` keep a few points between their cards, key caps and corner
    // glyphs at rest, and with `selected` also do not touch when either grows for its selection.
    enum class Clearance { atRest, selected };
    bool petalsClear(QPointF a, QPointF b, Clearance clearance = Clearance::selected) const;
    // Whether a petal at `offset` lies inside `room` even grown for its selection, and at rest clear
    // of the hub.
    bool petalFits(QPointF offset, const EdgeRoom& room) const;
    using Parts = QVarLengthArray<QRectF, 4>;
    static bool partsOverlap(const Parts& a, const Parts& b);

    QList<QPointF> uniformCircle() const;
    // What a petal at `centre` drawn at `scale` covers: its card, its key cap, its corner glyph.
    Parts petalParts(QPointF centre, double scale) const;
    // Whether every petal at `offsets` fits the room and stays clear of every other.
    bool allFit(const QList<QPointF>& offsets, const EdgeRoom& room, Clearance clearance = Clearance::selected) const;
    std::optional<Arc> usableArc(double scale, const EdgeRoom& room) const;
    QPointF pointAt(double theta, double scale) const;
    std::optional<QList<QPointF>> bentRing(const EdgeRoom& room) const;
    std::optional<QList<QPointF>> nestedRings(const EdgeRoom& room) const;
    // Up to `wanted` petals on the ring at `scale` along `arc`, each fitting `room` and clear of
    // `placed` and of each other.
    QList<QPointF> ringPetals(
        double scale, const Arc& arc, const EdgeRoom& room, int wanted, const QList<QPointF>& placed) const;

    int m_count;
    bool m_cornerGlyphs;
    double m_radius;
    double m_verticalRadius;
    double m_canvasWidth;
    double m_canvasHeight;
};

} // namespace tavro
