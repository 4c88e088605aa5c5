/*
 * Verifies that the pictures and sounds the game refers to really exist. One test walks the
 * built-in title data and looks its names up in the asset packs. The other visits the scenes in
 * turn, gathers sprite names and missing clips from the live objects into two shared members, and
 * judges them after the last scene. Both begin with StartLogin and collect failures in lists
 * instead of stopping at the first, so a single run names everything that is absent.
 */
#include "game/session/login/LoginFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIButton.h"
#include "game/match/endmatch/ksEndMatchFSM.h"
#include "game/match/flow/ksMatchFSM.h"
#include "game/match/scene/ksEndMatchScene.h"
#include "game/match/scene/ksGameScene.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/presentation/assets/AssetPackManager.h"
#include "game/presentation/audio/ButtonSfx.h"
#include "game/presentation/audio/ksAudioLibrary.h"
#include "game/screens/achievements/ksUIAchievement.h"
#include "game/screens/ranking/ksUIRankingEntry.h"
#include "game/session/assetdownload/ksNewAssetDownloadFSM.h"
#include "game/session/scene/ksAssetDownloadScene.h"

#include <map>
#include <set>

namespace
{
using json = nlohmann::ordered_json;

// The built-in title data's document under a key (stored as JSON text).
json TitleData(const std::string& i_Key)
{
    // A missing document or key gives a null value, which Field then reads as an empty list.
    const std::optional<json> document = Resources::LoadJson("PlayFab/TitleData/TitleData-Live");
    if (!document)
        return {};
    // The tables may sit under a "Data" member or directly at the top level; both layouts are
    // accepted.
    const json& data = document->contains("Data") ? (*document)["Data"] : *document;
    // Reading an absent key through a const JSON object is undefined, so this check has to come
    // before the lookup.
    if (!data.contains(i_Key))
        return {};
    // Parsing with exceptions turned off turns malformed text into a discarded value. That is no
    // array, so callers see no records.
    return data[i_Key].is_string() ? json::parse(data[i_Key].get<std::string>(), nullptr, false) : data[i_Key];
}

// Every text of a field over a list of records, empty ones left out.
std::set<std::string> Field(const std::string& i_Key, const std::string& i_Field)
{
    // A set, so a name shared by several records is looked up once.
    std::set<std::string> values;
    const json records = TitleData(i_Key);
    // The conditional makes a temporary copy or an empty array, and the range-for keeps it alive
    // for the whole loop. Records that are not objects, or whose field is not a text, are skipped.
    for (const json& record : records.is_array() ? records : json::array())
        if (record.is_object() && record.contains(i_Field) && record[i_Field].is_string() && !record[i_Field].get<std::string>().empty())
            values.insert(record[i_Field].get<std::string>());
    return values;
}

std::string WeaponPack(const std::string& i_Category)
{
    // An unknown category gives an empty name, which the weapon loop reports as a missing sight
    // category.
    return i_Category == "iron" ? "ironweapons" : i_Category == "acog" ? "acogweapons" : i_Category == "tele" ? "teleweapons" : "";
}

// The game as it starts, through its bootstrap (which registers the packs it ships) into the
// login scene, then each of its other scenes loaded in turn.
class Content : public LoginFixture
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, and the scenes are registered before a test asks for them by
        // name through LoadScene.
        LoginFixture::SetUp();
        ksAssetDownloadScene::Register(engine);
        ksGameScene::Register(engine);
        ksMainMenuScene::Register(engine);
        ksEndMatchScene::Register(engine);
        // The library is reached through static calls and so outlives a test; it is cleared ahead
        // of the missing() check that ends the scene test.
        ksAudioLibrary::Clear();
    }

    // Every sprite name the live objects show or may switch to, with where it was found.
    void CollectSpriteNames(const std::string& i_Scene)
    {
        // Empty names are left out, since a sprite without a name asks for no picture. The scene
        // in the note is the one being visited: unlike the button loop in CollectSounds, these
        // searches do not filter by scene.
        auto note = [&](const std::string& i_Name, const SceneObject* i_Object) {
            if (!i_Name.empty())
                m_SpriteNames.emplace(i_Name, i_Scene + ": " + (i_Object ? i_Object->name() : std::string()));
        };
        for (UISprite* sprite : engine.FindObjectsOfType<UISprite>(true))
            note(sprite->spriteName, sprite->gameObject());
        // Pictures that widgets choose at run time from the names they hold.
        for (ksUIRankingEntry* row : engine.FindObjectsOfType<ksUIRankingEntry>(true))
            for (const std::string* name : {&row->m_DefaultBack, &row->m_LocalPlayerBack, &row->m_GoldMedal, &row->m_SilverMedal,
                                            &row->m_BronzeMedal})
                note(*name, row->gameObject());
        for (ksUIAchievement* card : engine.FindObjectsOfType<ksUIAchievement>(true))
            for (const std::string* name : {&card->m_LockedBackground, &card->m_UnlockedBackground})
                note(*name, card->gameObject());
    }

    // The sounds the active scene's flow and buttons hold: each must have its clip.
    void CollectSounds(const std::string& i_Scene)
    {
        // Takes the clip pointer itself, so a sound that was never assigned is recorded as silent
        // under the scene and its purpose.
        auto need = [&](const std::shared_ptr<AudioClip>& i_Clip, const std::string& i_What) {
            if (!i_Clip)
                m_Silent.insert(i_Scene + ": " + i_What);
        };
        // A missing playlist counts the same as one without a first track; tracks after the first
        // are not looked at.
        auto playlist = [&](const std::shared_ptr<MusicPlaylist>& i_Playlist) { need(i_Playlist ? i_Playlist->GetTrack(0) : nullptr, "music"); };
        // The flows are looked up one by one and skipped when absent, so the same function serves
        // each scene.
        if (const ksNewLoginFSM* login = Live<ksNewLoginFSM>())
            playlist(login->m_Playlist);
        if (const ksNewAssetDownloadFSM* download = Live<ksNewAssetDownloadFSM>())
            playlist(download->m_Playlist);
        if (const ksMainMenuFSM* menu = Live<ksMainMenuFSM>())
        {
            playlist(menu->m_Playlist);
            need(menu->m_JinglePositive.m_AudioClip, "tournament reward jingle");
            need(menu->m_JingleNegative.m_AudioClip, "tournament jingle without reward");
        }
        // Naming std::pair on the first entry fixes the type of the list, and the bare braces
        // after it convert to that. The pairs hold pointers, so the sounds are not copied.
        if (const ksMatchFSM* match = Live<ksMatchFSM>())
            for (const auto& [sound, what] : {std::pair{&match->m_TargetEffect_Miss, "miss"}, {&match->m_TargetEffect_Timeout, "timeout"},
                                               {&match->m_TargetEffect_Bad, "bad"}, {&match->m_TargetEffect_Good, "good"},
                                               {&match->m_TargetEffect_Great, "great"}, {&match->m_TargetEffect_Magic, "magic"}})
                need(sound->m_AudioClip, std::string("outcome ") + what);
        if (const ksEndMatchFSM* end = Live<ksEndMatchFSM>())
        {
            playlist(end->m_Playlist);
            for (const auto& [sound, what] : {std::pair{&end->m_JingleWinSfx, "win"}, {&end->m_JingleDrawSfx, "draw"},
                                               {&end->m_JingleLoseSfx, "lose"}, {&end->m_LevelUpSfx, "level up"},
                                               {&end->m_XpGainedSfx, "experience"}})
                need(sound->m_AudioClip, std::string("jingle ") + what);
        }
        // Buttons outside the active scene are passed over, so a click is noted under the scene
        // that owns it.
        for (UIButton* button : engine.FindObjectsOfType<UIButton>(true))
            if (button->gameObject()->scene() == engine.activeScene())
            {
                // A button without the component and one whose component has no clip are reported
                // alike.
                const ButtonSfx* click = button->gameObject()->GetComponent<ButtonSfx>();
                need(click ? click->m_Clip : nullptr, "click of " + button->gameObject()->name());
            }
    }

    template <typename T>
    T* Live() const
    {
        // Objects waiting to be destroyed, or belonging to another scene, may still be found after
        // a scene change. Without both checks the flow of the previous scene could be examined in
        // place of the new one.
        for (T* candidate : engine.FindObjectsOfType<T>(true))
            if (!candidate->IsPendingDestroy() && candidate->gameObject()->scene() == engine.activeScene())
                return candidate;
        return nullptr;
    }

    // Keyed by sprite name with the place as value. A multimap keeps each place, so one missing
    // picture used in two scenes is reported for both.
    std::multimap<std::string, std::string> m_SpriteNames;
    std::set<std::string> m_Silent;
};

