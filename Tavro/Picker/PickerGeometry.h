#pragma once

#include "Tavro/Model/BrowserDestination.h"
#include "Tavro/Model/SettingsEnums.h"
#include "Tavro/Picker/FlowerNode.h"
#include "Tavro/Picker/HotkeyBadge.h"

#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QSizeF>
#include <QString>

#include <optional>

namespace tavro {

// Where the flower's parts are at one moment, in the view's coordinates: the hub at the view's
// centre, each petal out from it as far as it has bloomed, and the notice at the top. Made for each
// frame and each pointer event; the hit tests and the window's shape are worked out from it.
struct PickerGeometry
{
    static constexpr double kHubDiameter = 112;
    // The hub's "0" key cap at its top trailing corner, and its corner glyph, from the hub's centre.
    static constexpr QPointF kHubBadgeCentre{
        kHubDiameter / 2 - HotkeyBadge::kDiameter / 2 - 6, -kHubDiameter / 2 + HotkeyBadge::kDiameter / 2 + 10};
    static constexpr double kHubGlyphSize = 22;

    // A petal as it stands: where it rests from the hub, how far it has bloomed, and its scale for
    // its selection as drawn now.
    struct Petal
    {
        FlowerNode node = {};
        QPointF offset = {};
        double bloom = 1;
        double selectionScale = 1;
    };
    enum class Target { backdrop, hub, petal };
    struct Hit
    {
        Target target = Target::backdrop;
        int index = -1;
        bool operator==(const Hit&) const = default;
    };

    // The view's size, and its device pixels per point.
    QSizeF size = {};
    double devicePixelRatio = 1;
    QList<Petal> petals = {};
    double hubScale = 1;
    // The last used destination the hub stands for, which brings its key cap and corner glyph.
    std::optional<BrowserDestination> hubDestination = {};
    EmojiPosition emojiPosition = EmojiPosition::besideIcon;
    std::optional<QString> notice = {};

    QPointF hubCentre() const { return {size.width() * 0.5, size.height() * 0.5}; }
    // A petal grows from 0.55 of its size as it blooms.
    static double petalGrowth(double bloom) { return 0.55 + 0.45 * bloom; }
    QPointF petalCentre(int index) const { return hubCentre() + petals[index].offset * petals[index].bloom; }
    // The petal's card at its resting selection scale; empty for no such petal.
    QRectF petalRect(int index) const;
    // What the pointer at `point` is over: a petal's index (later petals lie over earlier ones),
    // the hub, or nothing.
    std::optional<int> petalAt(const QPointF& point) const;
    bool hubContains(const QPointF& point) const;
    Hit hitAt(const QPointF& point) const;

    // Where the hub's corner glyph stands from its centre: for an emoji at a bottom corner.
    static std::optional<QPointF> hubGlyphCentre(const BrowserDestination& destination, EmojiPosition position);
    // What the hub covers with its key cap (and its outline) and corner glyph, each out to the last
    // device pixels drawn whole.
    QPainterPath hubOutline() const;
    // How far past an edge the device pixels that a line of `strokeWidth` points drawn across it
    // covers whole reach: outside them its fringe is faint, and without a compositor would show
    // black where the shape took it in.
    double reachPast(double strokeWidth) const;
    static QFont noticeFont();
    // The notice as it fits, and its capsule when there is a notice.
    QString noticeText() const;
    std::optional<QRectF> noticeCapsule() const;
    // What the flower covers, shadows left out: stems, petals with their borders and key caps, the
    // hub and the notice, in device pixels. A part that is one of this shape or of the shape worked
    // out before, moved by whole device pixels, is taken from it rather than scan-converted again.
    QRegion drawnRegion() const;
};

} // namespace tavro
