#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "game/backend/results/ksGetPremiumTournamentLeaderboardResult.h"
#include "game/backend/results/ksGetStatisticLeaderboardResult.h"
#include "game/gamedata/tournaments/ksPremiumTournamentRewardLevel.h"
#include "game/match/hud/widgets/ksUIInstructions.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/ranking/RankingListUtils.h"
#include "game/screens/ranking/ksPlayerInspectorData.h"
#include "game/screens/ranking/ksUIPremiumTournamentInfo.h"
#include "game/screens/ranking/ksUIPremiumTournamentPrizeButton.h"
#include "game/screens/ranking/ksUIPremiumTournamentRewards.h"
#include "game/screens/ranking/ksUIRankingEntry.h"

#include <optional>
#include <string>
#include <vector>

// The ranking of one premium-tournament event in one league: the league's table as a
// scrolling list read a page at a time (a further page above or below while the player drags
// past an end), the event's leader in a slot of its own, the countdown to the event's end, a
// prize button with the prize of the player's place that opens the prize bands, and the
// information and instruction cards. Failed requests are repeated until they succeed, with a
// loading marker up; nothing is shown to the player meanwhile.
//
// The menu opens it, then SetData(tournament, event, league) and Refresh(); it hides the list
// with SetVisible(false) while the player inspector is open.
class ksPnlPremiumTournament : public ksUIPanel
{
public:
    static inline const std::string s_CloudScriptContext_Refresh = "Tournament_Refresh";
    static inline const std::string s_CloudScriptContext_Adding = "Tournament_Adding";
    static inline const std::string s_LeaderboardFunction = "GetPremiumTournamentLeaderboard";
    static inline const std::string s_PageFunction = "GetStatisticLeaderboard";
    static inline const std::string s_PrizeText_Deciding = "???";

    int m_PlayerPerRequest = 10;
    // Seconds before a failed request is sent again (0: the next frame); the scene sets it.
    float m_TimeBetweenRequest = 0.0f;

    WeakRef<SceneObject> m_Root;
    WeakRef<SceneObject> m_ContentRanking;
    WeakRef<SceneObject> m_ContentNoUsers;
    WeakRef<SceneObject> m_ContentNoEvent;
    WeakRef<SceneObject> m_ContentLoading;
    WeakRef<SceneObject> m_AddingEntriesLoading;
    std::vector<WeakRef<UILabel>> m_Timers;
    WeakRef<ksUIPremiumTournamentPrizeButton> m_PrizeButton;
    WeakRef<UILabel> m_PrizeButtonCoins;
    WeakRef<UILabel> m_PrizeButtonBucks;
    WeakRef<UIButton> m_InfoButton;
    WeakRef<UIButton> m_BackButton;
    WeakRef<SceneObject> m_TopPlayerSlot;
    WeakRef<ksUIRankingEntry> m_TopPlayerEntryTemplate;
    WeakRef<ksUIRankingEntry> m_RankingEntryTemplate;
    WeakRef<UIScrollView> m_ScrollView;
    WeakRef<UIGrid> m_Grid;
    WeakRef<ksUIPremiumTournamentRewards> m_RewardsPanel;
    WeakRef<ksUIPremiumTournamentInfo> m_InfoPanel;
    WeakRef<ksUIInstructions> m_InstructionsPanel;
    int m_PlayerLeftPadding = 0;
    int m_PlayerRightPadding = 0;
    int m_LeftPadding = 0;
    int m_RightPadding = 0;

    // Raised with the record of a competitor's row; never with nothing.
    Event<const ksPlayerInspectorData*> onPlayerInspectionRequestedEvent;
    Event<> onBackEvent;

    // The event shown; nothing else happens until Refresh().
    void SetData(std::string i_TournamentId, std::string i_EventId, std::string i_LeagueId);
    // Restarts the refresh: the rows go, the first page is asked for again.
    void Refresh();
    // Forgets the event, then stops the routines and drops the page and the rows.
    void Clear();
    void SetVisible(bool i_Visible);