TEST_F(Content, EveryPictureAndSoundTheTitleDataNamesIsShipped)
{
    // The bootstrap behind this call registers the packs, so the lookups below depend on it having
    // succeeded.
    ASSERT_TRUE(StartLogin("content-title-data"));
    std::vector<std::string> missing;
    auto expect = [&](bool i_Found, const std::string& i_What) {
        if (!i_Found)
            missing.push_back(i_What);
    };
    auto texture = [](const std::string& i_Pack, const std::string& i_Name) {
        return AssetPackManager::GetAssetMain<Texture>(i_Pack, i_Name) != nullptr;
    };
    for (const std::string& name : Field("Weapons", "menuicon"))
        expect(texture("icone", name), "weapon picture " + name);
    // Each crate needs two pictures: an icon called "box" requires both "box" and "box_o".
    for (const std::string& name : Field("Crate", "icon"))
        for (const char* suffix : {"", "_o"})
            expect(texture("icone", name + suffix), "crate picture " + name + suffix);
    for (const std::string& name : Field("CreditShop2", "icon"))
        expect(texture("icone", name), "coin store picture " + name);
    for (const std::string& name : Field("DailyBonus", "menuicon"))
        expect(texture("icone", name), "daily bonus picture " + name);
    for (const std::string& name : Field("Scenario", "scenarioicon"))
        expect(texture("icone", name), "range picture " + name);
    // The plain icon and its locked variant are both required, with the suffix taken from the
    // class that shows the card.
    for (const std::string& name : Field("Achievements", "icon"))
        for (const std::string& suffix : {std::string(), ksUIAchievement::s_LockedIconSuffix})
            expect(texture("icone", name + suffix), "achievement picture " + name + suffix);
    // The prefab name alone is not looked up; just its two suffixed textures are.
    for (const std::string& name : Field("Target", "prefab"))
        for (const char* suffix : {"_dif", "_mask"})
            expect(texture("targets_1", name + suffix), "target picture " + name + suffix);
    for (const std::set<std::string>& names : {Field("Target", "hitsfx"), Field("ShootText", "audiofx")})
        for (const std::string& name : names)
            expect(AssetPackManager::GetAssetMain<AudioClip>("targets_audio", name) != nullptr, "target sound " + name);

    // A weapon's sight and shot sound come from the pack of its sight category.
    const json weapons = TitleData("Weapons");
    // Filled by the weapon loop and read by the sight loop, so the weapons must be handled first.
    // If weapons share a sight, the last one decides its pack.
    std::map<std::string, std::string> sightPack;
    for (const json& weapon : weapons.is_array() ? weapons : json::array())
    {
        // A record lacking a member falls back to an empty text, but value() throws on a record
        // that is not an object.
        const std::string pack = WeaponPack(weapon.value("category", ""));
        expect(!pack.empty(), "sight category of " + weapon.value("id", ""));
        expect(AssetPackManager::GetAssetMain<AudioClip>(pack, weapon.value("sfx", "")) != nullptr, "shot sound of " + weapon.value("id", ""));
        sightPack[weapon.value("sightid", "")] = pack;
    }
    const json sights = TitleData("Sight");
    // A sight that no weapon refers to gets an empty pack name from the map's operator[].
    for (const json& sight : sights.is_array() ? sights : json::array())
        expect(AssetPackManager::GetAssetMain<Sprite>(sightPack[sight.value("id", "")], sight.value("icon", "")) != nullptr,
               "sight picture " + sight.value("icon", ""));
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(Content, EverySceneShowsRealPicturesAndItsSoundsHaveFiles)
{
    ASSERT_TRUE(StartLogin("content-scenes"));
    CollectSpriteNames("Login");
    CollectSounds("Login");
    // The login scene is already running after StartLogin, so it is collected above and not loaded
    // here.
    for (const char* scene : {"MainMenu", "Game", "EndMatch", "AssetDownload"})
    {
        ASSERT_TRUE(engine.LoadScene(scene));
        // Two frames run before collecting, so the names are read from a scene that has started
        // updating, not from one just loaded.
        engine.Step(kFrame);
        engine.Step(kFrame);
        CollectSpriteNames(scene);
        CollectSounds(scene);
    }

    std::set<std::string> placeholders;
    // Checked after the last scene, against the atlas, so the message lists name and place for the
    // whole tour.
    for (const auto& [name, where] : m_SpriteNames)
        if (!UIAtlas::HasPicture(name))
            placeholders.insert(name + " (" + where + ")");
    EXPECT_TRUE(placeholders.empty()) << "drawn as placeholders: " << ::testing::PrintToString(placeholders);
    EXPECT_TRUE(m_Silent.empty()) << "silent: " << ::testing::PrintToString(m_Silent);
    EXPECT_TRUE(ksAudioLibrary::missing().empty()) << "sounds named without a file: "
                                                  << ::testing::PrintToString(ksAudioLibrary::missing());
}
}
