/*
 * Converts a player's stored records between JSON text and the structs the rules work with, and
 * gives access to statistics and currencies. A rule loads a record, changes it and saves it whole;
 * the loader and the saver of a record must agree on its member names. Numbers and flags are
 * stored as JSON strings, and missing or unreadable members read as defaults. Loaded first tries
 * what a GameReadAhead prepared and uses it only while the stored text is still the same.
 * Statistics are remembered inside the GamePlayer; balances are asked from the store each time.
 */
#include "service/game/GamePlayerData.h"

#include "service/ServiceError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <utility>

namespace
{
using nlohmann::json;
using ojson = nlohmann::ordered_json;

// Paired by index with kCategorySuffix. The "categories" list of the additional data is also read
// by position in this order, so a new order would mix up stored records.
constexpr int kCategories[3] = {GameCategory::Iron, GameCategory::Acog, GameCategory::Tele};
constexpr const char* kCategorySuffix[3] = {"_iron", "_acog", "_tele"};
// The index is the position in a weapon's steps. The fifth step has no counterpart in kStatIdKeys,
// because no stat record id is saved for it.
constexpr const char* kStepKeys[5] = {"precisionStep", "rangeStep", "zoomStep", "reliabilityStep", "timeStep"};
constexpr const char* kStatIdKeys[4] = {"precisionId", "rangeId", "zoomId", "reliabilityId"};

// Reads a number stored as text. A missing member, a bare JSON number and a text ParseInt refuses
// all give 0, so callers cannot tell these from a stored "0".
int64_t ReadInt(const json& i_Object, const char* i_Key)
{
    if (!i_Object.is_object())
        return 0;
    auto found = i_Object.find(i_Key);
    if (found == i_Object.end() || !found->is_string())
        return 0;
    return GameText::ParseInt(found->get<std::string>()).value_or(0);
}

// Gives an empty text for a missing member, for one that is not a string and for an i_Object that
// is no object.
std::string ReadString(const json& i_Object, const char* i_Key)
{
    if (!i_Object.is_object())
        return "";
    auto found = i_Object.find(i_Key);
    return found != i_Object.end() && found->is_string() ? found->get<std::string>() : "";
}

// Accepts "true" in upper or lower case; anything else, a JSON boolean included, is false.
bool ReadBool(const json& i_Object, const char* i_Key)
{
    std::string text = ReadString(i_Object, i_Key);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}

const char* Flag(bool i_Value) { return i_Value ? "true" : "false"; }

// A JSON document written straight to text, members in the order written, byte for byte as
// the JSON library's compact dump writes it. The records a match changes are saved after
// every match, and building each as a document before dumping it cost more than the rest of
// the match's work on the writer.
class JsonText
{
public:
    // The bracket is itself a value of the enclosing level, so it may need a comma before it; only
    // then does its own level begin.
    JsonText& Open(char i_Bracket)
    {
        Separate();
        m_Out += i_Bracket;
        m_Empty.push_back(true);
        return *this;
    }
    // No flag needs changing for the outer level: Open already marked it as not empty, so the next
    // value there gets its comma.
    JsonText& Close(char i_Bracket)
    {
        m_Out += i_Bracket;
        m_Empty.pop_back();
        return *this;
    }
    // Must be followed by exactly one Text or Open, since m_Keyed makes that value skip the comma.
    JsonText& Key(std::string_view i_Key)
    {
        Separate();
        Quoted(i_Key);
        m_Out += ':';
        m_Keyed = true;
        return *this;
    }
    JsonText& Text(std::string_view i_Value)
    {
        Separate();
        Quoted(i_Value);
        return *this;
    }
    // Pair("wins", "3", "1") writes "wins":"3","wins_slp":"1".
    JsonText& Member(std::string_view i_Key, std::string_view i_Value) { return Key(i_Key).Text(i_Value); }
    // A member and its "_slp" twin (the same count since the last purchase).
    JsonText& Pair(std::string_view i_Key, std::string_view i_Value, std::string_view i_SlpValue)
    {
        Key(i_Key).Text(i_Value);
        Separate();
        // This key is put together without Quoted to save a temporary string, so i_Key must be
        // plain text that needs no escapes.
        m_Out += '"';
        m_Out += i_Key;
        m_Out += "_slp\":";
        m_Keyed = true;
        return Text(i_SlpValue);
    }
    // Moves the text out, so this has to be the last call on the object.
    std::string Take() { return std::move(m_Out); }

private:
    // Writes the comma between two values of one level. In an object the first key finds the level
    // empty and writes none, its value only clears m_Keyed, and the second key finds the level
    // used and writes the comma. Outside of any bracket nothing is written.
    void Separate()
    {
        if (m_Keyed)
            m_Keyed = false;
        else if (!m_Empty.empty())
        {
            if (!m_Empty.back())
                m_Out += ',';
            m_Empty.back() = false;
        }
    }
    // Copies plain ASCII text as it is and leaves the rest to the library. Its dump throws on
    // invalid UTF-8, so such a text ends the save before the store is touched.
    void Quoted(std::string_view i_Text)
    {
        bool plain = true;
        for (unsigned char c : i_Text)
            plain = plain && c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
        if (!plain)
        {
            // The library's own escapes (and its check of the UTF-8) for anything but plain text.
            m_Out += ojson(std::string(i_Text)).dump();
            return;
        }
        m_Out += '"';
        m_Out += i_Text;
        m_Out += '"';
    }

