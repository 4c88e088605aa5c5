/*
 * Models one leaderboard row, filled either from a JSON object or by copying from a row of another
 * page type. The account id is the row's identity: the list searches and merges by it, and a merge
 * copies the other fields around it. The stat value decides the row's order, while the position is
 * rewritten each time the list sorts. Nothing here checks ranges, so values are held as they were
 * read or set.
 */
#pragma once
#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// One row of a leaderboard page. Each page type has its own entry type (the Page parameter
// tells them apart); both read and hold the same fields.
template <typename Page>
class ksLeaderboardEntry
{
public:
    // Nothing for no object; throws for a member of a refused kind.
    static std::optional<ksLeaderboardEntry> BuildFromJson(const nlohmann::json* i_Object)
    {
        if (i_Object == nullptr)
            return std::nullopt;
        // The fields are filled in a local row, so a throw in the middle leaves no partial row
        // behind. It travels on through the list's Read to the page's builder, which then gives no
        // page at all.
        ksLeaderboardEntry entry;
        entry.m_PlayFabId = PlayFabUtils::GetString(i_Object, "playfab_id");
        entry.m_DisplayName = PlayFabUtils::GetString(i_Object, "display_name");
        entry.m_StatValue = ksPlayFabUtils::ReadInt(i_Object, "stat_value");
        entry.m_Position = ksPlayFabUtils::ReadInt(i_Object, "position");
        entry.m_IsLocalPlayer = ksPlayFabUtils::ReadBool(i_Object, "is_local_player");
        entry.m_StatLevel = ksPlayFabUtils::ReadInt(i_Object, "stat_level");
        entry.m_StatMatchPlayed = ksPlayFabUtils::ReadInt(i_Object, "stat_matchPlayed");
        entry.m_StatMatchWon = ksPlayFabUtils::ReadInt(i_Object, "stat_matchWon");
        entry.m_StatPerfectHit = ksPlayFabUtils::ReadInt(i_Object, "stat_perfectHit");
        // The lookup keys do not always match the member names: "stat_targhetHit" fills
        // m_StatTargetHit and "stat_totalShoot" fills m_StatTotalShots. Renaming a member must
        // leave these texts alone.
        entry.m_StatTargetHit = ksPlayFabUtils::ReadInt(i_Object, "stat_targhetHit");
        entry.m_StatTotalShots = ksPlayFabUtils::ReadInt(i_Object, "stat_totalShoot");
        entry.m_StatXpPoints = ksPlayFabUtils::ReadInt(i_Object, "stat_xpPoint");
        entry.m_ProfileImageUrl = PlayFabUtils::GetString(i_Object, "profile_image_url");
        return entry;
    }

    // Everything a merge copies from another page's row: all but the local-player flag.
    template <typename Other>
    void CopyMergedFields(const ksLeaderboardEntry<Other>& i_Other)
    {
        // Goes through the getters because a row of another page type is a different class, whose
        // private members are out of reach here. The account id is not copied either: the caller
        // has already matched it or set it. A new stat field must be added here as well, or merged
        // rows will keep its old value.
        m_DisplayName = i_Other.displayName();
        m_StatValue = i_Other.statValue();
        // Provisional when the list sorts afterwards, since Sort assigns fresh positions.
        m_Position = i_Other.position();
        m_ProfileImageUrl = i_Other.profileImageUrl();
        m_StatLevel = i_Other.statLevel();
        m_StatMatchPlayed = i_Other.statMatchPlayed();
        m_StatMatchWon = i_Other.statMatchWon();
        m_StatPerfectHit = i_Other.statPerfectHit();
        m_StatTargetHit = i_Other.statTargetHit();
        m_StatTotalShots = i_Other.statTotalShots();
        m_StatXpPoints = i_Other.statXpPoints();
    }

    const std::optional<std::string>& playFabId() const { return m_PlayFabId; }
    // Set this before the row joins a list, because rows are found and merged by this id.
    void SetPlayFabId(std::optional<std::string> i_Value) { m_PlayFabId = std::move(i_Value); }
    const std::optional<std::string>& displayName() const { return m_DisplayName; }
    void SetDisplayName(std::optional<std::string> i_Value) { m_DisplayName = std::move(i_Value); }
    int statValue() const { return m_StatValue; }
    void SetStatValue(int i_Value) { m_StatValue = i_Value; }
    int position() const { return m_Position; }
    // Also called by the list's Sort, which overwrites whatever was set before.
    void SetPosition(int i_Value) { m_Position = i_Value; }
    bool isLocalPlayer() const { return m_IsLocalPlayer; }
    void SetIsLocalPlayer(bool i_Value) { m_IsLocalPlayer = i_Value; }
    int statLevel() const { return m_StatLevel; }
    void SetStatLevel(int i_Value) { m_StatLevel = i_Value; }
    int statMatchPlayed() const { return m_StatMatchPlayed; }
    void SetStatMatchPlayed(int i_Value) { m_StatMatchPlayed = i_Value; }
    int statMatchWon() const { return m_StatMatchWon; }
    void SetStatMatchWon(int i_Value) { m_StatMatchWon = i_Value; }
    int statPerfectHit() const { return m_StatPerfectHit; }
    void SetStatPerfectHit(int i_Value) { m_StatPerfectHit = i_Value; }
    int statTargetHit() const { return m_StatTargetHit; }
    void SetStatTargetHit(int i_Value) { m_StatTargetHit = i_Value; }
    int statTotalShots() const { return m_StatTotalShots; }
    void SetStatTotalShots(int i_Value) { m_StatTotalShots = i_Value; }
    int statXpPoints() const { return m_StatXpPoints; }
    void SetStatXpPoints(int i_Value) { m_StatXpPoints = i_Value; }
    const std::optional<std::string>& profileImageUrl() const { return m_ProfileImageUrl; }
    void SetProfileImageUrl(std::optional<std::string> i_Value) { m_ProfileImageUrl = std::move(i_Value); }

private:
    // Empty text and nothing compare as different ids, so a default row does not match a row whose
    // id is absent.
    std::optional<std::string> m_PlayFabId = std::string();
    std::optional<std::string> m_DisplayName = std::string();
    int m_StatValue = 0;
    int m_Position = 0;
    // A row appended by a merge keeps this false, and an updated row keeps the flag it had.
    bool m_IsLocalPlayer = false;
    int m_StatLevel = 0;
    int m_StatMatchPlayed = 0;
    int m_StatMatchWon = 0;
    int m_StatPerfectHit = 0;
    int m_StatTargetHit = 0;
    int m_StatTotalShots = 0;
    int m_StatXpPoints = 0;
    std::optional<std::string> m_ProfileImageUrl = std::string();
};
