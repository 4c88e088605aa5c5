#pragma once
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/resources/ksGameData.h"
#include "game/presentation/assets/AssetPackDescriptor.h"
#include "game/presentation/assets/AssetPackManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// An engine with the back-end layer's catalogue, the shipped icons, currencies and texts; the
// test parses the title-data documents it needs.
class StoreTitleData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ksPlayFabManager::InitializeMain();
        ASSERT_TRUE(ksPlayFabManager::titleDataMain());
        // Pictures of the names the tests' catalogue uses, each a texture of its own.
        m_Icons.emplace("icone");
        for (const char* name : {"ic_crate01", "ic_crate01_o", "ic_coins_s", "icon_coins", "icon_bucks"})
        {
            auto texture = std::make_shared<Texture>(4, 4);
            texture->name = name;
            m_Icons->AddEntry(name, AssetRef(texture));
        }
        AssetPackManager::InitializeMain();
        AssetPackManager::AddAssetPackMain(&*m_Icons);
        ksGameData::InitializeMain();
        TextManager::InitializeMain();
        TextManager::LoadCSVFileMain("Data/Text/LocalizedStrings");
        TextManager::SetMainLanguageMain("en");
    }

    // Each document by its title-data key, as JSON the parser reads from text.
    static void Parse(const nlohmann::json& i_Documents)
    {
        std::vector<PlayFabEntry> entries;
        for (const auto& [key, document] : i_Documents.items())
            entries.emplace_back(key, document.dump());
        ASSERT_TRUE(ksPlayFabManager::titleDataMain()->ParseTitleData(entries)) << ksPlayFabManager::titleDataMain()->lastParseError();
    }

    // An inactive panel object: the test fills the panel's fields, then shows it.
    static std::shared_ptr<Texture> Icon(const std::string& i_Name) { return AssetPackManager::GetAssetMain<Texture>("icone", i_Name); }

    template <typename T>
    static T* NewPanel(const std::string& i_Name)
    {
        SceneObject* object = SceneObject::Create(i_Name);
        object->SetActive(false);
        object->AddComponent<UIPanel>();
        return object->AddComponent<T>();
    }
    template <typename T>
    static T* Part(const std::string& i_Name, SceneObject* i_Parent)
    {
        return SceneObject::Create(i_Name, i_Parent)->AddComponent<T>();
    }

    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    std::optional<AssetPackDescriptor> m_Icons;
};
