/*
 * Checks that the asset packs agree with the built-in title data, so that a target or weapon named
 * in the data finds its pictures and sounds. SetUp loads the title data, and each test walks one
 * of its lists and looks the named assets up in packs opened by Pack. For targets, the mask is
 * also scored with the same ksShot functions the game's shots are tested with, pixel by pixel from
 * the middle outwards.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/gamedata/catalogue/weapons/ksTDSight.h"
#include "game/gamedata/catalogue/weapons/ksTDWeapon.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/match/shooting/ksShot.h"
#include "game/presentation/assets/AssetPack.h"
#include "game/presentation/assets/AssetPackDescriptor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace
{
// The packs the game ships, checked against the built-in title data they were made for.
class RangeContent : public ::testing::Test
{
protected:
    // The process id and test name keep test processes running side by side from sharing a folder.
    std::filesystem::path m_Dir = std::filesystem::temp_directory_path() /
                                  ("ks_content_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    const ksPlayFabTitleData* title = nullptr;

    void SetUp() override
    {
        // The store is pointed at this test's own file before the settings and the manager are
        // initialised, so what they keep in it stays out of other runs.
        KeyValueStore::UseSharedFile((m_Dir / "prefs.json").string());
        GameSettings::InitializeMain();
        ksPlayFabManager::InitializeMain();
        // A fatal failure here makes gtest skip the test body, so title is not dereferenced while
        // null.
        ASSERT_TRUE(ksPlayFabManager::titleDataMain()->LoadDataFromFile(ksPlayFabTitleData::s_TitleDataResourcePath));
        title = ksPlayFabManager::titleDataMain();
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    static AssetPack Pack(const std::string& i_Name)
    {
        // ASSERT macros need a function returning void, so a missing descriptor is recorded with
        // EXPECT and the caller still gets a pack, built from the bare name.
        auto descriptor = AssetPackDescriptor::LoadFromResources("AssetPacks/" + i_Name);
        EXPECT_TRUE(descriptor) << i_Name;
        return descriptor ? AssetPack(*descriptor) : AssetPack(AssetPackDescriptor(i_Name));
    }
};
}

TEST_F(RangeContent, EveryTargetHasAFaceAndAMaskThatScoresItsZonesFromTheMiddleOut)
{
    const AssetPack pack = Pack("targets_1");
    const AssetPack sounds = Pack("targets_audio");
    // Without this an empty list would skip the loop and pass.
    ASSERT_GT(title->targets().targetCount(), 0);
    for (int i = 0; i < title->targets().targetCount(); ++i)
    {
        const ksTDTarget* target = title->targets().GetTarget(i);
        SCOPED_TRACE(target->id());
        auto face = pack.GetAsset<Texture>(target->pictureName() + "_dif");
        auto mask = pack.GetAsset<Texture>(target->pictureName() + "_mask");
        ASSERT_TRUE(face && mask);
        EXPECT_EQ(face->width(), mask->width());
        EXPECT_TRUE(sounds.GetAsset<AudioClip>(target->hitAudioSfxName()));

        std::vector<Color> colours;
        std::vector<int> points;
        int best = 0;
        // Colours and points share the zone index, as the scoring functions expect. The best is
        // searched for, so the data need not list it first.
        for (int z = 0; z < target->zoneCount(); ++z)
        {
            colours.push_back(target->GetZone(z)->color());
            points.push_back(target->GetZone(z)->points());
            best = std::max(best, points.back());
        }
        // From the middle to the right edge along the middle row: the best zone first, every
        // zone once in falling order, then the black rim and the transparent corner.
        const int y = mask->height() / 2;
        // Higher than a real score, so the first pixel passes the falling-order check.
        float last = 1e9f;
        std::vector<int> seen;
        bool rim = false;
        for (int x = mask->width() / 2; x < mask->width(); ++x)
        {
            const Color c = mask->GetPixel(x, y);
            if (c.a == 0.0f)
            {
                EXPECT_TRUE(rim) << "a rim before the edge";
                break;
            }
            // Decimals are included, so the score may not rise even within one zone. Black scores
            // 0, which keeps the rim in order too.
            const float score = ksShot::ComputePixelScore(c, colours, points, target->decimalPoints());
            EXPECT_LE(score, last) << x;
            last = score;
            if (c.r == 0 && c.g == 0 && c.b == 0)
            {
                rim = true;
                continue;
            }
            EXPECT_FALSE(rim) << "zones inside the rim only";
            // Painted exactly in a zone's colour: the exact pass finds it.
            const int zonePoints = static_cast<int>(ksShot::ComputeScore({c.r, c.g, 0, 1}, colours, points));
            // Only a change of points is recorded: 10, 10, 9, 9, 8 becomes 10, 9, 8. A zone met
            // twice would be listed twice and break the count below, and neighbouring zones with
            // equal points would merge into one entry.
            if (seen.empty() || seen.back() != zonePoints)
                seen.push_back(zonePoints);
            if (target->decimalPoints() > 0)
            {
                // Blue carries the decimals: 230 adds 0 and 240 adds 0.39 at two decimals, while
                // 229 would give a negative fraction.
                EXPECT_GE(c.b, 230.0f / 255.0f) << "decimals never below 0";
            }
        }
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), best);
        EXPECT_EQ(static_cast<int>(seen.size()), target->zoneCount());
        // A hit is perfect from 0.9 below the best score: with a best of 10, the middle pixel must
        // reach 9.1.
        const Color middle = mask->GetPixel(mask->width() / 2, y);
        EXPECT_GE(ksShot::ComputePixelScore(middle, colours, points, target->decimalPoints()), static_cast<float>(best) - 0.9f)
            << "the middle is a perfect hit";
    }
}

TEST_F(RangeContent, EveryWeaponFindsItsSightAndShotSoundInItsCategorysPack)
{
    ASSERT_GT(title->weapons().weaponCount(), 0);
    for (int i = 0; i < title->weapons().weaponCount(); ++i)
    {
        const ksTDWeapon* weapon = title->weapons().GetWeapon(i);
        SCOPED_TRACE(weapon->id());
        const Kestrune::GameCategory category = Kestrune::WeaponUtils::GetWeaponCategory(weapon->id());
        // A category other than Iron or Acog falls through to the tele pack.
        const std::string packName = category == Kestrune::GameCategory::Iron   ? "ironweapons"
                                     : category == Kestrune::GameCategory::Acog ? "acogweapons"
                                                                                 : "teleweapons";
        const AssetPack pack = Pack(packName);
        const ksTDSight* sight = Kestrune::WeaponUtils::GetWeaponSight(weapon->id());
        ASSERT_TRUE(sight);
        auto overlay = pack.GetAsset<Sprite>(sight->iconName());
        ASSERT_TRUE(overlay);
        // The overlay must cover the full 512 x 512 area with its pivot in the centre; at 100
        // pixels per unit that is 5.12 units a side.
        EXPECT_EQ(overlay->rect(), (Rect{0, 0, 512, 512}));
        EXPECT_EQ(overlay->normalizedPivot(), Vector2(0.5f, 0.5f));
        EXPECT_EQ(overlay->pixelsPerUnit(), 100.0f);
        // The shot sound comes from the same pack as the sight, whereas target sounds have a pack
        // of their own.
        EXPECT_TRUE(pack.GetAsset<AudioClip>(weapon->sfxName()));
    }
}
