#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "game/backend/results/ksGetStatisticLeaderboardResult.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/ranking/ksPlayerInspectorData.h"
#include "game/screens/ranking/RankingListUtils.h"
#include "game/screens/ranking/ksUIRankingEntry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The global leaderboard: the player's own place in a slot of its own above a list of the
// leaders, read from the back end a page at a time; dragging past the bottom of the list asks
// for the next page. Failed requests are repeated until they succeed, with a loading marker up.
class ksPnlLeaderboard : public ksUIPanel
{
public:
    static inline const std::string s_CloudScriptContext_Refresh = "Leaderboard_Refresh";
    static inline const std::string s_CloudScriptContext_Adding = "Leaderboard_Adding";
    static inline const std::string s_LeaderboardFunction = "GetDefaultLeaderboard";

    bool m_RefreshOnOpen = true;
    bool m_ClearOnClose = true;
    int m_PlayerPerRequest = 10;
    float m_TimeBetweenRequest = 2.0f;

    WeakRef<SceneObject> m_Root;
    WeakRef<SceneObject> m_ContentRanking;
    WeakRef<SceneObject> m_ContentLoading;
    WeakRef<SceneObject> m_AddingEntriesLoading;
    WeakRef<SceneObject> m_PlayerSlot;
    WeakRef<ksUIRankingEntry> m_PlayerEntryTemplate;
    WeakRef<ksUIRankingEntry> m_RankingEntryTemplate;
    WeakRef<UIScrollView> m_ScrollView;
    WeakRef<UIGrid> m_Grid;
    WeakRef<UIButton> m_BackButton;
    int m_PlayerLeftPadding = 0;
    int m_PlayerRightPadding = 0;
    int m_LeftPadding = 0;
    int m_RightPadding = 0;

    // Raised with the record of another player's row; never with nothing.
    Event<const ksPlayerInspectorData*> onPlayerInspectionRequestedEvent;
    Event<> onBackEvent;

    // Restarts the refresh: the rows go, the first page is asked for again.
    void Refresh();
    void Clear();
    void SetVisible(bool i_Visible);

    bool isLoading() const { return m_IsLoading; }
    bool isAddingData() const { return m_IsAddingData; }
    bool refreshOnOpen() const { return m_RefreshOnOpen; }
    void SetRefreshOnOpen(bool i_Value) { m_RefreshOnOpen = i_Value; }
    bool clearOnClose() const { return m_ClearOnClose; }
    void SetClearOnClose(bool i_Value) { m_ClearOnClose = i_Value; }
    const ksGetStatisticLeaderboardResult* leaderboardData() const { return m_LeaderboardData ? &*m_LeaderboardData : nullptr; }
    ksUIRankingEntry* playerEntry() const { return m_PlayerEntry.Get(); }
    const std::vector<WeakRef<ksUIRankingEntry>>& rankingEntries() const { return m_RankingEntries; }

    // One answer of a page request, shared with the request's callbacks so that they outlive
    // neither the panel nor a stopped routine unsafely.
    using PageCall = Kestrune::RankingListUtils::PageCall<ksGetStatisticLeaderboardResult>;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Coroutine Refresh_Routine();
    Coroutine AddingData_Routine(int i_Start, int i_Count);
    static void RequestPage(const std::shared_ptr<PageCall>& i_Call, int i_Start, int i_Count, const std::string& i_Context);
    void StartAddingData(int i_Start, int i_Count);
    void BuildPlayerEntry();
    Kestrune::RankingListUtils::List RankingList();
    void OnEntrySelected(const std::string& i_PlayFabId);
    void ScrollToTop();
    void HideOwnRow();
    void RepositionGrid();
    void StopRoutines();
    static void SetActive(const WeakRef<SceneObject>& i_Object, bool i_Active);

    std::optional<ksGetStatisticLeaderboardResult> m_LeaderboardData;
    WeakRef<ksUIRankingEntry> m_PlayerEntry;
    std::vector<WeakRef<ksUIRankingEntry>> m_RankingEntries;
    bool m_IsLoading = false;
    bool m_IsAddingData = false;
    bool m_RescrollRequested = false;
    CoroutineHandle m_RefreshRoutine;
    CoroutineHandle m_AddingDataRoutine;
    WeakRef<UICenterOnChild> m_CenterOnChild;
    WeakRef<UIScrollBar> m_ScrollBar;
    ScopedConnection m_BackClick;
};
