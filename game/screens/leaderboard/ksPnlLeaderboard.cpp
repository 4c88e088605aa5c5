/*
 * Fills the leaderboard panel a page at a time from cloud script calls, with RankingListUtils
 * building the rows. Refresh starts a coroutine that clears the panel, waits for the first page,
 * then builds the player's own row and the list. Update starts a second coroutine for the next
 * page, which is merged into m_LeaderboardData. Both hide the player's row in the list before the
 * grid is laid out. Each coroutine has a request context of its own, so either request can be
 * cancelled without touching the other.
 */
#include "game/screens/leaderboard/ksPnlLeaderboard.h"

#include "engine/scene/SceneObject.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/screens/profile/ksPlayerCardUtils.h"
#include "game/screens/ranking/RankingListUtils.h"

#include <nlohmann/json.hpp>

namespace
{
using Rows = Kestrune::RankingListUtils;
}

void ksPnlLeaderboard::Awake()
{
    ksUIPanel::Awake();
    if (UIGrid* grid = m_Grid.Get())
        m_CenterOnChild = grid->gameObject()->GetComponent<UICenterOnChild>();
    if (UIScrollView* view = m_ScrollView.Get())
        m_ScrollBar = view->verticalScrollBar;
}

void ksPnlLeaderboard::OnEnable()
{
    ksUIPanel::OnEnable();
    if (m_RefreshOnOpen)
        Refresh();
    SetActive(m_Root, true);
    m_IsAddingData = false;
    SetActive(m_AddingEntriesLoading, false);
    // The connected() test keeps a second enable, with no disable between, from binding the button
    // twice and raising onBackEvent twice for one press.
    if (UIButton* button = m_BackButton.Get(); button && !m_BackClick.connected())
        m_BackClick = button->onClick.Connect([this] { onBackEvent.Raise(); });
}

void ksPnlLeaderboard::OnDisable()
{
    m_BackClick.Disconnect();
    // A stopped routine never reaches the lines that lower its flags and hide its marker, so that
    // is done here. m_IsLoading left true would block paging in Update.
    StopRoutines();
    m_IsLoading = false;
    m_IsAddingData = false;
    SetActive(m_AddingEntriesLoading, false);
    if (m_ClearOnClose)
        Clear();
}

void ksPnlLeaderboard::StopRoutines()
{
    // The routine and its cloud request are ended separately: each cancel names the same context
    // that the routine passed to RequestPage.
    StopCoroutine(m_RefreshRoutine);
    m_RefreshRoutine = {};
    ksPlayFabManager::CancelCloudScriptRequestMain(s_CloudScriptContext_Refresh);
    StopCoroutine(m_AddingDataRoutine);
    m_AddingDataRoutine = {};
    ksPlayFabManager::CancelCloudScriptRequestMain(s_CloudScriptContext_Adding);
}

void ksPnlLeaderboard::SetActive(const WeakRef<SceneObject>& i_Object, bool i_Active)
{
    if (SceneObject* object = i_Object.Get())
        object->SetActive(i_Active);
}

void ksPnlLeaderboard::SetVisible(bool i_Visible) { SetActive(m_Root, i_Visible); }

void ksPnlLeaderboard::Refresh()
{
    StopCoroutine(m_RefreshRoutine);
    ksPlayFabManager::CancelCloudScriptRequestMain(s_CloudScriptContext_Refresh);
    m_RefreshRoutine = StartCoroutine(Refresh_Routine());
}

void ksPnlLeaderboard::Clear()
{
    m_LeaderboardData.reset();
    if (ksUIRankingEntry* own = m_PlayerEntry.Get())
        Rows::DestroyRow(own->gameObject());
    m_PlayerEntry = nullptr;
    Rows::DestroyRows(m_RankingEntries);
}

Kestrune::RankingListUtils::List ksPnlLeaderboard::RankingList()
{
    // The result holds raw pointers taken from weak references at this moment, so it is made anew
    // for each use instead of being stored.
    return {m_RankingEntryTemplate.Get(), m_Grid.Get(), m_ScrollView.Get(), m_LeftPadding, m_RightPadding, &m_RankingEntries,
            [this](const std::string& i_PlayFabId) { OnEntrySelected(i_PlayFabId); }};
}

void ksPnlLeaderboard::RequestPage(const std::shared_ptr<PageCall>& i_Call, int i_Start, int i_Count, const std::string& i_Context)
{
    // The numbers travel as text: with ten rows a page, the second page goes out with
    // maxResultCount "10" and startPosition "10".
    Rows::RequestPage(i_Call, s_LeaderboardFunction,
                      {{"maxResultCount", std::to_string(i_Count)}, {"startPosition", std::to_string(i_Start)}, {"direction", "down"}}, i_Context);
}

Coroutine ksPnlLeaderboard::Refresh_Routine()
{
    Clear();
    SetActive(m_ContentRanking, false);
    SetActive(m_ContentLoading, true);
    m_IsLoading = true;
    auto call = std::make_shared<PageCall>();
    for (;;)
    {
        // There is no limit on tries. An answer without a page waits m_TimeBetweenRequest, 2
        // seconds by default, and asks again with the same call object until a page comes or the
        // routine is stopped.
        RequestPage(call, 0, m_PlayerPerRequest, s_CloudScriptContext_Refresh);
        co_await Rows::Arrived(call);
        if (call->page)
            break;
        co_await WaitForSeconds(m_TimeBetweenRequest);
    }
    // Stored before the build steps below: BuildPlayerEntry does nothing without it, and the
    // AddRows call dereferences it.
    m_LeaderboardData = std::move(call->page);
    m_IsLoading = false;
    SetActive(m_ContentLoading, false);
    SetActive(m_ContentRanking, true);
    BuildPlayerEntry();
    Rows::AddRows(RankingList(), *m_LeaderboardData);
    HideOwnRow();
    RepositionGrid();
    // The scroll itself is left to Update, which performs it once and lowers this flag.
    m_RescrollRequested = true;
    m_RefreshRoutine = {};
}

