/*
 * Fills the game's configuration records from named entries, either downloaded or taken from a
 * built-in JSON file. Both sources end in ParseTitleData, which passes the entries one by one to
 * ParseEntry; that picks the reader by key name. Two kinds of entry leave this pattern:
 * localisation texts go to the TextManager, and the entries holding a scenery's targets are looked
 * up by name once the sceneries have been read. The first entry that throws stops the run, and its
 * message stays in m_LastParseError for the caller.
 */
#include "game/gamedata/ksPlayFabTitleData.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/backend/data/PlayFabData.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/catalogue/ksTDParseUtils.h"

#include <map>

using Reader = ksPlayFabUtils;

namespace
{
// A key with the prefix but also the start page suffix is not treated as localisation; ParseEntry
// then tries it against the key table like any other name.
bool IsLocalizationKey(const std::string& i_Name)
{
    return i_Name.starts_with(ksPlayFabTitleData::s_LocalizationPrefix) && !i_Name.ends_with(ksPlayFabTitleData::s_LocalizationStartPageSuffix);
}

// Texts written for the back end's editor keep apostrophes and full stops as entities.
std::string UnescapeText(std::string i_Text)
{
    const auto replaceAll = [&i_Text](std::string_view i_From, std::string_view i_To) {
        // The search resumes behind the inserted text, so a replacement is never scanned again and
        // the loop must end. "Don&apos;t stop&dot;" becomes "Don't stop."
        for (size_t at = i_Text.find(i_From); at != std::string::npos; at = i_Text.find(i_From, at + i_To.size()))
            i_Text.replace(at, i_From.size(), i_To);
    };
    replaceAll("&apos;", "'");
    replaceAll("&dot;", ".");
    return i_Text;
}
}

ksPlayFabTitleData::ksPlayFabTitleData() = default;

// Destroying m_Alive expires the weak copies held by downloads in flight, whose success answers
// then return without touching this object.
ksPlayFabTitleData::~ksPlayFabTitleData() { *m_Alive = false; }

