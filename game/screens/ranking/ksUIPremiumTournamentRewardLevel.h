#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

#include <string>

// One prize band in the rewards list: its places ("Pos 4 - 6", or one place), the prize of each
// player in it, and a background tinted while it is the band of the player's place.
class ksUIPremiumTournamentRewardLevel : public Component
{
public:
    static inline const std::string s_TextId_Pos = "bl_zone_pos";

    KS_CLONEABLE(ksUIPremiumTournamentRewardLevel)
    ksUIPremiumTournamentRewardLevel() = default;
    // A copy of the template re-points its parts at its own hierarchy the first time it is used.
    ksUIPremiumTournamentRewardLevel(const ksUIPremiumTournamentRewardLevel& i_Other)
        : Component(i_Other), m_Back(i_Other.m_Back), m_Players(i_Other.m_Players), m_Coins(i_Other.m_Coins), m_Bucks(i_Other.m_Bucks),
          m_CurrentLevelColor(i_Other.m_CurrentLevelColor), m_PremiumTournamentRewardLevelId(i_Other.m_PremiumTournamentRewardLevelId),
          m_CopiedFrom(&i_Other)
    {
    }

    WeakRef<UIWidget> m_Back;
    WeakRef<UILabel> m_Players;
    WeakRef<UILabel> m_Coins;
    WeakRef<UILabel> m_Bucks;
    Color m_CurrentLevelColor = Color::white();
    std::string m_PremiumTournamentRewardLevelId;

    const std::string& premiumTournamentRewardLevelId() const { return m_PremiumTournamentRewardLevelId; }
    void SetPremiumTournamentRewardLevelId(std::string i_Id) { m_PremiumTournamentRewardLevelId = std::move(i_Id); }

    // 0-based places; shown 1-based.
    void SetPlayers(int i_MinPosition, int i_MaxPosition);
    void SetRewards(int i_Coins, int i_Bucks)
    {
        SetCoins(i_Coins);
        SetBucks(i_Bucks);
    }
    void SetCoins(int i_Amount);
    void SetBucks(int i_Amount);
    void SetIsCurrent(bool i_IsCurrent);

protected:
    void Awake() override { EnsureParts(); }

private:
    void EnsureParts();

    WeakRef<const ksUIPremiumTournamentRewardLevel> m_CopiedFrom;
};
