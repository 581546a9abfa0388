#include "Tavro/Picker/PickerMotion.h"
#include "Tavro/Picker/FlowerNode.h"

#include <gtest/gtest.h>

#include <utility>

using namespace tavro;

namespace {

constexpr int kPetals = 4;

FlowerNode petal(bool selected)
{
    FlowerNode node;
    node.isSelected = selected;
    return node;
}

} // namespace

TEST(PickerMotionTest, PetalsSpringOutOfTheHubOneAfterAnother)
{
    PickerMotion closed(0.0, 0);
    EXPECT_EQ(closed.petalBloom(0, kPetals, 10), 0);
    ASSERT_TRUE(closed.startBloom(10));
    EXPECT_FALSE(closed.startBloom(10.05)) << "a bloom on its way is not started again";
    EXPECT_EQ(closed.petalBloom(0, kPetals, 10), 0);
    EXPECT_GT(closed.petalBloom(0, kPetals, 10.1), closed.petalBloom(3, kPetals, 10.1))
        << "petals leave the hub one after another";
    EXPECT_NEAR(closed.petalBloom(0, kPetals, 10.1), PickerMotion::spring(0.1), 1e-9);
    EXPECT_NEAR(closed.petalBloom(3, kPetals, 10.1), PickerMotion::spring(0.1 - 3 * 0.012), 1e-9);
    EXPECT_TRUE(closed.isAnimating(kPetals, 10.1));
    EXPECT_TRUE(closed.isBloomFinished(kPetals, 10.7));
    EXPECT_EQ(closed.petalBloom(3, kPetals, 10.7), 1);
    EXPECT_FALSE(closed.isAnimating(kPetals, 10.7));
    closed.settleBloom(kPetals, 10.7);
    EXPECT_EQ(closed.petalBloom(19, 20, 10.7), 1) << "a flower come to rest stays open as petals are added";
    EXPECT_NEAR(PickerMotion::spring(0.6), 1, 1e-3);
    EXPECT_GT(PickerMotion::spring(0.2), 1) << "the spring overshoots a little";

    PickerMotion open(1.0, 0);
    EXPECT_FALSE(open.startBloom(10));
    EXPECT_TRUE(open.isBloomFinished(kPetals, 10));
    EXPECT_EQ(open.petalBloom(2, kPetals, 10), 1);
}

TEST(PickerMotionTest, SelectionAndHubHoverSpringToTheirNewScale)
{
    PickerMotion motion(1.0, 0);
    EXPECT_EQ(motion.petalSelectionScale(0, petal(true), 10), 1.1);
    motion.select(2, 10);
    EXPECT_EQ(motion.petalSelectionScale(2, petal(true), 10), 1.0) << "the new selection starts from its old size";
    EXPECT_EQ(motion.petalSelectionScale(0, petal(false), 10), 1.1) << "the old one starts large";
    EXPECT_GT(motion.petalSelectionScale(2, petal(true), 10.1), 1.0);
    EXPECT_LT(motion.petalSelectionScale(0, petal(false), 10.1), 1.1);
    EXPECT_EQ(motion.petalSelectionScale(1, petal(false), 10.1), 1.0) << "the others keep their size";
    EXPECT_FALSE(motion.isAnimating(kPetals, 10.7));
    EXPECT_EQ(motion.petalSelectionScale(2, petal(true), 10.7), 1.1);
    EXPECT_EQ(motion.petalSelectionScale(0, petal(false), 10.7), 1.0);

    ASSERT_TRUE(motion.setHubHovered(true, false, 11));
    EXPECT_FALSE(motion.setHubHovered(true, false, 11.01)) << "a hover that goes on starts nothing";
    EXPECT_EQ(motion.hubScale(false, 11), 1.0);
    EXPECT_GT(motion.hubScale(false, 11.05), 1.0);
    EXPECT_EQ(motion.hubScale(false, 11.65), 1.05);
    EXPECT_EQ(motion.hubScale(true, 11.65), 1.0) << "a dimmed hub does not grow";
}

TEST(PickerMotionTest, PrivateModeFadesInOverASixthOfASecond)
{
    PickerMotion motion(1.0, 0);
    EXPECT_EQ(motion.privateFadeProgress(10), 1) << "nothing to fade";
    motion.startPrivateFade(10);
    for (const auto& [after, progress] : {std::pair{0.0, 0.0}, {0.08, 0.5}, {0.16, 1.0}}) {
        EXPECT_NEAR(motion.privateFadeProgress(10 + after), progress, 1e-9) << after;
        EXPECT_EQ(motion.isAnimating(kPetals, 10 + after), progress < 1) << after;
    }
}
