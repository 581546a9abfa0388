#include "Tavro/Picker/FlowerLayout.h"
#include "Tavro/Controls/Drawing.h"
#include "Tavro/Picker/FlowerNode.h"
#include "tests/Picker/PickerFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

using namespace tavro;

namespace {

constexpr double pi = std::numbers::pi;
constexpr double deg = pi / 180;
constexpr double big = 5000;

double angleOf(QPointF p, const FlowerLayout& layout)
{
    return std::atan2(p.y() / layout.verticalRadius(), p.x() / layout.radius());
}

double scaleOf(QPointF p, const FlowerLayout& layout)
{
    return std::hypot(p.x() / layout.radius(), p.y() / layout.verticalRadius());
}

} // namespace

struct RadiusCase
{
    int count;
    double radius;
    friend void PrintTo(const RadiusCase& c, std::ostream* out) { *out << c.count << " petals"; }
};

namespace tavro {
void PrintTo(const EdgeRoom& room, std::ostream* out)
{
    *out << "room " << room.left << " " << room.right << " " << room.up << " " << room.down;
}
} // namespace tavro

class FlowerRadius : public testing::TestWithParam<RadiusCase>
{ };

TEST_P(FlowerRadius, RadiusAndCanvasFollowTheCount)
{
    const auto [count, radius] = GetParam();
    const FlowerLayout layout(count);
    EXPECT_NEAR(layout.radius(), radius, 0.005);
    EXPECT_DOUBLE_EQ(layout.verticalRadius(), 0.82 * layout.radius());
    EXPECT_DOUBLE_EQ(layout.canvasWidth(), 2 * (1.7 * layout.radius() + 64));
    EXPECT_DOUBLE_EQ(layout.canvasHeight(), 2 * (1.7 * 0.82 * layout.radius() + 54));
}

INSTANTIATE_TEST_SUITE_P(Counts, FlowerRadius,
    testing::Values(RadiusCase{0, 140}, RadiusCase{1, 140}, RadiusCase{2, 140}, RadiusCase{5, 140}, RadiusCase{6, 140},
        RadiusCase{7, 159.54}, RadiusCase{8, 180.88}, RadiusCase{12, 267.45}));

TEST(FlowerLayoutTest, SmallFlowersShareOneCanvas)
{
    for (int count = 0; count <= 6; ++count) {
        const FlowerLayout layout(count);
        EXPECT_DOUBLE_EQ(layout.radius(), 140);
        EXPECT_NEAR(layout.verticalRadius(), 114.8, 1e-9);
        EXPECT_NEAR(layout.canvasWidth(), 604, 1e-9);
        EXPECT_NEAR(layout.canvasHeight(), 498.32, 1e-9);
    }
}

TEST(FlowerLayoutTest, NoPetalsGiveNoOffsets)
{
    EXPECT_TRUE(FlowerLayout(0).petalOffsets({}).isEmpty());
    EXPECT_TRUE(FlowerLayout(-3).petalOffsets({10, 10, 10, 10}).isEmpty());
}

TEST(FlowerLayoutTest, OnePetalSitsStraightAboveTheHub)
{
    const auto offsets = FlowerLayout(1).petalOffsets({});
    ASSERT_EQ(offsets.size(), 1);
    EXPECT_NEAR(offsets[0].x(), 0, 1e-9);
    EXPECT_NEAR(offsets[0].y(), -114.8, 1e-9);
}

// The plain ring, where the room allows it and as the last resort where nothing else fits.
TEST(FlowerLayoutTest, AUniformRingGoesClockwiseFromTheTop)
{
    const struct
    {
        const char* name;
        EdgeRoom room;
        QList<int> counts;
    } rooms[] = {
        {"infinite room", {}, {1, 2, 3, 4, 6, 7, 9, 12, 20}},
        // 300 points on every side leave every direction usable at scale 1 for up to six petals.
        {"ample room", {300, 300, 300, 300}, {1, 2, 3, 4, 5, 6}},
        // Nothing fits even at 0.6 on a tiny screen.
        {"tiny screen", {30, 30, 30, 30}, {1, 3, 8}},
        {"tiny uneven screen", {40, 47, 37, 20}, {1, 3, 8}},
    };
    for (const auto& [name, room, counts] : rooms) {
        for (const int count : counts) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(count) + " petals");
            const FlowerLayout layout(count);
            const auto offsets = layout.petalOffsets(room);
            ASSERT_EQ(offsets.size(), count);
            for (int i = 0; i < count; ++i) {
                const double theta = i * 2 * pi / count - pi / 2;
                EXPECT_NEAR(offsets[i].x(), std::cos(theta) * layout.radius(), 1e-9) << i;
                EXPECT_NEAR(offsets[i].y(), std::sin(theta) * layout.verticalRadius(), 1e-9) << i;
            }
        }
    }
}

