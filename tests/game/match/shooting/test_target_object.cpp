/*
 * Tests the target object directly, without firing: its distance ranges and score zones, the
 * texture and sprite it shows, and the mask lookup that turns a position on the face into a
 * colour. The tests start from the target that the fixture's SetUp has already filled with four
 * zones, a face and a mask.
 */
#include "RangeFixture.h"

namespace
{
using Targets = RangeFixture;
}

TEST_F(Targets, RangesAndZonesAreSetByIndexWithinTheirCounts)
{
    target->SetNumRanges(2);
    target->SetRange(0, 0, 5, "bad");
    target->SetRange(1, 5, 10, "good");
    target->SetRange(2, 10, 20, "ignored");
    // Both ends of a range count, so 5 lies in 0 to 5 and in 5 to 10.
    EXPECT_EQ(target->GetRangeIndex(5), 0) << "the first range holding it";
    EXPECT_EQ(target->GetRangeIndex(7.5f), 1);
    EXPECT_EQ(target->GetRangeIndex(10.5f), -1);
    // A float is taken as a distance and an int as a range index. The 2 below is therefore an
    // index past the end; as a distance it would give "bad".
    EXPECT_EQ(target->GetRangeKey(7.5f), "good");
    EXPECT_EQ(target->GetRangeKey(2), "");
    EXPECT_EQ(target->GetRangeKey(-1), "");
    target->SetNumRanges(0); // keeps the arrays
    EXPECT_EQ(target->GetRangeIndex(7.5f), -1) << "but none counts";
    target->SetNumRanges(2);
    EXPECT_EQ(target->GetRangeKey(1), "") << "a new count starts empty";

    EXPECT_EQ(target->maxScore(), 10);
    // Index 7 is beyond the four zones and is ignored; otherwise the maximum would become 50.
    target->SetZone(7, {1, 1, 1, 1}, 50);
    EXPECT_EQ(target->maxScore(), 10);
    target->SetNumZones(-1);
    EXPECT_EQ(target->colors().size(), 4u);
    EXPECT_EQ(target->referenceSize(), kMaskSize);
}

TEST_F(Targets, TextureGoesOnTheOwnMaterialAndGivesACentredSprite)
{
    ASSERT_TRUE(target->material());
    EXPECT_NE(target->material(), &targetMaterial) << "its own instance";
    EXPECT_EQ(target->material()->mainTexture().texture, face.get());
    // The shared material stays untouched, so other renderers using it would not show this face.
    EXPECT_TRUE(targetMaterial.mainTexture().empty());
    ASSERT_TRUE(target->assignedSprite());
    EXPECT_EQ(target->assignedSprite()->rect(), (Rect{0, 0, kMaskSize, kMaskSize}));
    EXPECT_EQ(target->assignedSprite()->normalizedPivot(), Vector2(0.5f, 0.5f));
    const auto sprite = target->assignedSprite();
    target->SetTexture(nullptr);
    EXPECT_EQ(target->assignedSprite(), sprite) << "a missing texture keeps the sprite";

    SceneObject* holes = target->holesRoot();
    ASSERT_TRUE(holes);
    EXPECT_EQ(holes->name(), "Holes");
    EXPECT_EQ(holes->transform().localPosition, Vector3(0, 0, ksTargetObject::s_HoleOffset));
}

TEST_F(Targets, MaskLookupTruncatesToPixelsWithRowsFromTheBottom)
{
    mask->SetPixel(0, 0, Rgb(1, 2, 3));
    mask->SetPixel(63, 63, Rgb(4, 5, 6));
    Vector2 px;
    EXPECT_EQ(target->GetMaskColor(0.0f, 0.0f, px), Rgb(1, 2, 3));
    EXPECT_EQ(px, Vector2(0, 0));
    EXPECT_EQ(target->GetMaskColor(1.0f, 1.0f, px), Rgb(4, 5, 6)) << "u = 1 is the last column";
    // The position is reported unclamped, as 1 * 64 = 64, while the colour is read from pixel 63.
    EXPECT_EQ(px, Vector2(64, 64));
    EXPECT_EQ(target->GetMaskColor(0.999f, 0.0f, px), mask->GetPixel(63, 0));
    EXPECT_FLOAT_EQ(px.x, 63.936f);

    target->SetMask(nullptr);
    EXPECT_EQ(target->GetMaskColor(0.5f, 0.5f, px).a, 0.0f) << "no mask: nothing painted";
    EXPECT_EQ(px, Vector2(0, 0));
    EXPECT_EQ(target->referenceSize(), 0);
}
