/*
 * Keeps the same four counters in one global record and in three maps of records, keyed by
 * category, range id and weapon id. Reads by key go through Read, which never adds an entry, while
 * writes by key go through GetOrAdd. AddWin, AddDraw and AddLose each pick a method of the record
 * and hand it to Add, which applies it to the global record and to one entry of each map. The
 * setters change a single counter of a single record, so after using them it is up to the caller
 * that totals and breakdowns agree.
 */
#pragma once
#include "game/gamedata/playerdata/ksPDOrderedMap.h"
#include "game/gamedata/playerdata/ksPDVictoriesData.h"
#include "game/gamedata/constants/GameCategory.h"

#include <cstdint>
#include <string>
#include <vector>

// How many matches the player played, won, drew and lost: in total, by sight category, by
// range and by weapon ("Victories").
class ksPDVictories
{
public:
    using Counter = int32_t (ksPDVictoriesData::*)() const;

    // A reference into this object: it shows later changes and must not outlive the object.
    const ksPDVictoriesData& globalData() const { return m_GlobalData; }
    int32_t match() const { return m_GlobalData.match(); }
    int32_t win() const { return m_GlobalData.win(); }
    int32_t draw() const { return m_GlobalData.draw(); }
    int32_t lose() const { return m_GlobalData.lose(); }
    // The Get forms return the same totals as the short names above.
    int32_t GetMatch() const { return match(); }
    int32_t GetWin() const { return win(); }
    int32_t GetDraw() const { return draw(); }
    int32_t GetLose() const { return lose(); }
    // The total setters store the number as given and derive nothing from it: SetWin(5) on a fresh
    // object leaves match() at 0 and all three maps untouched.
    void SetMatch(int32_t i_Count) { m_GlobalData.SetMatch(i_Count); }
    void SetWin(int32_t i_Count) { m_GlobalData.SetWin(i_Count); }
    void SetDraw(int32_t i_Count) { m_GlobalData.SetDraw(i_Count); }
    void SetLose(int32_t i_Count) { m_GlobalData.SetLose(i_Count); }

    // The key lists are returned by value, so a caller may add entries while walking one; the list
    // it holds does not grow with them.
    std::vector<Kestrune::GameCategory> dataForCategoryKeys() const { return m_DataForCategory.keys(); }
    std::vector<std::string> dataForSceneryKeys() const { return m_DataForScenery.keys(); }
    std::vector<std::string> dataForWeaponKeys() const { return m_DataForWeapon.keys(); }

    // 0 when the key has no entry.
    int32_t GetMatchForCategory(Kestrune::GameCategory i_Key) const { return Read(m_DataForCategory, i_Key, &ksPDVictoriesData::match); }
    int32_t GetWinForCategory(Kestrune::GameCategory i_Key) const { return Read(m_DataForCategory, i_Key, &ksPDVictoriesData::win); }
    int32_t GetDrawForCategory(Kestrune::GameCategory i_Key) const { return Read(m_DataForCategory, i_Key, &ksPDVictoriesData::draw); }
    int32_t GetLoseForCategory(Kestrune::GameCategory i_Key) const { return Read(m_DataForCategory, i_Key, &ksPDVictoriesData::lose); }
    int32_t GetMatchForScenery(const std::string& i_Key) const { return Read(m_DataForScenery, i_Key, &ksPDVictoriesData::match); }
    int32_t GetWinForScenery(const std::string& i_Key) const { return Read(m_DataForScenery, i_Key, &ksPDVictoriesData::win); }
    int32_t GetDrawForScenery(const std::string& i_Key) const { return Read(m_DataForScenery, i_Key, &ksPDVictoriesData::draw); }
    int32_t GetLoseForScenery(const std::string& i_Key) const { return Read(m_DataForScenery, i_Key, &ksPDVictoriesData::lose); }
    int32_t GetMatchForWeapon(const std::string& i_Key) const { return Read(m_DataForWeapon, i_Key, &ksPDVictoriesData::match); }
    int32_t GetWinForWeapon(const std::string& i_Key) const { return Read(m_DataForWeapon, i_Key, &ksPDVictoriesData::win); }
    int32_t GetDrawForWeapon(const std::string& i_Key) const { return Read(m_DataForWeapon, i_Key, &ksPDVictoriesData::draw); }
    int32_t GetLoseForWeapon(const std::string& i_Key) const { return Read(m_DataForWeapon, i_Key, &ksPDVictoriesData::lose); }