// The table is built on the first call and shared by every instance. Its readers therefore capture
// nothing and get the object to fill as an argument.
const std::vector<ksPlayFabTitleData::KeyParser>& ksPlayFabTitleData::KeyParsers()
{
    using Text = const std::optional<std::string>&;
    // Tested in this order; the first equal name wins.
    static const std::vector<KeyParser> s_Parsers = {
        {"Achievements", [](ksPlayFabTitleData& self, Text i_Text) { self.ParseAchievements(i_Text); }},
        {"Weapons", [](ksPlayFabTitleData& self, Text i_Text) { self.m_Weapons.Parse(i_Text); }},
        // One array holds both kinds of table: drop tables first, then speed tables.
        {"WeaponTrajectory",
         [](ksPlayFabTitleData& self, Text i_Text) {
             // Both readers get the same text. If the first one throws, the second does not run
             // and the speed tables keep what they held.
             self.m_Trajectories.Parse(i_Text);
             self.m_Speeds.Parse(i_Text);
         }},
        {"ClientVersion", [](ksPlayFabTitleData& self, Text i_Text) { self.m_ClientVersion.Parse(i_Text); }},
        {"Rarity", [](ksPlayFabTitleData& self, Text i_Text) { self.m_Rarities.Parse(i_Text); }},
        {"Sight", [](ksPlayFabTitleData& self, Text i_Text) { self.m_Sights.Parse(i_Text); }},
        {"WeaponPrecision", [](ksPlayFabTitleData& self, Text i_Text) { self.m_Precisions.Parse(i_Text); }},
        {"WeaponZoom", [](ksPlayFabTitleData& self, Text i_Text) { self.m_ZoomCollection.Parse(i_Text); }},
        {"WeaponReliability", [](ksPlayFabTitleData& self, Text i_Text) { self.m_Reliabilities.Parse(i_Text); }},
        {"WeaponRange", [](ksPlayFabTitleData& self, Text i_Text) { self.m_Ranges.Parse(i_Text); }},
        {"Ads", [](ksPlayFabTitleData& self, Text i_Text) { self.m_Ads.Parse(i_Text); }},
        {"Crate", [](ksPlayFabTitleData& self, Text i_Text) { self.m_Crates.Parse(i_Text); }},
        {"ApplicationCDN", [](ksPlayFabTitleData& self, Text i_Text) { self.m_ApplicationCDN.Parse(i_Text); }},
        {"CreditShop2", [](ksPlayFabTitleData& self, Text i_Text) { self.m_CreditShop.Parse(i_Text); }},
        {"DailyBonus", [](ksPlayFabTitleData& self, Text i_Text) { self.m_DailyBonus.Parse(i_Text); }},
        {"DailyBonus_extra", [](ksPlayFabTitleData& self, Text i_Text) { self.m_DailyBonusExtra.Parse(i_Text); }},
        {"FreeCoins", [](ksPlayFabTitleData& self, Text i_Text) { self.m_FreeCoins.Parse(i_Text); }},
        {"AssetBundles_List", [](ksPlayFabTitleData& self, Text i_Text) { self.m_AssetBundles.Parse(i_Text); }},
        {"AssetBundles_Info", [](ksPlayFabTitleData& self, Text i_Text) { self.m_AssetBundlesInfo.Parse(i_Text); }},
        {"Target", [](ksPlayFabTitleData& self, Text i_Text) { self.m_Targets.Parse(i_Text); }},
        {"Scenario", [](ksPlayFabTitleData& self, Text i_Text) { self.m_Sceneries.Parse(i_Text); }},
        {"NewReplayConfig",
         [](ksPlayFabTitleData& self, Text i_Text) {
             // This reader takes a view instead of a string. The view points into i_Text, which is
             // only sure to live until the call returns.
             self.m_ReplayConfig.Parse(i_Text ? std::optional<std::string_view>(*i_Text) : std::nullopt);
         }},
        {"MaintenanceLevels", [](ksPlayFabTitleData& self, Text i_Text) { self.m_MaintenanceLevels.Parse(i_Text); }},
        {"MinMaxValue", [](ksPlayFabTitleData& self, Text i_Text) { self.m_WeaponValueIntervals.Parse(i_Text); }},
        {"PlayerLevel", [](ksPlayFabTitleData& self, Text i_Text) { self.ParsePlayerLevels(i_Text); }},
        {"ShootText", [](ksPlayFabTitleData& self, Text i_Text) { self.m_ShootTexts.Parse(i_Text); }},
        {"TournamentReward", [](ksPlayFabTitleData& self, Text i_Text) { self.ParseTournamentRewards(i_Text); }},
        {"AssetBundles_Config", [](ksPlayFabTitleData& self, Text i_Text) { self.m_AssetBundlesConfig.Parse(i_Text); }},
        {"TapjoySettings", [](ksPlayFabTitleData& self, Text i_Text) { self.m_TapjoySettings.Parse(i_Text); }},
        {"CloudScriptConfig", [](ksPlayFabTitleData& self, Text i_Text) { self.m_CloudScriptConfig.Parse(i_Text); }},
        {"PremiumTournamentsConfig", [](ksPlayFabTitleData& self, Text i_Text) { self.ParsePremiumTournamentsConfig(i_Text); }},
    };
    return s_Parsers;
}

void ksPlayFabTitleData::RefreshData(Keys i_Keys, SuccessCallback i_OnSuccess, FailureCallback i_OnFail)
{
    std::weak_ptr<bool> alive = m_Alive;
    // Held in a shared pointer because both callbacks below need it: a download can fail by
    // itself, or arrive well and then fail to parse.
    auto onFail = std::make_shared<FailureCallback>(std::move(i_OnFail));
    PlayFabData::GetTitleDataMain(
        std::move(i_Keys),
        [this, alive, onSuccess = std::move(i_OnSuccess), onFail](const std::vector<PlayFabEntry>& i_Entries) {
            if (alive.expired())
                return;
            // On a parse failure the entries before the bad one have already changed their
            // records, so the caller is told of an error while part of the new data is in place.
            if (!ParseTitleData(i_Entries))
            {
                if (*onFail)
                {
                    // The error lives on this stack frame, so a failure callback must copy what it
                    // wants to keep beyond the call.
                    BackendError error;
                    error.code = BackendError::kMalformedAnswer;
                    error.errorName = s_ParseErrorName;
                    error.message = m_LastParseError;
                    (*onFail)(&error);
                }
                return;
            }
            if (onSuccess)
                onSuccess();
        },
        [onFail](const BackendError* i_Error) {
            if (*onFail)
                (*onFail)(i_Error);
        },
        true);
}

