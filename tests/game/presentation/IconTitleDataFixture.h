/*
 * Gives tests of icons and titles a small world to look things up in: an empty-handed catalogue
 * that each test fills through the Add helpers, the "icone" asset pack and the English texts. The
 * managers are set up in SetUp, so the helpers work only from the test body on.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "game/backend/ksPlayFabManager.h"
#include "game/core/TextManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/presentation/AssetPackDescriptor.h"
#include "game/presentation/AssetPackManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The back-end layer's catalogue filled by hand, the shipped icon pack and the text table.
class IconTitleDataFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ksPlayFabManager::InitializeMain();
        // The helpers dereference this pointer without a check of their own.
        ASSERT_TRUE(ksPlayFabManager::titleDataMain());
        auto icons = AssetPackDescriptor::LoadFromResources("AssetPacks/icone");
        ASSERT_TRUE(icons);
        AssetPackManager::InitializeMain();
        AssetPackManager::AddAssetPackMain(&*icons);
        TextManager::InitializeMain();
        TextManager::LoadCSVFileMain("Data/Text/LocalizedStrings");
        TextManager::SetMainLanguageMain("en");
    }

    static ksPlayFabTitleData& TitleData() { return *ksPlayFabManager::titleDataMain(); }
    static void AddScenery(const std::string& i_Id, const std::string& i_Icon)
    {
        auto scenery = std::make_unique<ksTDScenery>(i_Id);
        scenery->SetSceneryIconName(i_Icon);
        // The catalogue takes ownership, so the entry must be complete before it is moved in.
        TitleData().sceneries().AddScenery(std::move(scenery));
    }
    static void AddAchievement(const std::string& i_Id, const std::string& i_Icon, const std::string& i_Unlocked)
    {
        auto achievement = std::make_unique<ksTDAchievement>(i_Id);
        achievement->SetIconName(i_Icon);
        achievement->SetUnlockedDescription(i_Unlocked);
        TitleData().achievements().AddAchievement(std::move(achievement));
    }
    static std::shared_ptr<Texture> Icon(const std::string& i_Name) { return AssetPackManager::GetAssetMain<Texture>("icone", i_Name); }

    ManualClock clock;
    // Declared after clock because it is given the clock's address; members are built in this
    // order and destroyed in reverse.
    Engine engine{Engine::Config{&clock}};
};