    // Create the key's entry (all 0) when missing, then set the one counter.
    void SetMatchForCategory(Kestrune::GameCategory i_Key, int32_t i_Count) { m_DataForCategory.GetOrAdd(i_Key).SetMatch(i_Count); }
    // On a new key, a count of 3 gives an entry with win 3 and match 0, since the match counter is
    // not raised along with it.
    void SetWinForCategory(Kestrune::GameCategory i_Key, int32_t i_Count) { m_DataForCategory.GetOrAdd(i_Key).SetWin(i_Count); }
    void SetDrawForCategory(Kestrune::GameCategory i_Key, int32_t i_Count) { m_DataForCategory.GetOrAdd(i_Key).SetDraw(i_Count); }
    void SetLoseForCategory(Kestrune::GameCategory i_Key, int32_t i_Count) { m_DataForCategory.GetOrAdd(i_Key).SetLose(i_Count); }
    void SetMatchForScenery(const std::string& i_Key, int32_t i_Count) { m_DataForScenery.GetOrAdd(i_Key).SetMatch(i_Count); }
    void SetWinForScenery(const std::string& i_Key, int32_t i_Count) { m_DataForScenery.GetOrAdd(i_Key).SetWin(i_Count); }
    void SetDrawForScenery(const std::string& i_Key, int32_t i_Count) { m_DataForScenery.GetOrAdd(i_Key).SetDraw(i_Count); }
    void SetLoseForScenery(const std::string& i_Key, int32_t i_Count) { m_DataForScenery.GetOrAdd(i_Key).SetLose(i_Count); }
    void SetMatchForWeapon(const std::string& i_Key, int32_t i_Count) { m_DataForWeapon.GetOrAdd(i_Key).SetMatch(i_Count); }
    void SetWinForWeapon(const std::string& i_Key, int32_t i_Count) { m_DataForWeapon.GetOrAdd(i_Key).SetWin(i_Count); }
    void SetDrawForWeapon(const std::string& i_Key, int32_t i_Count) { m_DataForWeapon.GetOrAdd(i_Key).SetDraw(i_Count); }
    void SetLoseForWeapon(const std::string& i_Key, int32_t i_Count) { m_DataForWeapon.GetOrAdd(i_Key).SetLose(i_Count); }

    // One match to the totals and to the entries of the category, the range and the weapon.
    void AddWin(Kestrune::GameCategory i_Category, const std::string& i_SceneryId, const std::string& i_WeaponId)
    {
        // The method named here is the record's own AddWin, which raises match and win together.
        // Starting from an empty object, one call leaves match 1 and win 1 in the totals and in
        // one entry of each map.
        Add(&ksPDVictoriesData::AddWin, i_Category, i_SceneryId, i_WeaponId);
    }
    void AddDraw(Kestrune::GameCategory i_Category, const std::string& i_SceneryId, const std::string& i_WeaponId)
    {
        Add(&ksPDVictoriesData::AddDraw, i_Category, i_SceneryId, i_WeaponId);
    }
    void AddLose(Kestrune::GameCategory i_Category, const std::string& i_SceneryId, const std::string& i_WeaponId)
    {
        Add(&ksPDVictoriesData::AddLose, i_Category, i_SceneryId, i_WeaponId);
    }

    // All four parts are reset together, because clearing only some would leave totals that the
    // breakdowns no longer explain.
    void Clear()
    {
        m_GlobalData.Clear();
        m_DataForCategory.Clear();
        m_DataForScenery.Clear();
        m_DataForWeapon.Clear();
    }

private:
    // A template because the maps differ in key type, while the counter is chosen by a pointer to
    // a const getter of the record. Find is used rather than GetOrAdd so that asking about an
    // unknown key works on a const map and leaves the key lists as they were.
    template <typename Map, typename Key>
    static int32_t Read(const Map& i_Map, const Key& i_Key, Counter i_Counter)
    {
        const ksPDVictoriesData* data = i_Map.Find(i_Key);
        return data ? (data->*i_Counter)() : 0;
    }
    // Applies one record method in four places, which keeps the totals and the three breakdowns in
    // step. The ids are not checked, so an empty id is counted under its own entry like others.
    // After one win and one loss with the same new weapon, its entry holds match 2, win 1, lose 1.
    void Add(void (ksPDVictoriesData::*i_Add)(), Kestrune::GameCategory i_Category, const std::string& i_SceneryId, const std::string& i_WeaponId)
    {
        (m_GlobalData.*i_Add)();
        (m_DataForCategory.GetOrAdd(i_Category).*i_Add)();
        (m_DataForScenery.GetOrAdd(i_SceneryId).*i_Add)();
        (m_DataForWeapon.GetOrAdd(i_WeaponId).*i_Add)();
    }

    ksPDVictoriesData m_GlobalData;
    // The category is used as passed, so None or All would get an entry of its own and is not
    // spread over the real categories.
    ksPDOrderedMap<Kestrune::GameCategory, ksPDVictoriesData> m_DataForCategory;
    // Keyed by the range's id, which the methods call scenery.
    ksPDOrderedMap<std::string, ksPDVictoriesData> m_DataForScenery;
    ksPDOrderedMap<std::string, ksPDVictoriesData> m_DataForWeapon;
};