// Reads the built-in data through the same path as a download. A missing or malformed file, or one
// whose top level is not an object, returns false before any record is touched; a failure inside
// ParseTitleData can leave the earlier entries applied.
bool ksPlayFabTitleData::LoadDataFromFile(const std::string& i_ResourcePath)
{
    const std::optional<nlohmann::ordered_json> document = Resources::LoadJson(i_ResourcePath);
    if (!document)
    {
        m_LastParseError = "built-in title data '" + i_ResourcePath + "' is missing or not valid JSON";
        Log::Error("[ksPlayFabTitleData] " + m_LastParseError);
        return false;
    }
    if (!document->is_object())
    {
        m_LastParseError = "built-in title data '" + i_ResourcePath + "' is not a JSON object";
        Log::Error("[ksPlayFabTitleData] " + m_LastParseError);
        return false;
    }
    // The ordered document keeps the file's key order for the entries. Each value goes through its
    // text to become a plain json value, which sorts the members of nested objects by name; text
    // held inside a JSON string keeps its own order.
    std::vector<PlayFabEntry> entries;
    entries.reserve(document->size());
    for (const auto& [key, value] : document->items())
        entries.emplace_back(key, nlohmann::json::parse(value.dump()));
    return ParseTitleData(entries);
}

bool ksPlayFabTitleData::ParseTitleData(const std::vector<PlayFabEntry>& i_Entries)
{
    // Cleared first, so after a successful run the message is empty and never a leftover from an
    // earlier failure.
    m_LastParseError.clear();
    for (const PlayFabEntry& entry : i_Entries)
    {
        try
        {
            ParseEntry(entry, i_Entries);
        }
        catch (const std::exception& e)
        {
            // The key name is put in front of the reader's message, as in "Weapons": followed by
            // the reason, because the exception alone need not say which entry was bad. Entries
            // after this one are not read.
            m_LastParseError = "\"" + entry.name() + "\": " + e.what();
            Log::Error("[ksPlayFabTitleData] title data " + m_LastParseError);
            return false;
        }
    }
    return true;
}

// Localisation keys are tested first, as they are recognised by prefix and not by a full name. A
// name matching neither test is ignored without an error, so new keys on the back end do not break
// the client.
void ksPlayFabTitleData::ParseEntry(const PlayFabEntry& i_Entry, const std::vector<PlayFabEntry>& i_Entries)
{
    const std::string& name = i_Entry.name();
    if (IsLocalizationKey(name))
    {
        ParseLocalizations(ksTDParseUtils::ValueText(i_Entry.value(), name));
        return;
    }
    for (const KeyParser& parser : KeyParsers())
    {
        if (name != parser.key)
            continue;
        parser.parse(*this, ksTDParseUtils::ValueText(i_Entry.value(), name));
        // The sceneries only name their target sets, which are separate entries of the same list.
        // Passing the whole list lets a set be found whether it stands before or after "Scenario".
        // A refresh of chosen keys must therefore ask for the sets together with "Scenario", or
        // the sceneries get no targets from it.
        if (name == "Scenario")
            AttachSceneryTargets(i_Entries);
        return;
    }
}

void ksPlayFabTitleData::AttachSceneryTargets(const std::vector<PlayFabEntry>& i_Entries)
{
    for (int i = 0; i < m_Sceneries.sceneriesCount(); ++i)
    {
        ksTDScenery* scenery = m_Sceneries.GetScenery(i);
        if (scenery->targetSet().empty())
            continue;
        // The first entry with the name is used and later duplicates are passed over. Sceneries
        // naming the same set each get placements of their own, and a set that is not in the list
        // leaves its scenery as it was.
        for (const PlayFabEntry& entry : i_Entries)
        {
            if (entry.name() != scenery->targetSet())
                continue;
            ParseSceneryTargets(scenery, ksTDParseUtils::ValueText(entry.value(), entry.name()));
            break;
        }
    }
}