    const std::string& tournamentId() const { return m_TournamentId; }
    const std::string& eventId() const { return m_EventId; }
    const std::string& leagueId() const { return m_LeagueId; }
    bool isLoading() const { return m_IsLoading; }
    bool isAddingData() const { return m_IsAddingData; }
    bool isRewardPanelOpened() const { return m_RewardPanelOpened; }
    bool isInfoPanelOpened() const { return m_InfoPanelOpened; }
    bool isInstructionPanelOpened() const { return m_InstructionPanelOpened; }
    bool hasAnyPanelOpened() const { return m_RewardPanelOpened || m_InfoPanelOpened || m_InstructionPanelOpened; }
    const ksGetPremiumTournamentLeaderboardResult* leaderboardData() const { return m_LeaderboardData ? &*m_LeaderboardData : nullptr; }
    ksUIRankingEntry* topPlayerEntry() const { return m_TopPlayerEntry.Get(); }
    const std::vector<WeakRef<ksUIRankingEntry>>& rankingEntries() const { return m_RankingEntries; }
    const std::vector<ksPremiumTournamentRewardLevel>& rewardLevels() const { return m_RewardLevels; }

    using LeaderboardCall = Kestrune::RankingListUtils::PageCall<ksGetPremiumTournamentLeaderboardResult>;
    using PageCall = Kestrune::RankingListUtils::PageCall<ksGetStatisticLeaderboardResult>;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Coroutine Refresh_Routine();
    Coroutine AddingData_Routine(int i_Start, int i_Count);
    void StartAddingData(bool i_Up, int i_Start, int i_Count);
    void ClearContent(bool i_StopRefresh);
    void StopRefreshRoutine();
    void StopAddingDataRoutine();
    void ShowOnly(const WeakRef<SceneObject>& i_Content);
    void BuildTopPlayerEntry();
    Kestrune::RankingListUtils::List RankingList();
    void UpdateRewardLevels();
    void SetPrize(const std::string& i_Coins, const std::string& i_Bucks);
    void ScrollToPlayer();
    void UpdatePaging();
    void UpdateCountdown();
    void OnEntrySelected(const std::string& i_PlayFabId);
    void OnTopPlayerSelected();
    void OnPrizeButtonClicked();
    void OpenRewardsPanel();
    void CloseRewardsPanel();
    void OpenInfoPanel();
    void CloseInfoPanel();
    void OpenInstructionsPanel();
    void CloseInstructionsPanel();
    void OnInstructionsProceed();
    static void SetActive(const WeakRef<SceneObject>& i_Object, bool i_Active);

    std::string m_TournamentId;
    std::string m_EventId;
    std::string m_LeagueId;
    std::optional<ksGetPremiumTournamentLeaderboardResult> m_LeaderboardData;
    WeakRef<ksUIRankingEntry> m_TopPlayerEntry;
    std::vector<WeakRef<ksUIRankingEntry>> m_RankingEntries;
    std::vector<ksPremiumTournamentRewardLevel> m_RewardLevels;
    bool m_IsLoading = false;
    bool m_IsAddingData = false;
    bool m_AddingDataUp = false;
    bool m_RescrollRequested = false;
    bool m_RewardPanelOpened = false;
    bool m_InfoPanelOpened = false;
    bool m_InstructionPanelOpened = false;
    CoroutineHandle m_RefreshRoutine;
    CoroutineHandle m_AddingDataRoutine;
    WeakRef<UICenterOnChild> m_CenterOnChild;
    WeakRef<UIScrollBar> m_ScrollBar;
    ScopedConnection m_BackClick;
    ScopedConnection m_InfoClick;
    ScopedConnection m_PrizeClick;
    ScopedConnection m_RewardsClose;
    ScopedConnection m_InfoClose;
    ScopedConnection m_InstructionsProceed;
};
