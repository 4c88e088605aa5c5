#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "game/gamedata/tournaments/ksPremiumTournamentRewardLevel.h"
#include "game/screens/ranking/ksUIPremiumTournamentRewardLevel.h"

#include <string>
#include <string_view>
#include <vector>

// The ranking's prize bands: one row per band in a scrolling list, the player's band marked.
class ksUIPremiumTournamentRewards : public Component
{
public:
    WeakRef<ksUIPremiumTournamentRewardLevel> m_RewardLevelTemplate;
    WeakRef<UIScrollView> m_ScrollView;
    WeakRef<UIGrid> m_Grid;
    WeakRef<UIButton> m_CloseButton;
    int m_LeftPadding = 0;
    int m_RightPadding = 0;

    Event<> onCloseEvent;

    const std::vector<WeakRef<ksUIPremiumTournamentRewardLevel>>& premiumTournamentRewardLevels() const { return m_PremiumTournamentRewardLevels; }

    // Destroys every row.
    void Clear();
    void AddRewardLevel(const ksPremiumTournamentRewardLevel* i_Level);
    // Tints the rows of that zone, and only those.
    void SetAsCurrent(std::string_view i_ZoneId);
    // First match; nothing, or -1, when absent.
    ksUIPremiumTournamentRewardLevel* GetUIPremiumTournamentRewardLevel(std::string_view i_ZoneId) const;
    ksUIPremiumTournamentRewardLevel* GetUIPremiumTournamentRewardLevel(int i_Index) const;
    int FindIndexOf(std::string_view i_ZoneId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<WeakRef<ksUIPremiumTournamentRewardLevel>> m_PremiumTournamentRewardLevels;
    ScopedConnection m_CloseClick;
};