// Placements are added without emptying the scenery first, so it should be called on a freshly
// read one. Absent text or a null scenery adds nothing.
void ksPlayFabTitleData::ParseSceneryTargets(ksTDScenery* i_Scenery, const std::optional<std::string>& i_Text)
{
    if (i_Scenery == nullptr)
        return;
    const std::optional<nlohmann::json> document = ksTDParseUtils::ParseObject(i_Text);
    if (!document)
        return;
    ksTDParseUtils::ForEachObject(PlayFabUtils::ReadJsonArray(&*document, "targets"), [i_Scenery](const nlohmann::json& i_Element) {
        // Owned by the unique pointer until it is handed over, so a coordinate reader that throws
        // neither leaks the placement nor adds it half filled.
        auto placement = std::make_unique<ksTDSceneryTarget>();
        placement->SetTargetId(Reader::ReadString(i_Element, "targetid"));
        placement->SetPosition({Reader::ReadFloat(i_Element, "x"), Reader::ReadFloat(i_Element, "y"), Reader::ReadFloat(i_Element, "z")});
        placement->SetScale({Reader::ReadFloat(i_Element, "scalex"), Reader::ReadFloat(i_Element, "scaley"), Reader::ReadFloat(i_Element, "scalez")});
        i_Scenery->AddSceneryTarget(std::move(placement));
    });
}

// Builds one dictionary per language from an array of rows, each holding a tag and its text in
// several languages. The rows {"tag":"OK","en":"Yes","it":"Si"} and {"tag":"NO","fr":"Non"} give
// en, it and fr in that order, with "NO" present only in fr. Absent text and a JSON null change
// nothing.
void ksPlayFabTitleData::ParseLocalizations(const std::optional<std::string>& i_Text)
{
    if (!i_Text)
        return;
    // Ordered parsing keeps the members of a row as written, which the language order below
    // depends on. With exceptions switched off, bad text comes back as a discarded value and is
    // reported by the throw below.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(*i_Text, nullptr, false);
    if (document.is_discarded())
        throw JsonReadError("[ksPlayFabTitleData] localisation text is not valid JSON");
    if (document.is_null())
        return;
    if (!document.is_array())
        throw JsonReadError("[ksPlayFabTitleData] localisation document is not an array");

    // Languages in the order they first appear, so the text table lists them that way.
    std::vector<std::pair<std::string, std::shared_ptr<TextManager::Dictionary>>> languages;
    // Finds a language's dictionary or appends an empty one. It returns a copy of the shared
    // pointer, not a reference into the vector, so a later append that moves the elements cannot
    // invalidate it.
    const auto languageTexts = [&languages](const std::string& i_Code) {
        for (auto& [code, texts] : languages)
            if (code == i_Code)
                return texts;
        languages.emplace_back(i_Code, std::make_shared<TextManager::Dictionary>());
        return languages.back().second;
    };
    for (const nlohmann::ordered_json& element : document)
    {
        if (element.is_null())
            continue;
        if (!element.is_object())
            throw JsonReadError("[ksPlayFabTitleData] localisation element is not an object");
        const auto tagMember = element.find("tag");
        if (tagMember == element.end())
            throw JsonReadError("[ksPlayFabTitleData] localisation element without \"tag\"");
        // Tells a row of pure notes from one with texts, which matters only under a null tag:
        // {"tag":null,"###note":"menu"} is skipped, while {"tag":null,"en":"Play"} throws, as its
        // text could never be looked up.
        bool hasLanguage = false;
        for (const auto& [code, value] : element.items())
            hasLanguage = hasLanguage || (code != "tag" && code != "###note");
        if (tagMember->is_null())
        {
            if (hasLanguage)
                throw JsonReadError("[ksPlayFabTitleData] localisation texts under a null \"tag\"");
            continue;
        }
        const std::string tag = Reader::ReadString(element, "tag");
        // Unlike a null tag, an empty one or the word "NULL" drops the row quietly, even when it
        // holds texts.
        if (tag.empty() || tag == "NULL")
            continue;
        // When a tag is repeated, the later row overwrites the earlier text, language by language;
        // languages the later row lacks keep the first text.
        for (const auto& [code, value] : element.items())
        {
            if (code == "tag" || code == "###note")
                continue;
            (*languageTexts(code))[tag] = UnescapeText(Reader::ReadString(element, code));
        }
    }
    // Handed over only after every row has been read, so a throw above leaves the TextManager's
    // languages as they were.
    for (auto& [code, texts] : languages)
        TextManager::AddSupportedLanguageMain(code, texts);
}

