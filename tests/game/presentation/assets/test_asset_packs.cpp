/*
 * Checks how asset packs are registered and searched. The fixture registers two packs built in
 * memory, and the tests look assets up by pack name and asset name, either directly in the manager
 * or through the helper that also accepts a list of packs. The last test loads descriptors from
 * the shipped resources and reads a real sound and a real texture out of them.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/core/Log.h"
#include "game/presentation/assets/AssetPackDescriptor.h"
#include "game/presentation/assets/AssetPackManager.h"
#include "game/presentation/assets/ksAssetUtils.h"

#include <gtest/gtest.h>

using Kestrune::ksAssetUtils;

namespace
{
struct Picture
{
    int id = 0;
};

class AssetPacks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both descriptors are destroyed when SetUp returns, so registration has to take over what
        // later lookups need instead of relying on these addresses.
        AssetPackDescriptor icons("icone");
        icons.AddEntry("coin", std::make_shared<Picture>(Picture{1}));
        icons.AddMissingEntry();
        icons.AddEntry("coin", std::make_shared<Picture>(Picture{2}));
        icons.AddEntry("label", std::make_shared<TextAsset>(TextAsset{"text"}));
        AssetPackDescriptor weapons("ironweapons");
        weapons.AddEntry("rifle", std::make_shared<Picture>(Picture{3}));
        AssetPackManager::InitializeMain();
        AssetPackManager::AddAssetPackMain(&icons);
        AssetPackManager::AddAssetPackMain(&weapons);
        AssetPackManager::AddAssetPackMain(nullptr);
    }
    // Declared before the engine, whose config takes its address: members are built in this order
    // and destroyed in reverse.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(AssetPacks, RegistrationKeepsFirstPackAndFirstAsset)
{
    LogCapture log;
    AssetPackDescriptor again("icone");
    again.AddEntry("coin", std::make_shared<Picture>(Picture{9}));
    AssetPackManager::AddAssetPackMain(&again);
    EXPECT_TRUE(log.Contains("[AssetPackManager] Pack named icone already added."));
    // Id 1 rules out two other outcomes: 9 would mean the second pack replaced the first, 2 that
    // the later duplicate inside the fixture's pack won.
    EXPECT_EQ(AssetPackManager::GetAssetMain<Picture>("icone", "coin")->id, 1);
    // The pack holds one entry, so 0 is its only index; -1 and 1 probe just outside both ends.
    EXPECT_EQ(again.GetEntry(-1), nullptr);
    EXPECT_EQ(again.GetEntry(1), nullptr);

    LogCapture duplicate;
    AssetPackDescriptor twice("twice");
    twice.AddEntry("a", std::make_shared<Picture>(Picture{1}));
    twice.AddEntry("a", std::make_shared<Picture>(Picture{2}));
    AssetPackManager::AddAssetPackMain(&twice);
    EXPECT_TRUE(duplicate.Contains("[AssetPack] Pack contains another asset named a"));
}

TEST_F(AssetPacks, LookupRules)
{
    EXPECT_EQ(AssetPackManager::GetAssetMain<Picture>("icone", "Coin"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(AssetPackManager::GetAssetMain<Picture>("nopack", "coin"), nullptr);
    // The name exists but holds a TextAsset. A wrong type throws, while an unknown name only gives
    // null.
    EXPECT_THROW(AssetPackManager::GetAssetMain<Picture>("icone", "label"), std::logic_error);

    struct Case
    {
        std::vector<std::string> packs;
        std::string asset;
        int expected; // 0: nothing
    };
    const std::vector<Case> cases = {
        {{"nopack", "ironweapons"}, "rifle", 3},
        {{"icone", "ironweapons"}, "rifle", 0}, // the first existing pack decides
        {{"ironweapons", "icone"}, "coin", 0},
        {{}, "coin", 0},
    };
    for (const Case& c : cases)
    {
        auto found = ksAssetUtils::GetAsset<Picture>(c.packs, c.asset);
        EXPECT_EQ(found ? found->id : 0, c.expected) << c.asset;
    }
    EXPECT_EQ(ksAssetUtils::GetAsset<Picture>("icone", "coin")->id, 1);
    EXPECT_FALSE(AssetBundleProvider::isReadyMain()) << "without a manifest the bundles are never asked";
}

TEST_F(AssetPacks, ShippedSoundPackLoads)
{
    auto descriptor = AssetPackDescriptor::LoadFromResources("AssetPacks/targets_audio");
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(descriptor->packName(), "targets_audio");
    AssetPackManager::AddAssetPackMain(&*descriptor);
    auto miss = ksAssetUtils::GetAsset<AudioClip>("targets_audio", "miss");
    ASSERT_TRUE(miss);
    EXPECT_GT(miss->length(), 0.1f);
    EXPECT_FALSE(AssetPackDescriptor::LoadFromResources("AssetPacks/nothing"));

    auto icons = AssetPackDescriptor::LoadFromResources("AssetPacks/icone");
    ASSERT_TRUE(icons);
    for (int i = 0; i < icons->numEntries(); ++i)
        EXPECT_NE(icons->GetEntry(i), nullptr) << i;
    AssetPackManager::AddAssetPackMain(&*icons); // "icone" is taken by the fixture's pack: refused
    // The manager still answers for this name with the fixture's pack, so the shipped coin is
    // reached through a pack built straight from the descriptor.
    AssetPack shipped(*icons);
    auto coin = shipped.GetAsset<Texture>("icon_coins");
    ASSERT_TRUE(coin);
    // A round coin: solid in its middle, clear in its corner.
    EXPECT_EQ(coin->width(), coin->height());
    EXPECT_EQ(coin->GetPixel(coin->width() / 2, coin->height() / 2).a, 1.0f);
    EXPECT_EQ(coin->GetPixel(0, 0).a, 0.0f);
}
