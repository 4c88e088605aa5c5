/*
 * Stores match statistics in small ordered maps, some keyed by category and some by weapon id, and
 * answers questions about them. Counts are written through setters that clamp at zero, and
 * AddMatch builds on the same getters and setters to record a whole match. Getters never add a
 * key: an absent one reads as 0, an empty text or false. Shortcuts such as matchPlayed read the
 * entry under All, which AddMatch updates beside the category played. Losses and lost-match flags
 * are derived on reading and not stored.
 */
#pragma once
#include "game/gamedata/playerdata/ksPDOrderedMap.h"
#include "game/gamedata/constants/GameCategory.h"

#include <cstdint>
#include <string_view>
#include <string>
#include <vector>

// One set of match counters: matches, wins, streaks, the last weapon used and whether the
// last match was won, by sight category (All holds the totals) and by weapon.
class ksPDPlayerAdditionalData
{
public:
    using Category = Kestrune::GameCategory;

    // A key with no entry gives 0, so the result does not tell it from a stored 0; the key lists
    // do.
    int32_t GetMatch(Category i_Key) const { return m_MatchForCategory.Get(i_Key); }
    int32_t GetWin(Category i_Key) const { return m_WinForCategory.Get(i_Key); }
    int32_t GetWinStreak(Category i_Key) const { return m_WinStreakForCategory.Get(i_Key); }
    int32_t GetLoseStreak(Category i_Key) const { return m_LoseStreakForCategory.Get(i_Key); }
    // Derived from two maps: 10 matches and 4 wins give 6.
    int32_t GetLose(Category i_Key) const { return Losses(GetMatch(i_Key), GetWin(i_Key)); }
    int32_t GetMatch(const std::string& i_Weapon) const { return m_MatchForWeapon.Get(i_Weapon); }
    int32_t GetWin(const std::string& i_Weapon) const { return m_WinForWeapon.Get(i_Weapon); }
    int32_t GetWinStreak(const std::string& i_Weapon) const { return m_WinStreakForWeapon.Get(i_Weapon); }
    int32_t GetLoseStreak(const std::string& i_Weapon) const { return m_LoseStreakForWeapon.Get(i_Weapon); }
    int32_t GetLose(const std::string& i_Weapon) const { return Losses(GetMatch(i_Weapon), GetWin(i_Weapon)); }

    // Totals come from the All entry, not from a sum over categories, so a SetMatch for another
    // category leaves matchPlayed unchanged.
    int32_t matchPlayed() const { return GetMatch(Category::All); }
    int32_t matchWon() const { return GetWin(Category::All); }
    int32_t matchLost() const { return GetLose(Category::All); }
    int32_t winStreak() const { return GetWinStreak(Category::All); }
    int32_t loseStreak() const { return GetLoseStreak(Category::All); }

    // o_Weapon is written even on failure, when it becomes empty.
    bool TryGetLastWeaponUsed(Category i_Key, std::string& o_Weapon) const { return m_LastWeaponUsedForCategory.TryGet(i_Key, o_Weapon); }
    std::string GetLastWeaponUsed(Category i_Key) const { return m_LastWeaponUsedForCategory.Get(i_Key); }
    std::string lastWeaponUsed() const { return GetLastWeaponUsed(Category::All); }
    bool TryGetLastMatchWon(Category i_Key, bool& o_Won) const { return m_LastMatchWonForCategory.TryGet(i_Key, o_Won); }
    bool TryGetLastMatchWon(const std::string& i_Weapon, bool& o_Won) const { return m_LastMatchWonForWeapon.TryGet(i_Weapon, o_Won); }
    // False means either a lost match or no entry; TryGetLastMatchWon tells the two apart.
    bool GetLastMatchWon(Category i_Key) const { return m_LastMatchWonForCategory.Get(i_Key); }
    bool GetLastMatchWon(const std::string& i_Weapon) const { return m_LastMatchWonForWeapon.Get(i_Weapon); }
    bool lastMatchWon() const { return GetLastMatchWon(Category::All); }
    // True and the negation of the stored flag; false and false when none is stored.
    bool TryGetLastMatchLost(Category i_Key, bool& o_Lost) const { return Negated(TryGetLastMatchWon(i_Key, o_Lost), o_Lost); }
    // o_Lost first receives the won flag, then Negated flips it through the same reference, so it
    // reads the value after the lookup has filled it.
    bool TryGetLastMatchLost(const std::string& i_Weapon, bool& o_Lost) const { return Negated(TryGetLastMatchWon(i_Weapon, o_Lost), o_Lost); }
    // Unlike lastMatchLost(), this gives false when nothing is stored, because TryGetLastMatchLost
    // leaves the flag false in that case.
    bool GetLastMatchLost(Category i_Key) const
    {
        bool lost = false;
        TryGetLastMatchLost(i_Key, lost);
        return lost;
    }
    bool GetLastMatchLost(const std::string& i_Weapon) const
    {
        bool lost = false;
        TryGetLastMatchLost(i_Weapon, lost);
        return lost;
    }
    // True when no match is recorded.
    bool lastMatchLost() const { return !lastMatchWon(); }

    Category lastCategoryPlayed() const { return m_LastCategoryPlayed; }
    void SetLastCategoryPlayed(Category i_Category) { m_LastCategoryPlayed = i_Category; }
    // "None", "Iron", "Acog", "Tele" or "All".
    std::string lastCategoryPlayedStr() const;
    // Letter case ignored; any other text is None.
    void SetLastCategoryPlayedStr(std::string_view i_Name);