// Empties records in place and leaves m_Alive alone, so a refresh in flight is not cancelled: its
// answer still fills the records when it arrives after this call.
void ksPlayFabTitleData::ClearData()
{
    m_Achievements.Clear();
    m_Ads.Clear();
    m_ClientVersion.Clear();
    m_AssetBundlesConfig.Clear();
    m_AssetBundles.Clear();
    m_Crates.Clear();
    m_CreditShop.Clear();
    m_DailyBonus.Clear();
    m_DailyBonusExtra.Clear();
    m_PlayerLevels.Clear();
    m_ShootTexts.Clear();
    m_Targets.Clear();
    m_Sceneries.Clear();
    m_ReplayConfig.Clear();
    m_Weapons.Clear();
    m_Trajectories.Clear();
    m_Speeds.Clear();
    m_Rarities.Clear();
    m_Sights.Clear();
    m_Precisions.Clear();
    m_ZoomCollection.Clear();
    m_Reliabilities.Clear();
    m_Ranges.Clear();
    m_MaintenanceLevels.Clear();
    m_WeaponValueIntervals.Clear();
    m_TapjoySettings.Clear();
    m_CloudScriptConfig.Clear();
    m_PremiumTournamentsConfig.Clear();
    m_TournamentRewards.Clear();
}

void ksPlayFabTitleData::ParseAchievements(const std::optional<std::string>& i_Value)
{
    // Emptied before reading, so achievements from an earlier answer do not mix with the new ones.
    // As they are added one at a time, a value that throws leaves those before it in the list.
    m_Achievements.Clear();
    ksTDParseUtils::ForEachObject(i_Value, [this](const nlohmann::json& i_Element) {
        auto achievement = std::make_unique<ksTDAchievement>(Reader::ReadString(i_Element, "id"));
        achievement->SetName(Reader::ReadString(i_Element, "name"));
        achievement->SetIconName(Reader::ReadString(i_Element, "icon"));
        achievement->SetLockedDescription(Reader::ReadString(i_Element, "desclocked"));
        achievement->SetUnlockedDescription(Reader::ReadString(i_Element, "descunlocked"));
        achievement->SetAchievementCategory(Reader::ReadString(i_Element, "category"));
        achievement->SetCategoryStr(Reader::ReadString(i_Element, "weaponcat"));
        achievement->SetParams1(Reader::ReadInt(i_Element, "params1"));
        achievement->SetQuantity(Reader::ReadInt(i_Element, "quantity"));
        achievement->SetRewardCoins(Reader::ReadInt(i_Element, "rewardcoins"));
        achievement->SetRewardBucks(Reader::ReadInt(i_Element, "rewardbucks"));
        achievement->SetPlayStoreId(Reader::ReadString(i_Element, "playstore"));
        achievement->SetAppStoreId(Reader::ReadString(i_Element, "appstore"));
        m_Achievements.AddAchievement(std::move(achievement));
    });
}

void ksPlayFabTitleData::ParsePlayerLevels(const std::optional<std::string>& i_Value)
{
    // AddXp in ksPlayFabStatistics depends on these rows: the highest level among them decides
    // where the one-point levels begin. Between this call and the last row the table is
    // incomplete, and a row that throws leaves it cut short at that point.
    m_PlayerLevels.Clear();
    ksTDParseUtils::ForEachObject(i_Value, [this](const nlohmann::json& i_Element) {
        auto level = std::make_unique<ksTDPlayerLevel>(Reader::ReadInt(i_Element, "level"));
        level->SetXp(Reader::ReadInt(i_Element, "xp"));
        level->SetBucks(Reader::ReadInt(i_Element, "bucks"));
        level->SetCoins(Reader::ReadInt(i_Element, "coins"));
        m_PlayerLevels.AddLevel(std::move(level));
    });
}
