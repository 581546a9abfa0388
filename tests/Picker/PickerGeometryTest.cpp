#include "Tavro/Picker/PickerGeometry.h"
#include "Tavro/Picker/FlowerLayout.h"
#include "tests/Picker/PickerFixtures.h"

#include <gtest/gtest.h>

using namespace tavro;

namespace {

// Four petals on their ring around the hub, each as far out as `bloom`, the first the last used.
PickerGeometry flower(double bloom, double devicePixelRatio = 1)
{
    const FlowerLayout layout(4);
    const QList<QPointF> offsets = layout.petalOffsets(EdgeRoom::unconstrained());
    PickerGeometry geometry{.size = layout.canvasSize(offsets), .devicePixelRatio = devicePixelRatio};
    const QList<BrowserDestination> destinations = test::destinations(4);
    for (int i = 0; i < 4; ++i) {
        FlowerNode node;
        node.destination = destinations[i];
        node.hotkey = QString::number(i + 1);
        geometry.petals.append({node, offsets[i], bloom, 1.0});
    }
    geometry.hubDestination = destinations[0];
    geometry.notice = QStringLiteral("Brave isn’t installed");
    return geometry;
}

} // namespace

TEST(PickerGeometryTest, HitsFindTheHubBeforeAPetalAndTheLaterOfTwoPetals)
{
    PickerGeometry geometry = flower(1);
    const QPointF hub = geometry.hubCentre();
    EXPECT_EQ(geometry.hitAt(hub), (PickerGeometry::Hit{PickerGeometry::Target::hub, -1}));
    EXPECT_EQ(geometry.hitAt(hub + QPointF(0, 55)).target, PickerGeometry::Target::hub);
    EXPECT_EQ(geometry.hitAt(QPointF(3, 3)), PickerGeometry::Hit{});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(
            geometry.hitAt(geometry.petalRect(i).center()), (PickerGeometry::Hit{PickerGeometry::Target::petal, i}));
    EXPECT_EQ(geometry.petalRect(4), QRectF());

    // A petal still in the hub lies under it; petals laid over each other are hit at the later one.
    geometry.petals[1].offset = geometry.petals[0].offset;
    EXPECT_EQ(geometry.petalAt(geometry.petalRect(0).center()), 1);
    EXPECT_EQ(flower(0).hitAt(hub).target, PickerGeometry::Target::hub);
}

// The window's shape where nothing composites: the parts of the flower as they stand now, at
// device pixels.
TEST(PickerGeometryTest, DrawnRegionFollowsTheFlowerAsItOpens)
{
    for (const double ratio : {1.0, 2.0}) {
        const PickerGeometry open = flower(1, ratio);
        const QRegion region = open.drawnRegion();
        const auto covers = [&](const QPointF& point) { return region.contains((point * ratio).toPoint()); };
        EXPECT_TRUE(covers(open.hubCentre()));
        for (int i = 0; i < 4; ++i) {
            const QRectF petal = open.petalRect(i);
            EXPECT_TRUE(covers(petal.center())) << i;
            EXPECT_TRUE(covers(QPointF(petal.right() + 2, petal.top() - 2))) << "key cap of " << i;
            EXPECT_TRUE(covers((open.hubCentre() + petal.center()) / 2)) << "stem of " << i;
        }
        EXPECT_TRUE(covers(QPointF(open.size.width() / 2, 10))) << "the notice";
        // Whole borders: a chosen petal's, tinted or not.
        for (const std::optional<quint32> tint : {std::optional<quint32>(), std::optional<quint32>(0xCFE2F0)}) {
            PickerGeometry chosen = flower(1, ratio);
            chosen.petals[2].node.isSelected = true;
            chosen.petals[2].node.destination.nodeColorHex = tint;
            chosen.petals[2].selectionScale = chosen.petals[2].node.selectionScale();
            const QRegion shape = chosen.drawnRegion();
            const QRectF petal = chosen.petalRect(2);
            // Out to the last device pixels the border covers whole, give or take the rounding of one.
            const double outer
                = (chosen.petals[2].node.borderWidth() / 2 - 0.5 / ratio) * chosen.petals[2].selectionScale - 1 / ratio;
            EXPECT_TRUE(shape.contains((QPointF(petal.left() - outer, petal.center().y()) * ratio).toPoint()))
                << "border at " << ratio << "x";
            EXPECT_TRUE(shape.contains((QPointF(petal.center().x(), petal.bottom() + outer) * ratio).toPoint()));
        }
        EXPECT_TRUE(covers(open.hubCentre() + QPointF(0, PickerGeometry::kHubDiameter / 2 - 1 / ratio)))
            << "the hub out to its edge";
        EXPECT_FALSE(covers(QPointF(3, open.size.height() - 3)));
        EXPECT_FALSE(covers(QPointF(open.size.width() - 3, open.size.height() - 3)));

        // Parts taken from the shape before: the flower moved by whole pixels moves its shape alike,
        // and a petal grown for its selection covers its larger card.
        PickerGeometry moved = open;
        moved.size += QSizeF(10, 0);
        EXPECT_EQ(moved.drawnRegion(), region.translated(int(5 * ratio), 0));
        PickerGeometry grown = open;
        grown.petals[2].selectionScale = 1.25;
        const QRectF resting = open.petalRect(2);
        const QPointF beside = resting.center() + QPointF(resting.width() * 0.58, 0);
        EXPECT_FALSE(covers(beside));
        EXPECT_TRUE(grown.drawnRegion().contains((beside * ratio).toPoint()));

        const PickerGeometry closed = flower(0, ratio);
        EXPECT_TRUE(closed.drawnRegion().contains((closed.hubCentre() * ratio).toPoint()));
        EXPECT_FALSE(closed.drawnRegion().contains((open.petalRect(0).center() * ratio).toPoint()))
            << "a petal still in the hub covers nothing out on the ring";
    }
}