struct BentCase
{
    const char* name;
    int count;
    EdgeRoom room;
    friend void PrintTo(const BentCase& c, std::ostream* out) { *out << c.name; }
};

class BentRing : public testing::TestWithParam<BentCase>
{ };

TEST_P(BentRing, PetalsStayOnScreenEvenlySpacedAndClockwise)
{
    const auto& c = GetParam();
    const FlowerLayout layout(c.count);
    const auto offsets = layout.petalOffsets(c.room);
    ASSERT_EQ(offsets.size(), c.count);
    const double scale = scaleOf(offsets[0], layout);
    EXPECT_GE(scale, 1.0 - 1e-9);
    EXPECT_LE(scale, 1.7 + 1e-9);
    double previous = 0;
    double step = 0;
    for (int i = 0; i < c.count; ++i) {
        const QPointF p = offsets[i];
        EXPECT_NEAR(scaleOf(p, layout), scale, 1e-9) << "all petals share one ring";
        EXPECT_LE(p.x() + 48, c.room.right + 1e-9);
        EXPECT_LE(-p.x() + 48, c.room.left + 1e-9);
        EXPECT_LE(p.y() + 38, c.room.down + 1e-9);
        EXPECT_LE(-p.y() + 38, c.room.up + 1e-9);
        double theta = angleOf(p, layout);
        if (i > 0) {
            while (theta < previous)
                theta += 2 * pi;
            if (i == 1)
                step = theta - previous;
            else
                EXPECT_NEAR(theta - previous, step, 1e-9);
        }
        previous = theta;
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, BentRing,
    testing::Values(BentCase{"right", 5, {big, 90, big, big}}, BentCase{"left", 5, {90, big, big, big}},
        BentCase{"top", 6, {big, big, 80, big}}, BentCase{"bottom", 6, {big, big, big, 80}},
        BentCase{"topLeft", 3, {70, big, 70, big}}, BentCase{"topRight", 4, {big, 140, 140, big}},
        BentCase{"bottomLeft", 4, {140, big, big, 140}}, BentCase{"bottomRight", 3, {big, 70, big, 70}},
        BentCase{"eightAtRight", 8, {big, 170, big, big}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlowerLayoutTest, RingBendsAwayFromEachEdge)
{
    const FlowerLayout layout(4);
    for (QPointF p : layout.petalOffsets({big, 60, big, big}))
        EXPECT_LT(p.x(), 13);
    for (QPointF p : layout.petalOffsets({60, big, big, big}))
        EXPECT_GT(p.x(), -13);
    for (QPointF p : layout.petalOffsets({big, big, 50, big}))
        EXPECT_GT(p.y(), -13);
    for (QPointF p : layout.petalOffsets({big, big, big, 50}))
        EXPECT_LT(p.y(), 13);
}

// A room as the pointer at a corner, an edge or a seam of a monitor leaves it, with every count
// of petals up to 30: each petal as drawn (its card, key cap and corner glyph) lies inside the room
// even when it grows for its selection, and at rest clear of the hub and of every other petal.
struct RoomCase
{
    const char* name;
    EdgeRoom room;
    bool cornerGlyphs = false;
    friend void PrintTo(const RoomCase& c, std::ostream* out) { *out << c.name; }
};

class CrowdedRoom : public testing::TestWithParam<RoomCase>
{ };

TEST_P(CrowdedRoom, EveryPetalLiesInsideTheRoomAndClearOfTheOthers)
{
    const RoomCase& c = GetParam();
    FlowerNode petal;
    petal.destination = test::destination(QStringLiteral("A name long enough to fill the card"));
    petal.destination.profileEmoji = QStringLiteral("🏠");
    petal.emojiPosition = c.cornerGlyphs ? EmojiPosition::bottomRight : EmojiPosition::besideIcon;
    petal.hotkey = QStringLiteral("W");
    FlowerNode leftGlyph = petal;
    leftGlyph.emojiPosition = c.cornerGlyphs ? EmojiPosition::bottomLeft : EmojiPosition::besideIcon;
    const QRectF room(-c.room.left, -c.room.up, c.room.left + c.room.right, c.room.up + c.room.down);
    const QPainterPath hub = Drawing::circle({0, 0}, 112);
    for (int count = 1; count <= 30; ++count) {
        const auto offsets = FlowerLayout(count, c.cornerGlyphs).petalOffsets(c.room);
        ASSERT_EQ(offsets.size(), count);
        for (int i = 0; i < count; ++i) {
            for (const FlowerNode& shape : {petal, leftGlyph}) {
                const QPainterPath grown = shape.outline(offsets[i], 1.1);
                EXPECT_TRUE(room.contains(grown.boundingRect())) << i << " of " << count;
                EXPECT_FALSE(shape.outline(offsets[i], 1).intersects(hub)) << i << " of " << count;
                for (int j = i + 1; j < count; ++j) {
                    EXPECT_FALSE(shape.outline(offsets[i], 1).intersects(shape.outline(offsets[j], 1)))
                        << i << " and " << j << " of " << count;
                }
            }
        }
    }
}

// Rooms of a 1024 x 768 monitor and of a 1440 x 900 one; a seam's corner is a corner of its monitor.
INSTANTIATE_TEST_SUITE_P(CornersAndEdges, CrowdedRoom,
    testing::Values(RoomCase{"topLeft", {0, 1024, 0, 768}}, RoomCase{"topRight", {1023, 1, 0, 768}},
        RoomCase{"bottomLeft", {0, 1024, 767, 1}}, RoomCase{"bottomRight", {1023, 1, 767, 1}},
        RoomCase{"left", {0, 1024, 384, 384}}, RoomCase{"right", {1023, 1, 384, 384}},
        RoomCase{"top", {512, 512, 0, 768}}, RoomCase{"bottom", {512, 512, 767, 1}},
        RoomCase{"wideTopLeft", {0, 1440, 0, 900}}, RoomCase{"nearTopLeft", {40, 984, 30, 738}},
        // Emoji at a bottom corner stand past the card there.
        RoomCase{"topLeftCornerGlyphs", {0, 1024, 0, 768}, true},
        RoomCase{"rightCornerGlyphs", {1023, 1, 384, 384}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlowerLayoutTest, TheCanvasHoldsEveryPetal)
{
    const FlowerLayout layout(12);
    EXPECT_EQ(layout.canvasSize(layout.petalOffsets({})), QSizeF(layout.canvasWidth(), layout.canvasHeight()));
    const auto offsets = layout.petalOffsets({0, 1024, 0, 768});
    const QSizeF canvas = layout.canvasSize(offsets);
    for (QPointF p : offsets) {
        EXPECT_LE(std::abs(p.x()) + 59.4 + 16, canvas.width() / 2 + 1e-9);
        EXPECT_LE(std::abs(p.y()) + 48.4 + 16, canvas.height() / 2 + 1e-9);
    }
}

struct RunCase
{
    const char* name;
    QList<bool> flags;
    std::optional<FlowerLayout::Run> run;
    friend void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }
};

class LongestRun : public testing::TestWithParam<RunCase>
{ };

TEST_P(LongestRun, FindsTheFirstLongestCircularRun)
{
    EXPECT_EQ(FlowerLayout::longestRun(GetParam().flags), GetParam().run);
}

INSTANTIATE_TEST_SUITE_P(Runs, LongestRun,
    testing::Values(RunCase{"empty", {}, std::nullopt}, RunCase{"allTrue", {true, true, true}, std::nullopt},
        RunCase{"allFalse", {false, false}, std::nullopt},
        RunCase{"wrapsPastTheEnd", {true, true, false, true, false, true, true}, FlowerLayout::Run{5, 4}},
        RunCase{"middle", {false, true, true, true, false, true}, FlowerLayout::Run{1, 3}},
        // Walking from the first false flag (index 1) meets the run at 2 before the one at 5.
        RunCase{"tieGoesToTheFirstMet", {true, false, true, true, false, true, false}, FlowerLayout::Run{2, 2}},
        RunCase{"tieAcrossTheWrap", {true, false, false, true, true, false, true}, FlowerLayout::Run{3, 2}}),
    [](const auto& info) { return std::string(info.param.name); });
