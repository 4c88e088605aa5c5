#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITexture.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/achievements/ksUIAchievement.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The achievements page: one card per achievement of the catalogue, ordered each time the page
// opens so that rewards waiting to be claimed come first, then collected ones, then locked
// ones. The menu flow binds the claim, back and game-services events and calls Refresh()
// after a claim went through.
class ksPnlAchievements : public ksUIPanel
{
public:
    bool m_RefreshOnOpen = true;
    WeakRef<ksUIAchievement> m_UIAchievementTemplate;
    WeakRef<UIScrollView> m_ScrollView;
    WeakRef<UIGrid> m_Grid;
    std::shared_ptr<Sprite> m_PlayStoreIcon;
    WeakRef<UITexture> m_AchievementsIcon;
    WeakRef<UIButton> m_AchievementsButton;
    WeakRef<UIButton> m_BackButton;
    int m_LeftPadding = 0;
    int m_RightPadding = 0;

    Event<const std::string&> onClaimAchievementRequested;
    Event<> onBackRequestedEvent;
    Event<> onShowAchievementsRequestedEvent;

    bool refreshOnOpen() const { return m_RefreshOnOpen; }
    void SetRefreshOnOpen(bool i_Refresh) { m_RefreshOnOpen = i_Refresh; }

    // Each card takes the player's current state; the order stays until the page opens again.
    void Refresh();
    // Card lookups, first match; nothing or -1 when absent.
    ksUIAchievement* GetUIAchievement(std::string_view i_AchievementId) const;
    ksUIAchievement* GetUIAchievement(int i_Index) const;
    int FindIndexOf(std::string_view i_AchievementId) const;
    int cardCount() const { return static_cast<int>(m_UIAchievements.size()); }
    // Ids of the sorted cards, top first.
    const std::vector<std::string>& sortedAchievementIds() const { return m_SortedAchievementIds; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetupAchievementsButton();
    void BuildCards();
    void Sort();
    void ScrollToTop();

    std::vector<WeakRef<ksUIAchievement>> m_UIAchievements;
    std::vector<std::string> m_SortedAchievementIds;
    bool m_FirstUpdateDone = false;
    WeakRef<UICenterOnChild> m_CenterOnChild;
    ScopedConnection m_BackClick;
    ScopedConnection m_AchievementsClick;
};