    std::string m_Out;
    std::vector<char> m_Empty; // per open bracket: nothing written in it yet
    bool m_Keyed = false;      // a key was written: its value follows without a comma
};

// ---- Additional data

int64_t Lose(const AdditionalSet& i_Set, int i_Category)
{
    return std::max<int64_t>(0, i_Set.matchForCategory.Get(i_Category) - i_Set.winForCategory.Get(i_Category));
}

int64_t LoseForWeapon(const AdditionalSet& i_Set, const std::string& i_Weapon)
{
    return std::max<int64_t>(0, i_Set.matchForWeapon.Get(i_Weapon) - i_Set.winForWeapon.Get(i_Weapon));
}

// The stored text of a category, empty for a value outside the four; LoadAdditionalData turns it
// back through GameCategory::FromText.
const char* CategoryText(int i_Category)
{
    switch (i_Category)
    {
    case GameCategory::Iron: return "iron";
    case GameCategory::Acog: return "acog";
    case GameCategory::Tele: return "tele";
    case GameCategory::All: return "all";
    default: return "";
    }
}

// Fills one category of one set; the suffix chooses between the plain members and their "_slp"
// twins. Negative counts are raised to 0, and an entry that is not an object leaves zeros and
// empty texts.
void ReadAdditionalInto(AdditionalSet& o_Set, int i_Category, const json& i_Entry, const std::string& i_Suffix)
{
    o_Set.matchForCategory[i_Category] = std::max<int64_t>(0, ReadInt(i_Entry, ("matches" + i_Suffix).c_str()));
    o_Set.winForCategory[i_Category] = std::max<int64_t>(0, ReadInt(i_Entry, ("wins" + i_Suffix).c_str()));
    o_Set.winStreakForCategory[i_Category] = std::max<int64_t>(0, ReadInt(i_Entry, ("winStreak" + i_Suffix).c_str()));
    o_Set.loseStreakForCategory[i_Category] = std::max<int64_t>(0, ReadInt(i_Entry, ("loseStreak" + i_Suffix).c_str()));
    o_Set.lastWeaponForCategory[i_Category] = ReadString(i_Entry, ("lastWeaponUsed" + i_Suffix).c_str());
    o_Set.lastWonForCategory[i_Category] = ReadBool(i_Entry, ("lastMatchWon" + i_Suffix).c_str());
}

// ---- Crate data

constexpr int kResults[3] = {2, 1, 3}; // upgrade, new weapon, repair: the order of the stored members
// Matches kResults by index and is used inside member names. ResultText spells the outcome stored
// as the last result differently, "newweapon" against "new_weapon".
constexpr const char* kResultNames[3] = {"upgrade", "new_weapon", "repair"};

// Adds one outcome's counts over all crates; an outcome that was never counted gives 0.
int64_t Sum(const OrderedMap<int, OrderedMap<std::string, int64_t>>& i_Map, int i_Result)
{
    int64_t total = 0;
    if (const auto* inner = i_Map.Find(i_Result))
        for (const auto& [crate, value] : inner->items)
            total += value;
    return total;
}

// Looks up with Find and Get, because operator[] would need a map it can change and would add
// entries to it.
int64_t Value(const OrderedMap<int, OrderedMap<std::string, int64_t>>& i_Map, int i_Result, const std::string& i_Crate)
{
    const auto* inner = i_Map.Find(i_Result);
    return inner ? inner->Get(i_Crate) : 0;
}

// ResultFromText is the way back, so the two must keep the same spellings. A result outside 1 to 3
// is stored as an empty text and comes back as 0.
const char* ResultText(int i_Result)
{
    switch (i_Result)
    {
    case 1: return "newweapon";
    case 2: return "upgrade";
    case 3: return "repair";
    default: return "";
    }
}

int ResultFromText(std::string i_Text)
{
    std::transform(i_Text.begin(), i_Text.end(), i_Text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (i_Text == "newweapon")
        return 1;
    if (i_Text == "upgrade")
        return 2;
    if (i_Text == "repair")
        return 3;
    return 0;
}
}

std::optional<int64_t> GameText::ParseInt(const std::string& i_Text)
{
    int64_t value = 0;
    const char* begin = i_Text.data();
    const char* end = begin + i_Text.size();
    // from_chars takes a leading minus but no plus, so the plus is stepped over here; a "+" alone
    // is then refused as empty.
    if (begin != end && *begin == '+')
        ++begin;
    if (begin == end)
        return std::nullopt;
    auto [last, error] = std::from_chars(begin, end, value);
    // The whole text must be a number that fits: "12a" stops at the a, and a value beyond 64 bits
    // sets the error.
    if (error != std::errc() || last != end)
        return std::nullopt;
    return value;
}

// Reads a finite decimal number written with a point or a comma: "1,5" gives 1.5.
std::optional<double> GameText::ParseNumber(const std::string& i_Text)
{
    if (i_Text.empty() || i_Text.size() > 64)
        return std::nullopt;
    std::string text = i_Text;
    std::replace(text.begin(), text.end(), ',', '.');
    // Keeps out words such as "inf" and "nan", which from_chars would otherwise read as numbers.
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    double value = 0;
    auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A text read only in part is refused: "1,234.5" has become "1.234.5", where reading stops at
    // the second point.
    if (error != std::errc() || last != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Records one finished match in this set, under the overall key, its category and its weapon.
// i_Category must be a single category: with All, the loops below would count the match twice
// under one key.
void AdditionalSet::AddMatch(int i_Category, const std::string& i_Weapon, bool i_Won)
{
    lastWeaponForCategory[GameCategory::All] = i_Weapon;
    lastWeaponForCategory[i_Category] = i_Weapon;
    lastCategory = i_Category;
    lastWonForCategory[GameCategory::All] = i_Won;
    lastWonForCategory[i_Category] = i_Won;
    for (int category : {static_cast<int>(GameCategory::All), i_Category})
    {
        matchForCategory[category] += 1;
        if (i_Won)
            winForCategory[category] += 1;
    }
    for (int category : {static_cast<int>(GameCategory::All), i_Category})
    {
        if (i_Won)
        {
            winStreakForCategory[category] += 1;
            loseStreakForCategory[category] = 0;
        }
        else
        {
            winStreakForCategory[category];
            loseStreakForCategory[category] = 1;
        }
    }
    // For the weapon, a win lengthens the win streak and clears the other one, and a match not won
    // does the reverse.
    lastWonForWeapon[i_Weapon] = i_Won;
    matchForWeapon[i_Weapon] += 1;
    if (i_Won)
    {
        winForWeapon[i_Weapon] += 1;
        winStreakForWeapon[i_Weapon] += 1;
        loseStreakForWeapon[i_Weapon] = 0;
    }
    else
    {
        loseStreakForWeapon[i_Weapon] += 1;
        winStreakForWeapon[i_Weapon] = 0;
    }
}

// Records one opened crate. Each of the three outcomes is updated: the one drawn as having
// happened, the other two as not. After results 2, 2, 1, streakResult[2] is 0, streakNotResult[2]
// is 1 and streakNotResult[3] is 3.
void CrateSet::AddCrate(const std::string& i_Crate, int i_Result)
{
    lastCrate = i_Crate;
    lastResult = i_Result;
    // An unknown result is still remembered as the last one, but it changes no counter.
    if (i_Result < 1 || i_Result > 3)
        return;
    for (int other = 1; other <= 3; ++other)
    {
        if (other == i_Result)
        {
            streakResult[other] += 1;
            streakNotResult[other] = 0;
            // Exactly one forResult count grows per crate, so SaveCrateData can add them up to get
            // the number of crates opened.
            forResult[other][i_Crate] += 1;
            streakForResult[other][i_Crate] += 1;
            streakForNotResult[other][i_Crate] = 0;
        }
        else
        {
            streakResult[other] = 0;
            streakNotResult[other] += 1;
            forNotResult[other][i_Crate] += 1;
            streakForResult[other][i_Crate] = 0;
            streakForNotResult[other][i_Crate] += 1;
        }
    }
}

GamePlayer::GamePlayer(PlayerStore& i_Store, std::string i_Account, const GameTitleData& i_Title)
    : m_Store(i_Store), m_Account(std::move(i_Account)), m_Title(i_Title)
{
}

void GameReadAhead::Add(Source i_Source, std::string i_Key, std::string i_Text)
{
    // Parsed before the text is moved away. Bad JSON does not throw but gives a discarded value,
    // which is kept and which the reader of the entry has to test for.
    json value = json::parse(i_Text, nullptr, false);
    m_Entries.push_back({i_Source, std::move(i_Key), std::move(i_Text), std::move(value)});
}

// Keeps a finished record instead of a document. The filled record member is what sets such an
// entry apart from those of Add.
void GameReadAhead::AddLoaded(std::string i_Key, std::string i_Text, std::any i_Record)
{
    m_Entries.push_back({Source::PlayerData, std::move(i_Key), std::move(i_Text), json(), std::move(i_Record)});
}

// Entries already taken are passed over, since their contents were moved out. i_Record says
// whether a finished record or a parsed document is wanted.
GameReadAhead::Entry* GameReadAhead::Find(Source i_Source, const std::string& i_Key, bool i_Record)
{
    for (Entry& entry : m_Entries)
        if (!entry.taken && entry.source == i_Source && entry.key == i_Key && entry.record.has_value() == i_Record)
            return &entry;
    return nullptr;
}

std::optional<json> GameReadAhead::Take(Source i_Source, const std::string& i_Key, const std::string& i_Text)
{
    Entry* entry = Find(i_Source, i_Key, false);
    // The stored text may have changed since it was read ahead. Only the same text proves that the
    // parsed value still holds; otherwise the caller parses the current text itself.
    if (!entry || entry->text != i_Text)
        return std::nullopt;
    // The value is moved out, so an entry serves one caller; a second load of the same key parses
    // again.
    entry->taken = true;
    return std::move(entry->value);
}

std::optional<std::any> GameReadAhead::TakeLoaded(const std::string& i_Key, const std::string& i_Text)
{
    Entry* entry = Find(Source::PlayerData, i_Key, true);
    // As in Take, a record counts only for the very text it was made from.
    if (!entry || entry->text != i_Text)
        return std::nullopt;
    entry->taken = true;
    return std::move(entry->record);
}

// The common path of most loaders. The current text is fetched first; then a record prepared from
// that same text is used, or else a document parsed ahead, or else the text is parsed here.
// i_Convert must build a usable record from nothing, because it gets no value for a missing,
// unreadable or null document.
template <typename T, typename F>
T GamePlayer::Loaded(const std::string& i_Key, F i_Convert)
{
    std::optional<std::string> text = m_Store.GetUserValue(m_Account, i_Key);
    if (text && m_ReadAhead)
        if (std::optional<std::any> ahead = m_ReadAhead->TakeLoaded(i_Key, *text))
            if (T* record = std::any_cast<T>(&*ahead))
                return std::move(*record);
    std::optional<json> stored;
    if (text)
    {
        std::optional<json> ahead = m_ReadAhead ? m_ReadAhead->Take(GameReadAhead::Source::PlayerData, i_Key, *text) : std::nullopt;
        json parsed = ahead ? std::move(*ahead) : json::parse(*text, nullptr, false);
        if (!parsed.is_discarded() && !parsed.is_null())
            stored = std::move(parsed);
    }
    T record = i_Convert(stored);
    // Set on a reader by GameReading. The record is copied into the recorder, and the text goes
    // along so that TakeLoaded can compare it later.
    if (text && m_Recorder)
        m_Recorder->AddLoaded(i_Key, std::move(*text), std::any(record));
    return record;
}

// The same read for callers that work on the document itself, such as AppendLastUnlocked and
// LoadCrateData; finished records are neither used nor recorded here.
std::optional<json> GamePlayer::ReadJson(const std::string& i_Key)
{
    std::optional<std::string> text = m_Store.GetUserValue(m_Account, i_Key);
    if (!text)
        return std::nullopt;
    std::optional<json> ahead = m_ReadAhead ? m_ReadAhead->Take(GameReadAhead::Source::PlayerData, i_Key, *text) : std::nullopt;
    json parsed = ahead ? std::move(*ahead) : json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || parsed.is_null())
        return std::nullopt;
    return parsed;
}

std::vector<OwnedWeapon> GamePlayer::LoadWeapons()
{
    return Loaded<std::vector<OwnedWeapon>>("playerweapon", [&](const std::optional<json>& stored) {
        std::vector<OwnedWeapon> weapons;
        // A document of any other shape reads as owning no weapons.
        if (!stored || !stored->is_object() || !stored->contains("playerweapon") || !(*stored)["playerweapon"].is_array())
            return weapons;
        for (const json& element : (*stored)["playerweapon"])
        {
            if (!element.is_object())
                continue;
            OwnedWeapon weapon;
            // SaveWeapons writes the id under three names; this is the one that counts when
            // loading.
            weapon.id = ReadString(element, "weaponId");
            weapon.maintenance = ReadInt(element, "maintenance");
            for (int s = 0; s < 5; ++s)
                weapon.steps[s] = ReadInt(element, kStepKeys[s]);
            weapons.push_back(std::move(weapon));
        }
        return weapons;
    });
}

// Replaces the stored list, so i_Weapons must hold every weapon the player keeps, not just a
// changed one.
void GamePlayer::SaveWeapons(const std::vector<OwnedWeapon>& i_Weapons)
{
    JsonText document;
    document.Open('{').Key("playerweapon").Open('[');
    for (const OwnedWeapon& weapon : i_Weapons)
    {
        document.Open('{').Member("id", weapon.id).Member("weaponId", weapon.id).Member("name", weapon.id);
        document.Member("maintenance", GameText::Int(weapon.maintenance));
        // The stat record ids are worked out again from the catalogue and the steps at each save,
        // and LoadWeapons does not read them. A weapon missing from the catalogue gets empty ids
        // but keeps its steps.
        const GameWeapon* catalogue = m_Title.FindWeapon(weapon.id);
        for (int s = 0; s < 4; ++s)
            document.Member(kStatIdKeys[s], catalogue ? m_Title.StatRecordId(*catalogue, s, weapon.steps[s]) : "");
        for (int s = 0; s < 5; ++s)
            document.Member(kStepKeys[s], GameText::Int(weapon.steps[s]));
        document.Close('}');
    }
    document.Close(']').Close('}');
    m_Store.KeepUserValue(m_Account, "playerweapon", document.Take());
}

// Stored as the bare id, not as JSON; empty when nothing was stored.
std::string GamePlayer::EquippedWeapon() { return m_Store.GetUserValue(m_Account, "EquippedWeapon").value_or(""); }

void GamePlayer::SetEquippedWeapon(const std::string& i_Id) { m_Store.KeepUserValue(m_Account, "EquippedWeapon", i_Id); }

Victories GamePlayer::LoadVictories()
{
    return Loaded<Victories>("Victories", [&](const std::optional<json>& stored) {
        Victories victories;
        if (!stored || !stored->is_object())
            return victories;
        // The overall counts and each listed entry use the same four members, so one reader serves
        // both.
        auto counts = [](const json& i_Entry) {
            return VictoryCounts{ReadInt(i_Entry, "match"), ReadInt(i_Entry, "win"), ReadInt(i_Entry, "draw"), ReadInt(i_Entry, "lose")};
        };
        victories.total = counts(*stored);
        // Walks one of the three lists; a list that is missing or no array leaves its map empty.
        // If an id comes twice, the later entry wins.
        auto read = [&](const char* i_Member, auto&& i_Store) {
            auto found = stored->find(i_Member);
            if (found == stored->end() || !found->is_array())
                return;
            for (const json& entry : *found)
                if (entry.is_object())
                    i_Store(ReadString(entry, "id"), counts(entry));
        };
        // Here a category is found by its id text, so the order of this list does not matter.
        read("categories", [&](const std::string& i_Id, VictoryCounts i_Counts) { victories.categories[GameCategory::FromText(i_Id)] = i_Counts; });
        read("sceneries", [&](const std::string& i_Id, VictoryCounts i_Counts) { victories.sceneries[i_Id] = i_Counts; });
        read("weapons", [&](const std::string& i_Id, VictoryCounts i_Counts) { victories.weapons[i_Id] = i_Counts; });
        return victories;
    });
}

void GamePlayer::SaveVictories(const Victories& i_Victories)
{
    JsonText document;
    auto counts = [&document](const VictoryCounts& i_Counts) {
        document.Member("match", GameText::Int(i_Counts.match)).Member("win", GameText::Int(i_Counts.win));
        document.Member("draw", GameText::Int(i_Counts.draw)).Member("lose", GameText::Int(i_Counts.lose));
    };
    // Writes the object that the read lambda of LoadVictories takes apart: an id with its four
    // counts.
    auto entry = [&](const std::string& i_Id, const VictoryCounts& i_Counts) {
        document.Open('{').Member("id", i_Id);
        counts(i_Counts);
        document.Close('}');
    };
    document.Open('{');
    counts(i_Victories.total);
    document.Key("categories").Open('[');
    // The three categories are written even without a match, while sceneries and weapons appear
    // only once they have an entry.
    for (int category : kCategories)
        entry(GameCategory::Name(static_cast<GameCategory::Value>(category)), i_Victories.categories.Get(category));
    document.Close(']').Key("sceneries").Open('[');
    for (const auto& [id, counted] : i_Victories.sceneries.items)
        entry(id, counted);
    document.Close(']').Key("weapons").Open('[');
    for (const auto& [id, counted] : i_Victories.weapons.items)
        entry(id, counted);
    document.Close(']').Close('}');
    m_Store.KeepUserValue(m_Account, "Victories", document.Take());
}

// Counts one match in the total and under its category, scenery and weapon, creating entries that
// do not exist yet. The caller still has to save.
void GamePlayer::AddVictory(Victories& io_Victories, int i_Category, const std::string& i_Scenery, const std::string& i_Weapon, MatchOutcome i_Outcome)
{
    auto add = [i_Outcome](VictoryCounts& io_Counts) {
        // The match count and exactly one of win, draw and lose grow together, so the three add up
        // to the matches.
        io_Counts.match += 1;
        (i_Outcome == MatchOutcome::Won ? io_Counts.win : i_Outcome == MatchOutcome::Draw ? io_Counts.draw : io_Counts.lose) += 1;
    };
    add(io_Victories.total);
    add(io_Victories.categories[i_Category]);
    add(io_Victories.sceneries[i_Scenery]);
    add(io_Victories.weapons[i_Weapon]);
}

// An entry without a readable state gets 0, which the rules treat as not yet unlocked.
std::vector<AchievementEntry> GamePlayer::LoadAchievements()
{
    return Loaded<std::vector<AchievementEntry>>("achievement", [&](const std::optional<json>& stored) {
        std::vector<AchievementEntry> list;
        if (!stored || !stored->is_array())
            return list;
        for (const json& element : *stored)
            if (element.is_object())
                list.push_back({ReadString(element, "id"), ReadInt(element, "state")});
        return list;
    });
}

void GamePlayer::SaveAchievements(const std::vector<AchievementEntry>& i_Achievements)
{
    ojson list = ojson::array();
    for (const AchievementEntry& entry : i_Achievements)
    {
        // The ordered document keeps "id" before "state"; the plain json type would sort members
        // by name.
        ojson object;
        object["id"] = entry.id;
        object["state"] = GameText::Int(entry.state);
        list.push_back(std::move(object));
    }
    m_Store.KeepUserValue(m_Account, "achievement", list.dump());
}

// Adds to the stored list without looking for duplicates; one id gives an element such as
// {"id":"Ach029"}.
void GamePlayer::AppendLastUnlocked(const std::vector<std::string>& i_Ids)
{
    if (i_Ids.empty())
        return;
    json list = ReadJson("LastUnlockedAchievements").value_or(json::array());
    // A stored value that is no list is dropped and a new list begun, as push_back would throw on
    // an object.
    if (!list.is_array())
        list = json::array();
    for (const std::string& id : i_Ids)
        list.push_back({{"id", id}});
    m_Store.KeepUserValue(m_Account, "LastUnlockedAchievements", list.dump());
}

AchievementStats GamePlayer::LoadAchievementStats()
{
    return Loaded<AchievementStats>("AchievementStats", [&](const std::optional<json>& stored) {
        AchievementStats stats;
        if (!stored || !stored->is_object())
            return stats;
        // One counter spans four members: the bare name holds the overall count and the suffixed
        // names the categories, as in "Centri_X" and "Centri_X_iron".
        auto family = [&](OrderedMap<int, int64_t>& o_Map, const std::string& i_Name) {
            o_Map[GameCategory::All] = ReadInt(*stored, i_Name.c_str());
            for (int c = 0; c < 3; ++c)
                o_Map[kCategories[c]] = ReadInt(*stored, (i_Name + kCategorySuffix[c]).c_str());
        };
        family(stats.wins, "Vinto_X_Sfide");
        family(stats.winStreak, "Vinto_X_Sfide_Consecutive");
        family(stats.centres, "Centri_X");
        family(stats.unlockedWeapons, "Sblocca_X_Armi");
        family(stats.repairs, "Esegui_X_Manutenzioni");
        stats.level = ReadInt(*stored, "Raggiungi_Il_Livello_X");
        stats.tutorialCompleted = ReadInt(*stored, "CompletaTurorial") > 0;
        // The maps lie inside the document as strings of JSON, so they are parsed a second time
        // here. Anything that is not an object gives an empty map.
        auto map = [&](const std::string& i_Name) {
            json parsed = json::parse(ReadString(*stored, i_Name.c_str()), nullptr, false);
            return parsed.is_object() ? parsed : json::object();
        };
        // Kept in a variable because items() only refers to the document; a temporary would be
        // gone before the loop runs.
        const json sceneries = map("Vinto_X_Sfide_Scenario_Y");
        for (const auto& [id, value] : sceneries.items())
            stats.winsForScenery[id] = value.is_string() ? GameText::ParseInt(value.get<std::string>()).value_or(0) : 0;
        const std::pair<int, std::string> handicaps[4] = {{GameCategory::All, ""}, {GameCategory::Iron, "_iron"}, {GameCategory::Acog, "_acog"}, {GameCategory::Tele, "_tele"}};
        for (const auto& [category, suffix] : handicaps)
        {
            const json wins = map("Vinto_X_Sfide_con_Z_Scarto" + suffix);
            // The keys are handicaps written as text, so "10" becomes the number 10.
            for (const auto& [key, value] : wins.items())
                stats.handicapWins[category][GameText::ParseInt(key).value_or(0)] = value.is_string() ? GameText::ParseInt(value.get<std::string>()).value_or(0) : 0;
        }
        return stats;
    });
}

// Every member name here must equal the one LoadAchievementStats reads, or the counter comes back
// as 0 after the next load.
void GamePlayer::SaveAchievementStats(const AchievementStats& i_Stats)
{
    JsonText document;
    document.Open('{');
    auto family = [&](const OrderedMap<int, int64_t>& i_Map, const std::string& i_Name) {
        document.Member(i_Name, GameText::Int(i_Map.Get(GameCategory::All)));
        for (int c = 0; c < 3; ++c)
            document.Member(i_Name + kCategorySuffix[c], GameText::Int(i_Map.Get(kCategories[c])));
    };
    family(i_Stats.wins, "Vinto_X_Sfide");
    family(i_Stats.winStreak, "Vinto_X_Sfide_Consecutive");
    family(i_Stats.centres, "Centri_X");
    family(i_Stats.unlockedWeapons, "Sblocca_X_Armi");
    family(i_Stats.repairs, "Esegui_X_Manutenzioni");
    document.Member("Raggiungi_Il_Livello_X", GameText::Int(i_Stats.level));
    document.Member("CompletaTurorial", i_Stats.tutorialCompleted ? "1" : "0");
    // The maps are kept as texts of their own inside the document.
    JsonText sceneries;
    sceneries.Open('{');
    for (const auto& [id, value] : i_Stats.winsForScenery.items)
        sceneries.Member(id, GameText::Int(value));
    // Member escapes the finished map text, so {"a":"2"} is stored as "{\"a\":\"2\"}".
    document.Member("Vinto_X_Sfide_Scenario_Y", sceneries.Close('}').Take());
    const std::pair<int, std::string> handicaps[4] = {{GameCategory::All, ""}, {GameCategory::Iron, "_iron"}, {GameCategory::Acog, "_acog"}, {GameCategory::Tele, "_tele"}};
    for (const auto& [category, suffix] : handicaps)
    {
        JsonText wins;
        wins.Open('{');
        // A category without handicap wins still writes its member, as an empty object.
        if (const auto* inner = i_Stats.handicapWins.Find(category))
            for (const auto& [handicap, value] : inner->items)
                wins.Member(std::to_string(handicap), GameText::Int(value));
        document.Member("Vinto_X_Sfide_con_Z_Scarto" + suffix, wins.Close('}').Take());
    }
    document.Close('}');
    m_Store.KeepUserValue(m_Account, "AchievementStats", document.Take());
}

// The first set holds the counts over all time, the second the "_slp" counts. Losses and
// "lastMatchLost" are not read, because SaveAdditionalData derives them from the other members.
std::pair<AdditionalSet, AdditionalSet> GamePlayer::LoadAdditionalData()
{
    return Loaded<std::pair<AdditionalSet, AdditionalSet>>("PlayerAdditionalData", [&](const std::optional<json>& stored) {
        std::pair<AdditionalSet, AdditionalSet> sets;
        if (!stored || !stored->is_object())
            return sets;
        AdditionalSet* targets[2] = {&sets.first, &sets.second};
        const std::string suffixes[2] = {"", "_slp"};
        for (int t = 0; t < 2; ++t)
        {
            // The members at the top of the document, outside the lists, are the overall values.
            ReadAdditionalInto(*targets[t], GameCategory::All, *stored, suffixes[t]);
            targets[t]->lastCategory = GameCategory::FromText(ReadString(*stored, ("lastCategoryPlayed" + suffixes[t]).c_str()));
        }
        // The entry's position decides its category, not its "id"; entries beyond the third are
        // ignored.
        if (auto found = stored->find("categories"); found != stored->end() && found->is_array())
            for (size_t i = 0; i < 3 && i < found->size(); ++i)
                for (int t = 0; t < 2; ++t)
                    ReadAdditionalInto(*targets[t], kCategories[i], (*found)[i], suffixes[t]);
        if (auto found = stored->find("weapons"); found != stored->end() && found->is_array())
            for (const json& entry : *found)
            {
                if (!entry.is_object())
                    continue;
                const std::string id = ReadString(entry, "id");
                for (int t = 0; t < 2; ++t)
                {
                    // One stored entry fills both sets, so a weapon known to one is known to the
                    // other after loading.
                    AdditionalSet& set = *targets[t];
                    set.matchForWeapon[id] = std::max<int64_t>(0, ReadInt(entry, ("matches" + suffixes[t]).c_str()));
                    set.winForWeapon[id] = std::max<int64_t>(0, ReadInt(entry, ("wins" + suffixes[t]).c_str()));
                    set.winStreakForWeapon[id] = std::max<int64_t>(0, ReadInt(entry, ("winStreak" + suffixes[t]).c_str()));
                    set.loseStreakForWeapon[id] = std::max<int64_t>(0, ReadInt(entry, ("loseStreak" + suffixes[t]).c_str()));
                    set.lastWonForWeapon[id] = ReadBool(entry, ("lastMatchWon" + suffixes[t]).c_str());
                }
            }
        return sets;
    });
}

// Writes each member next to its "_slp" twin and works out losses from matches and wins, so
// callers need not keep them in step.
void GamePlayer::SaveAdditionalData(const AdditionalSet& i_Data, const AdditionalSet& i_Slp)
{
    JsonText document;
    document.Open('{');
    const int all = GameCategory::All;
    document.Pair("matches", GameText::Int(i_Data.matchForCategory.Get(all)), GameText::Int(i_Slp.matchForCategory.Get(all)));
    document.Pair("wins", GameText::Int(i_Data.winForCategory.Get(all)), GameText::Int(i_Slp.winForCategory.Get(all)));
    document.Pair("loses", GameText::Int(Lose(i_Data, all)), GameText::Int(Lose(i_Slp, all)));
    document.Pair("winStreak", GameText::Int(i_Data.winStreakForCategory.Get(all)), GameText::Int(i_Slp.winStreakForCategory.Get(all)));
    document.Pair("loseStreak", GameText::Int(i_Data.loseStreakForCategory.Get(all)), GameText::Int(i_Slp.loseStreakForCategory.Get(all)));
    document.Pair("lastWeaponUsed", i_Data.lastWeaponForCategory.Get(all), i_Slp.lastWeaponForCategory.Get(all));
    document.Pair("lastCategoryPlayed", CategoryText(i_Data.lastCategory), CategoryText(i_Slp.lastCategory));
    document.Pair("lastMatchWon", Flag(i_Data.lastWonForCategory.Get(all)), Flag(i_Slp.lastWonForCategory.Get(all)));
    // With no match recorded the last match counts as lost overall.
    document.Pair("lastMatchLost", Flag(!i_Data.lastWonForCategory.Get(all)), Flag(!i_Slp.lastWonForCategory.Get(all)));
    document.Key("categories").Open('[');
    for (int category : kCategories)
    {
        document.Open('{').Member("id", GameCategory::Name(static_cast<GameCategory::Value>(category)));
        document.Pair("matches", GameText::Int(i_Data.matchForCategory.Get(category)), GameText::Int(i_Slp.matchForCategory.Get(category)));
        document.Pair("wins", GameText::Int(i_Data.winForCategory.Get(category)), GameText::Int(i_Slp.winForCategory.Get(category)));
        document.Pair("loses", GameText::Int(Lose(i_Data, category)), GameText::Int(Lose(i_Slp, category)));
        document.Pair("winStreak", GameText::Int(i_Data.winStreakForCategory.Get(category)), GameText::Int(i_Slp.winStreakForCategory.Get(category)));
        document.Pair("loseStreak", GameText::Int(i_Data.loseStreakForCategory.Get(category)), GameText::Int(i_Slp.loseStreakForCategory.Get(category)));
        document.Pair("lastWeaponUsed", i_Data.lastWeaponForCategory.Get(category), i_Slp.lastWeaponForCategory.Get(category));
        document.Pair("lastMatchWon", Flag(i_Data.lastWonForCategory.Get(category)), Flag(i_Slp.lastWonForCategory.Get(category)));
        // Unlike the overall flag, a category without a recorded result counts as neither won nor
        // lost; Find tells a missing entry from a stored false.
        auto lost = [category](const AdditionalSet& i_Set) {
            const bool* won = i_Set.lastWonForCategory.Find(category);
            return won != nullptr && !*won;
        };
        document.Pair("lastMatchLost", Flag(lost(i_Data)), Flag(lost(i_Slp)));
        document.Close('}');
    }
    document.Close(']').Key("weapons").Open('[');
    // The weapons come from i_Data alone. One counted only in i_Slp would not be written, so a
    // match must be added to both sets; a weapon missing from i_Slp is written with zeros.
    for (const auto& [id, matches] : i_Data.matchForWeapon.items)
    {
        document.Open('{').Member("id", id);
        document.Pair("matches", GameText::Int(matches), GameText::Int(i_Slp.matchForWeapon.Get(id)));
        document.Pair("wins", GameText::Int(i_Data.winForWeapon.Get(id)), GameText::Int(i_Slp.winForWeapon.Get(id)));
        document.Pair("loses", GameText::Int(LoseForWeapon(i_Data, id)), GameText::Int(LoseForWeapon(i_Slp, id)));
        document.Pair("winStreak", GameText::Int(i_Data.winStreakForWeapon.Get(id)), GameText::Int(i_Slp.winStreakForWeapon.Get(id)));
        document.Pair("loseStreak", GameText::Int(i_Data.loseStreakForWeapon.Get(id)), GameText::Int(i_Slp.loseStreakForWeapon.Get(id)));
        document.Pair("lastMatchWon", Flag(i_Data.lastWonForWeapon.Get(id)), Flag(i_Slp.lastWonForWeapon.Get(id)));
        // The weapon id is captured under a new name because C++17 does not let a lambda capture a
        // structured binding directly.
        auto lost = [&weapon = id](const AdditionalSet& i_Set) {
            const bool* won = i_Set.lastWonForWeapon.Find(weapon);
            return won != nullptr && !*won;
        };
        document.Pair("lastMatchLost", Flag(lost(i_Data)), Flag(lost(i_Slp)));
        document.Close('}');
    }
    document.Close(']').Close('}');
    m_Store.KeepUserValue(m_Account, "PlayerAdditionalData", document.Take());
}

// Reads the document on the spot instead of through Loaded, so a reader records nothing for it.
// The "count" totals are skipped, as SaveCrateData adds them up again.
std::pair<CrateSet, CrateSet> GamePlayer::LoadCrateData()
{
    std::pair<CrateSet, CrateSet> sets;
    std::optional<json> stored = ReadJson("PlayerCratesData");
    if (!stored || !stored->is_object())
        return sets;
    CrateSet* targets[2] = {&sets.first, &sets.second};
    const std::string suffixes[2] = {"", "_slp"};
    for (int t = 0; t < 2; ++t)
    {
        targets[t]->lastCrate = ReadString(*stored, ("last_crate_purchased" + suffixes[t]).c_str());
        targets[t]->lastResult = ResultFromText(ReadString(*stored, ("last_crate_result" + suffixes[t]).c_str()));
        for (int r = 0; r < 3; ++r)
        {
            // For the second set and r = 1 this reads "streak_new_weapon_slp" into
            // streakResult[1]; the index r is only a position, kResults holds the outcome's
            // number.
            targets[t]->streakResult[kResults[r]] = ReadInt(*stored, ("streak_" + std::string(kResultNames[r]) + suffixes[t]).c_str());
            targets[t]->streakNotResult[kResults[r]] = ReadInt(*stored, ("streak_not_" + std::string(kResultNames[r]) + suffixes[t]).c_str());
        }
    }
    if (auto found = stored->find("crates"); found != stored->end() && found->is_array())
        for (const json& entry : *found)
        {
            if (!entry.is_object())
                continue;
            const std::string id = ReadString(entry, "id");
            for (int t = 0; t < 2; ++t)
                for (int r = 0; r < 3; ++r)
                {
                    const std::string name = kResultNames[r];
                    // The assignments create entries for all three outcomes, even at 0, and so
                    // keep the crate listed when the data is saved again.
                    targets[t]->forResult[kResults[r]][id] = ReadInt(entry, ("count_" + name + suffixes[t]).c_str());
                    targets[t]->forNotResult[kResults[r]][id] = ReadInt(entry, ("count_not_" + name + suffixes[t]).c_str());
                    targets[t]->streakForResult[kResults[r]][id] = ReadInt(entry, ("streak_" + name + suffixes[t]).c_str());
                    targets[t]->streakForNotResult[kResults[r]][id] = ReadInt(entry, ("streak_not_" + name + suffixes[t]).c_str());
                }
        }
    return sets;
}

void GamePlayer::SaveCrateData(const CrateSet& i_Data, const CrateSet& i_Slp)
{
    ojson document;
    auto pair = [](ojson& o_Object, const std::string& i_Name, const std::string& i_Value, const std::string& i_SlpValue) {
        o_Object[i_Name] = i_Value;
        o_Object[i_Name + "_slp"] = i_SlpValue;
    };
    // Sums all outcomes of all crates, which is the number of crates opened.
    auto bought = [](const CrateSet& i_Set) {
        int64_t total = 0;
        for (const auto& [result, inner] : i_Set.forResult.items)
            for (const auto& [crate, value] : inner.items)
                total += value;
        return total;
    };
    pair(document, "last_crate_purchased", i_Data.lastCrate, i_Slp.lastCrate);
    pair(document, "last_crate_result", ResultText(i_Data.lastResult), ResultText(i_Slp.lastResult));
    pair(document, "count", GameText::Int(bought(i_Data)), GameText::Int(bought(i_Slp)));
    // After three crates with results 2, 2 and 1, "count" is 3, "count_upgrade" 2 and
    // "count_not_upgrade" 1.
    for (int r = 0; r < 3; ++r)
    {
        const std::string name = kResultNames[r];
        pair(document, "count_" + name, GameText::Int(Sum(i_Data.forResult, kResults[r])), GameText::Int(Sum(i_Slp.forResult, kResults[r])));
        pair(document, "count_not_" + name, GameText::Int(Sum(i_Data.forNotResult, kResults[r])), GameText::Int(Sum(i_Slp.forNotResult, kResults[r])));
    }
    // A loop of its own, so that in the ordered document all counts come before the streaks.
    for (int r = 0; r < 3; ++r)
    {
        const std::string name = kResultNames[r];
        pair(document, "streak_" + name, GameText::Int(i_Data.streakResult.Get(kResults[r])), GameText::Int(i_Slp.streakResult.Get(kResults[r])));
        pair(document, "streak_not_" + name, GameText::Int(i_Data.streakNotResult.Get(kResults[r])), GameText::Int(i_Slp.streakNotResult.Get(kResults[r])));
    }
    // Crate ids in the order they first appear, walking the outcomes as stored.
    std::vector<std::string> ids;
    // Only the overall set is walked, so a crate counted in i_Slp must be counted in i_Data too,
    // or it is not saved.
    for (const auto& [result, inner] : i_Data.forResult.items)
        for (const auto& [crate, value] : inner.items)
            if (std::find(ids.begin(), ids.end(), crate) == ids.end())
                ids.push_back(crate);
    document["crates"] = ojson::array();
    for (const std::string& id : ids)
    {
        ojson entry;
        entry["id"] = id;
        // Here the total covers a single crate, over its three outcomes.
        auto count = [&id](const CrateSet& i_Set) {
            int64_t total = 0;
            for (int r = 1; r <= 3; ++r)
                total += Value(i_Set.forResult, r, id);
            return GameText::Int(total);
        };
        pair(entry, "count", count(i_Data), count(i_Slp));
        for (int r = 0; r < 3; ++r)
        {
            const std::string name = kResultNames[r];
            pair(entry, "count_" + name, GameText::Int(Value(i_Data.forResult, kResults[r], id)), GameText::Int(Value(i_Slp.forResult, kResults[r], id)));
            pair(entry, "count_not_" + name, GameText::Int(Value(i_Data.forNotResult, kResults[r], id)), GameText::Int(Value(i_Slp.forNotResult, kResults[r], id)));
        }
        for (int r = 0; r < 3; ++r)
        {
            const std::string name = kResultNames[r];
            pair(entry, "streak_" + name, GameText::Int(Value(i_Data.streakForResult, kResults[r], id)), GameText::Int(Value(i_Slp.streakForResult, kResults[r], id)));
            pair(entry, "streak_not_" + name, GameText::Int(Value(i_Data.streakForNotResult, kResults[r], id)),
                 GameText::Int(Value(i_Slp.streakForNotResult, kResults[r], id)));
        }
        document["crates"].push_back(std::move(entry));
    }
    m_Store.KeepUserValue(m_Account, "PlayerCratesData", document.dump());
}

// Finds a statistic among those this object already holds and reads it when needed. The reference
// points into m_Statistics, so use it before the next lookup, which may move the entries.
GamePlayer::KnownValue& GamePlayer::KnownStatistic(const std::string& i_Name)
{
    for (KnownValue& known : m_Statistics)
        if (known.name == i_Name)
            return known;
    // Most calls ask for one statistic (the level); a call that asks for a second one gets
    // them all in one read.
    if (m_Statistics.empty())
    {
        if (std::optional<PlayerStore::HeldStatistic> held = m_Store.StatisticHeld(m_Account, i_Name))
            m_Statistics.push_back({i_Name, held->value, held->boardKey});
        else
            m_Statistics.push_back({i_Name, std::nullopt, std::nullopt});
        return m_Statistics.back();
    }
    // The full read happens once; after it, a name not found is known to be unset.
    if (!m_StatisticsRead)
    {
        m_StatisticsRead = true;
        std::vector<KnownValue> known;
        for (PlayerStore::HeldStatistic& held : m_Store.StatisticsHeld(m_Account))
            known.push_back({std::move(held.name), held.value, held.boardKey});
        // What this call already knows stands: it may have written it.
        for (KnownValue& value : m_Statistics)
        {
            // Held values replace the ones just read, and those the store does not have are
            // carried over, so no name appears twice.
            auto same = std::find_if(known.begin(), known.end(), [&](const KnownValue& i_Held) { return i_Held.name == value.name; });
            if (same != known.end())
                *same = std::move(value);
            else
                known.push_back(std::move(value));
        }
        m_Statistics = std::move(known);
        for (KnownValue& value : m_Statistics)
            if (value.name == i_Name)
                return value;
    }
    // Reached for a name the full read did not find.
    m_Statistics.push_back({i_Name, std::nullopt, std::nullopt});
    return m_Statistics.back();
}

// Gives 0 for an unset statistic, the same as for one stored at 0.
int64_t GamePlayer::Statistic(const std::string& i_Name) { return KnownStatistic(i_Name).value.value_or(0); }

// Limits the value to 0 through 2147483647 and returns what is stored, which can differ from
// i_Value: -5 gives 0.
int64_t GamePlayer::SetStatistic(const std::string& i_Name, int64_t i_Value)
{
    const int64_t stored = std::clamp<int64_t>(i_Value, 0, std::numeric_limits<int32_t>::max());
    KnownValue& known = KnownStatistic(i_Name);
    // A value already held changes nothing; an unset statistic is stored even at 0.
    if (known.value != stored)
    {
        // The board key read earlier is handed to the store, and the one it returns is kept for
        // the next write.
        known.boardKey = m_Store.SetStatistic(m_Account, i_Name, stored, known.boardKey);
        known.value = stored;
    }
    return stored;
}

// An unset level or a stored 0 counts as level 1.
int64_t GamePlayer::level() { return std::max<int64_t>(1, Statistic("level")); }

int64_t GamePlayer::Balance(const std::string& i_Code) { return m_Store.GetCurrency(m_Account, i_Code); }

// Adds as much as fits under the limit of 2147483647: with a balance of 2147483600, a credit of
// 100 adds 47. Amounts of 0 or less are ignored.
void GamePlayer::Credit(const std::string& i_Code, int64_t i_Amount)
{
    if (i_Amount <= 0)
        return;
    const int64_t room = std::numeric_limits<int32_t>::max() - Balance(i_Code);
    m_Store.ChangeCurrency(m_Account, i_Code, std::min(i_Amount, room));
}

// Does not look at the balance, so callers compare it first, as BuyWeaponRepair does. Ignoring
// amounts below 1 keeps a negative one from turning into a credit.
void GamePlayer::Debit(const std::string& i_Code, int64_t i_Amount)
{
    if (i_Amount > 0)
        m_Store.ChangeCurrency(m_Account, i_Code, -i_Amount);
}