void ksPnlLeaderboard::BuildPlayerEntry()
{
    ksUIRankingEntry* rowTemplate = m_PlayerEntryTemplate.Get();
    SceneObject* slot = m_PlayerSlot.Get();
    if (!rowTemplate || !slot || !m_LeaderboardData)
        return;
    SceneObject* object = SceneObject::Instantiate(*rowTemplate->gameObject(), slot);
    object->SetName("Player");
    object->SetActive(true);
    ksUIRankingEntry* row = object->GetComponent<ksUIRankingEntry>();
    if (!row)
        return;
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    // Positions count from 0, so position 0 is shown as place 1. Without statistics the row falls
    // back to level 1 and 0 points.
    row->SetData(m_LeaderboardData->playerPosition() + 1, Kestrune::PlayerCardUtils::GetPlayerIcon(), Kestrune::PlayerCardUtils::GetPlayerName(),
                 statistics ? statistics->level() : 1, statistics ? statistics->xpPoints() : 0, m_LeaderboardData->playerStatValue(), true);
    Rows::StretchTo(object, slot, m_PlayerLeftPadding, m_PlayerRightPadding);
    m_PlayerEntry = row;
}

void ksPnlLeaderboard::OnEntrySelected(const std::string& i_PlayFabId)
{
    if (!m_LeaderboardData)
        return;
    const ksGetStatisticLeaderboardResult::Entry* entry = m_LeaderboardData->GetLeaderboardEntry(i_PlayFabId);
    if (!entry)
        return;
    // The record lives on this stack frame, so a listener that needs it after the event has to
    // copy it rather than keep the pointer.
    const ksPlayerInspectorData data = ksPlayerInspectorData::FromEntry(*entry);
    onPlayerInspectionRequestedEvent.Raise(&data);
}

void ksPnlLeaderboard::Update()
{
    if (m_RescrollRequested)
    {
        ScrollToTop();
        m_RescrollRequested = false;
    }
    UIScrollView* view = m_ScrollView.Get();
    UIScrollBar* bar = m_ScrollBar.Get();
    // Paging needs an active drag as well as the bar at its end, and the two flags keep a long
    // drag from starting a new request every frame.
    if (!view || !bar || !m_LeaderboardData || m_IsLoading || m_IsAddingData || !view->isDragging())
        return;
    // The list only grows downwards, from the place after the last one held.
    if (bar->value() >= 1.0f)
        StartAddingData(m_LeaderboardData->leaderboardEntryCount() == 0 ? 0 : m_LeaderboardData->maxPosition() + 1, m_PlayerPerRequest);
}

// Update passes 10 as the start when positions 0 to 9 are held, and 0 when the list is empty.
void ksPnlLeaderboard::StartAddingData(int i_Start, int i_Count)
{
    StopCoroutine(m_AddingDataRoutine);
    ksPlayFabManager::CancelCloudScriptRequestMain(s_CloudScriptContext_Adding);
    m_AddingDataRoutine = StartCoroutine(AddingData_Routine(i_Start, i_Count));
}

Coroutine ksPnlLeaderboard::AddingData_Routine(int i_Start, int i_Count)
{
    m_IsAddingData = true;
    SetActive(m_AddingEntriesLoading, true);
    auto call = std::make_shared<PageCall>();
    for (;;)
    {
        RequestPage(call, i_Start, i_Count, s_CloudScriptContext_Adding);
        co_await Rows::Arrived(call);
        if (call->page)
            break;
        co_await WaitForSeconds(m_TimeBetweenRequest);
    }
    // Clear can empty the data while the request is out. The page then has nothing to join and is
    // dropped, but the flag and the marker are still lowered below.
    if (m_LeaderboardData)
    {
        m_LeaderboardData->MergeWith(&*call->page, true);
        Rows::ShowMergedPage(RankingList(), *m_LeaderboardData);
        HideOwnRow();
    }
    RepositionGrid();
    m_IsAddingData = false;
    SetActive(m_AddingEntriesLoading, false);
    m_AddingDataRoutine = {};
}

void ksPnlLeaderboard::RepositionGrid()
{
    if (UIGrid* grid = m_Grid.Get())
        grid->Reposition();
}

// The player's own place has its slot above the list: the list leaves the player's row out
// rather than show it twice. The row is kept (hidden), so paging finds it as it finds the others.
void ksPnlLeaderboard::HideOwnRow()
{
    const std::string& self = PlayFabManager::currentUserPlayFabIdMain();
    // With an empty own id nothing is hidden, not even a row whose id is empty too.
    for (const WeakRef<ksUIRankingEntry>& ref : m_RankingEntries)
        if (ksUIRankingEntry* row = ref.Get(); row && !self.empty() && row->playerPlayFabId() == self)
            row->gameObject()->SetActive(false);
}

// Centring the second row shown leaves the first at the top of the view; with one row shown
// or none nothing moves.
void ksPnlLeaderboard::ScrollToTop()
{
    const UIGrid* grid = m_Grid.Get();
    if (!grid || !m_LeaderboardData || m_LeaderboardData->leaderboardEntryCount() <= 1)
        return;
    // Counts active rows only, because the player's own may be hidden: if that is the first child,
    // the second row shown is the third child.
    int shown = 0;
    for (Transform* child : grid->transform().children())
        if (child->gameObject().activeSelf() && ++shown == 2)
        {
            Rows::CenterOn(m_CenterOnChild.Get(), &child->gameObject());
            return;
        }
}