    // Negative counts are stored as 0.
    void SetMatch(Category i_Key, int32_t i_Count) { m_MatchForCategory.Set(i_Key, NotNegative(i_Count)); }
    // Clamping here keeps the stored wins at 0 or more, on which the subtraction in Losses relies.
    void SetWin(Category i_Key, int32_t i_Count) { m_WinForCategory.Set(i_Key, NotNegative(i_Count)); }
    void SetWinStreak(Category i_Key, int32_t i_Count) { m_WinStreakForCategory.Set(i_Key, NotNegative(i_Count)); }
    void SetLoseStreak(Category i_Key, int32_t i_Count) { m_LoseStreakForCategory.Set(i_Key, NotNegative(i_Count)); }
    void SetMatch(const std::string& i_Weapon, int32_t i_Count) { m_MatchForWeapon.Set(i_Weapon, NotNegative(i_Count)); }
    void SetWin(const std::string& i_Weapon, int32_t i_Count) { m_WinForWeapon.Set(i_Weapon, NotNegative(i_Count)); }
    void SetWinStreak(const std::string& i_Weapon, int32_t i_Count) { m_WinStreakForWeapon.Set(i_Weapon, NotNegative(i_Count)); }
    void SetLoseStreak(const std::string& i_Weapon, int32_t i_Count) { m_LoseStreakForWeapon.Set(i_Weapon, NotNegative(i_Count)); }
    void SetLastWeaponUsed(Category i_Key, const std::string& i_Weapon) { m_LastWeaponUsedForCategory.Set(i_Key, i_Weapon); }
    void SetLastMatchWon(Category i_Key, bool i_Won) { m_LastMatchWonForCategory.Set(i_Key, i_Won); }
    void SetLastMatchWon(const std::string& i_Weapon, bool i_Won) { m_LastMatchWonForWeapon.Set(i_Weapon, i_Won); }

    // The keys come in the order they were first stored, as a copy that later changes don't
    // affect.
    std::vector<Category> matchForCategoryKeys() const { return m_MatchForCategory.keys(); }
    std::vector<Category> winForCategoryKeys() const { return m_WinForCategory.keys(); }
    std::vector<Category> winStreakForCategoryKeys() const { return m_WinStreakForCategory.keys(); }
    std::vector<Category> loseStreakForCategoryKeys() const { return m_LoseStreakForCategory.keys(); }
    std::vector<std::string> matchForWeaponKeys() const { return m_MatchForWeapon.keys(); }
    std::vector<std::string> winForWeaponKeys() const { return m_WinForWeapon.keys(); }
    std::vector<std::string> winStreakForWeaponKeys() const { return m_WinStreakForWeapon.keys(); }
    std::vector<std::string> loseStreakForWeaponKeys() const { return m_LoseStreakForWeapon.keys(); }
    std::vector<Category> lastWeaponUsedForCategoryKeys() const { return m_LastWeaponUsedForCategory.keys(); }
    std::vector<Category> lastMatchWonForCategoryKeys() const { return m_LastMatchWonForCategory.keys(); }
    std::vector<std::string> lastMatchWonForWeaponKeys() const { return m_LastMatchWonForWeapon.keys(); }

    // Records one finished match under All, under i_Category and under i_Weapon, and makes
    // i_Category the last category played.
    void AddMatch(Category i_Category, const std::string& i_Weapon, bool i_Won);
    // Empties all the maps and sets the last category back to None.
    void Clear();

private:
    static int32_t NotNegative(int32_t i_Count) { return i_Count < 0 ? 0 : i_Count; }
    // Both counts are 0 or more, so the difference can't overflow. Wins set higher than matches
    // give 0: 3 matches and 5 wins would be -2.
    static int32_t Losses(int32_t i_Matches, int32_t i_Wins) { return i_Matches - i_Wins < 0 ? 0 : i_Matches - i_Wins; }
    static bool Negated(bool i_Found, bool& io_Flag)
    {
        // Testing i_Found keeps a missing entry from turning into a lost match, since the lookup
        // left the flag false.
        io_Flag = i_Found && !io_Flag;
        return i_Found;
    }
    // One more, held at the top instead of wrapping.
    static int32_t Plus1(int32_t i_Count) { return i_Count == INT32_MAX ? i_Count : i_Count + 1; }
    // Counts the match and, if won, the win for one category; streaks and last-match entries are
    // left to AddMatch.
    void AddCategoryMatch(Category i_Category, const std::string& i_Weapon, bool i_Won);

    Category m_LastCategoryPlayed = Category::None;
    // Each map is filled on its own, so a key can be present in one and absent from another.
    ksPDOrderedMap<Category, int32_t> m_MatchForCategory;
    ksPDOrderedMap<Category, int32_t> m_WinForCategory;
    ksPDOrderedMap<Category, int32_t> m_WinStreakForCategory;
    ksPDOrderedMap<Category, int32_t> m_LoseStreakForCategory;
    ksPDOrderedMap<std::string, int32_t> m_MatchForWeapon;
    ksPDOrderedMap<std::string, int32_t> m_WinForWeapon;
    ksPDOrderedMap<std::string, int32_t> m_WinStreakForWeapon;
    ksPDOrderedMap<std::string, int32_t> m_LoseStreakForWeapon;
    ksPDOrderedMap<Category, std::string> m_LastWeaponUsedForCategory;
    ksPDOrderedMap<Category, bool> m_LastMatchWonForCategory;
    ksPDOrderedMap<std::string, bool> m_LastMatchWonForWeapon;
};
