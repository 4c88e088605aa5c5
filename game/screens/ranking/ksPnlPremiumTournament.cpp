/*
 * Runs a ranking screen from one restartable refresh routine and a paging routine beside it.
 * Refresh_Routine clears the screen, renews the event calendar when due, reads the first page into
 * m_LeaderboardData, and builds the leader's row, the list and the prize from it. Update then
 * works from that state each frame: it scrolls once after a refresh, starts AddingData_Routine
 * when a drag reaches an end of the list, and rewrites the countdown. SetData must give the three
 * ids before Refresh, or the screen ends on the no-event content. A pressed row is looked up in
 * the held page and passed on as an event.
 */
#include "game/screens/ranking/ksPnlPremiumTournament.h"

#include "engine/scene/SceneObject.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/data/PlayFabTime.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/rules/ksPlayerUtils.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/presentation/analytics/GA.h"
#include "game/screens/events/ksPremiumTournamentSnapshot.h"
#include "game/screens/ranking/PremiumTournamentRewardUtils.h"
#include "game/screens/tournaments/ksPremiumTournamentTexts.h"

#include <nlohmann/json.hpp>

namespace
{
using Rows = Kestrune::RankingListUtils;
using Utils = Kestrune::PremiumTournamentUtils;
}

// Finds the two helpers that are not wired directly: the centring component on the grid's object
// and the scroll view's vertical bar. Without the first ScrollToPlayer does nothing, and without
// the second UpdatePaging does nothing.
void ksPnlPremiumTournament::Awake()
{
    ksUIPanel::Awake();
    if (UIGrid* grid = m_Grid.Get())
        m_CenterOnChild = grid->gameObject()->GetComponent<UICenterOnChild>();
    if (UIScrollView* view = m_ScrollView.Get())
        m_ScrollBar = view->verticalScrollBar;
}

// Puts the panel in its starting state with the four contents hidden; one of them appears when
// Refresh() runs. The connections made here last until OnDisable.
void ksPnlPremiumTournament::OnEnable()
{
    ksUIPanel::OnEnable();
    if (ksUIPremiumTournamentPrizeButton* prize = m_PrizeButton.Get())
        m_PrizeClick = prize->onButtonClickedEvent.Connect([this] { OnPrizeButtonClicked(); });
    if (ksUIPremiumTournamentRewards* rewards = m_RewardsPanel.Get())
        m_RewardsClose = rewards->onCloseEvent.Connect([this] { CloseRewardsPanel(); });
    // First-time chain: while showTournamentInstructions() holds, OnEnable opens the information
    // card, closing it opens the instructions, and OnInstructionsProceed clears the setting.
    // Afterwards closing the information card leads nowhere else.
    if (ksUIPremiumTournamentInfo* info = m_InfoPanel.Get())
        m_InfoClose = info->onCloseEvent.Connect([this] {
            CloseInfoPanel();
            if (ksPlayerUtils::showTournamentInstructions())
                OpenInstructionsPanel();
        });
    if (ksUIInstructions* instructions = m_InstructionsPanel.Get())
        m_InstructionsProceed = instructions->onProceedEvent().Connect([this] { OnInstructionsProceed(); });
    if (UIButton* button = m_InfoButton.Get(); button && !m_InfoClick.connected())
        m_InfoClick = button->onClick.Connect([this] { OpenInfoPanel(); });
    if (UIButton* button = m_BackButton.Get(); button && !m_BackClick.connected())
        m_BackClick = button->onClick.Connect([this] { onBackEvent.Raise(); });
    for (const WeakRef<SceneObject>* content : {&m_ContentLoading, &m_ContentRanking, &m_ContentNoUsers, &m_ContentNoEvent})
        SetActive(*content, false);
    CloseRewardsPanel();
    SetPrize(s_PrizeText_Deciding, s_PrizeText_Deciding);
    // With no bands held, Update hides the prize button until a refresh fills them again.
    m_RewardLevels.clear();
    CloseInfoPanel();
    CloseInstructionsPanel();
    SetActive(m_Root, true);
    m_IsAddingData = false;
    SetActive(m_AddingEntriesLoading, false);
    // Must come after CloseInfoPanel() above, which would otherwise shut the card again at once.
    if (ksPlayerUtils::showTournamentInstructions())
        OpenInfoPanel();
}

// Stops the work but keeps the ids, the page and the rows, which Clear() drops. The rows stay out
// of sight after the next OnEnable until a refresh rebuilds them.
void ksPnlPremiumTournament::OnDisable()
{
    StopRefreshRoutine();
    StopAddingDataRoutine();
    // A stopped routine does not reach its own last lines, so its flags and loading marker are
    // reset here. Left raised, m_IsAddingData would keep UpdatePaging from asking for further
    // pages.
    m_IsLoading = false;
    m_IsAddingData = false;
    SetActive(m_AddingEntriesLoading, false);
    m_RewardLevels.clear();
    if (ksUIPremiumTournamentRewards* rewards = m_RewardsPanel.Get())
        rewards->Clear();
    for (ScopedConnection* connection : {&m_PrizeClick, &m_RewardsClose, &m_InfoClose, &m_InstructionsProceed, &m_InfoClick, &m_BackClick})
        connection->Disconnect();
}

void ksPnlPremiumTournament::SetActive(const WeakRef<SceneObject>& i_Object, bool i_Active)
{
    if (SceneObject* object = i_Object.Get())
        object->SetActive(i_Active);
}

// Hides the root and not the panel's own object, so Update and a running request go on meanwhile.
void ksPnlPremiumTournament::SetVisible(bool i_Visible) { SetActive(m_Root, i_Visible); }

// UpdateCountdown reads the ids each frame, so the countdown moves to the new event at the next
// Update, before Refresh() replaces the old rows.
void ksPnlPremiumTournament::SetData(std::string i_TournamentId, std::string i_EventId, std::string i_LeagueId)
{
    m_TournamentId = std::move(i_TournamentId);
    m_EventId = std::move(i_EventId);
    m_LeagueId = std::move(i_LeagueId);
}

void ksPnlPremiumTournament::Refresh()
{
    StopRefreshRoutine();
    m_RefreshRoutine = StartCoroutine(Refresh_Routine());
}

// The ids go first, so a Refresh() made after this without a new SetData stops at the no-event
// content.
void ksPnlPremiumTournament::Clear()
{
    m_TournamentId.clear();
    m_EventId.clear();
    m_LeagueId.clear();
    ClearContent(true);
}

// Stops the waiting routine and then cancels its request by context. Refreshing and paging have a
// context each, so stopping one leaves the other's request alone.
void ksPnlPremiumTournament::StopRefreshRoutine()
{
    StopCoroutine(m_RefreshRoutine);
    m_RefreshRoutine = {};
    ksPlayFabManager::CancelCloudScriptRequestMain(s_CloudScriptContext_Refresh);
}

void ksPnlPremiumTournament::StopAddingDataRoutine()
{
    StopCoroutine(m_AddingDataRoutine);
    m_AddingDataRoutine = {};
    ksPlayFabManager::CancelCloudScriptRequestMain(s_CloudScriptContext_Adding);
}

// Drops the page and what was built from it. Pass false from inside the refresh routine, which
// would otherwise stop itself at its first step, and true from anywhere else.
void ksPnlPremiumTournament::ClearContent(bool i_StopRefresh)
{
    // The refresh routine clears the screen as its first step and goes on.
    if (i_StopRefresh)
        StopRefreshRoutine();
    else
        ksPlayFabManager::CancelCloudScriptRequestMain(s_CloudScriptContext_Refresh);
    StopAddingDataRoutine();
    m_IsLoading = false;
    m_LeaderboardData.reset();
    if (ksUIRankingEntry* top = m_TopPlayerEntry.Get())
    {
        // The listeners go before the row does, so the row can no longer call back into this panel
        // while it is being destroyed.
        top->onEntrySelected.Clear();
        Rows::DestroyRow(top->gameObject());
    }
    m_TopPlayerEntry = nullptr;
    Rows::DestroyRows(m_RankingEntries);
}

// Picks the content by address, not by value: the argument must be one of the four members
// themselves. A copy of such a reference would match none of them and hide all four.
void ksPnlPremiumTournament::ShowOnly(const WeakRef<SceneObject>& i_Content)
{
    for (const WeakRef<SceneObject>* content : {&m_ContentRanking, &m_ContentNoUsers, &m_ContentNoEvent, &m_ContentLoading})
        SetActive(*content, content == &i_Content);
}

// Gathers what the row helpers need to build the list. It holds a pointer to m_RankingEntries and
// a callback to this panel, so it is made anew for each use and must not outlive the panel.
Kestrune::RankingListUtils::List ksPnlPremiumTournament::RankingList()
{
    return {m_RankingEntryTemplate.Get(), m_Grid.Get(), m_ScrollView.Get(), m_LeftPadding, m_RightPadding, &m_RankingEntries,
            [this](const std::string& i_PlayFabId) { OnEntrySelected(i_PlayFabId); }};
}

// Reads the ids again after each wait, so a change of event must be followed by Refresh(), which
// restarts this from the top. The two request loops have no limit: they end on success or when the
// routine is stopped.
Coroutine ksPnlPremiumTournament::Refresh_Routine()
{
    ClearContent(false);
    if (m_TournamentId.empty() || m_EventId.empty() || m_LeagueId.empty())
    {
        ShowOnly(m_ContentNoEvent);
        m_RewardLevels.clear();
        m_IsLoading = false;
        m_RefreshRoutine = {};
        co_return;
    }
    ShowOnly(m_ContentLoading);
    m_IsLoading = true;

    // The calendar is brought up to date once the snapshot's running events may have ended.
    // The call carries no context: stopping the screen does not cancel it, and a late answer
    // still updates the configuration.
    if (PlayFabTime::UTCNowMain() >= Utils::localSnapshotInvalidationTime())
    {
        // Shared rather than a local flag, so that a holder of a copy can still write to it after
        // this routine's frame is gone.
        auto succeeded = std::make_shared<bool>(false);
        for (;;)
        {
            // Built before the co_await, so that no temporary lives inside its expression.
            Coroutine attempt = ksPremiumTournamentSnapshot::Request(std::string(), succeeded);
            co_await std::move(attempt);
            if (*succeeded)
                break;
            co_await WaitForSeconds(m_TimeBetweenRequest);
        }
    }
    co_await ksPremiumTournamentSnapshot::DownloadEventPictures();

    // One call object serves all the attempts; a page in it is the sign of success, and an answer
    // without one leads to another request after the wait.
    auto call = std::make_shared<LeaderboardCall>();
    for (;;)
    {
        Rows::RequestPage(call, s_LeaderboardFunction,
                          {{"maxResultCount", std::to_string(m_PlayerPerRequest)},
                           {"premiumTournamentId", m_TournamentId},
                           {"premiumTournamentEventId", m_EventId},
                           {"premiumTournamentEventLeagueId", m_LeagueId}},
                          s_CloudScriptContext_Refresh);
        co_await Rows::Arrived(call);
        if (call->page)
            break;
        co_await WaitForSeconds(m_TimeBetweenRequest);
    }
    // Stored before anything is built, because the leader's row and the prize below both read the
    // member and not the call.
    m_LeaderboardData = std::move(call->page);
    m_IsLoading = false;
    const bool anyEntry = m_LeaderboardData->leaderboardEntryCount() > 0;
    ShowOnly(anyEntry ? m_ContentRanking : m_ContentNoUsers);
    if (anyEntry)
    {
        BuildTopPlayerEntry();
        Rows::AddRows(RankingList(), *m_LeaderboardData);
    }
    // Runs without entries too: the prize bands come from the event and league, and only the
    // player's own band needs a row in the page.
    UpdateRewardLevels();
    if (UIGrid* grid = m_Grid.Get())
        grid->Reposition();
    // Left to the next Update, which scrolls once and lowers the flag.
    m_RescrollRequested = true;
    m_RefreshRoutine = {};
}

// Copies the template into the slot and fills it with the page's leader. Does nothing when the
// template, the slot, the page or the leader is absent, and m_TopPlayerEntry then stays empty.
void ksPnlPremiumTournament::BuildTopPlayerEntry()
{
    ksUIRankingEntry* rowTemplate = m_TopPlayerEntryTemplate.Get();
    SceneObject* slot = m_TopPlayerSlot.Get();
    if (!rowTemplate || !slot || !m_LeaderboardData || !m_LeaderboardData->topPlayer())
        return;
    SceneObject* object = SceneObject::Instantiate(*rowTemplate->gameObject(), slot);
    object->SetName("TopPlayer");
    object->SetActive(true);
    ksUIRankingEntry* row = object->GetComponent<ksUIRankingEntry>();
    if (!row)
        return;
    Rows::FillRow(*row, *m_LeaderboardData->topPlayer());
    Rows::StretchTo(object, slot, m_PlayerLeftPadding, m_PlayerRightPadding);
    // The id is ignored because the leader's record is held apart from the page's entries and need
    // not be among them after paging.
    row->onEntrySelected.Subscribe([this](const std::string&) { OnTopPlayerSelected(); });
    m_TopPlayerEntry = row;
}

void ksPnlPremiumTournament::SetPrize(const std::string& i_Coins, const std::string& i_Bucks)
{
    if (UILabel* label = m_PrizeButtonCoins.Get())
        label->SetText(i_Coins);
    if (UILabel* label = m_PrizeButtonBucks.Get())
        label->SetText(i_Bucks);
}

// Rebuilds the prize bands and marks the one the player's place earns. It must follow the arrival
// of the page, since the place is read from the player's own entry there.
void ksPnlPremiumTournament::UpdateRewardLevels()
{
    m_RewardLevels.clear();
    const ksTDPremiumTournamentEvent* event = Utils::GetEvent(m_TournamentId, m_EventId);
    const ksTDPremiumTournamentEventLeague* league = Utils::GetEventLeague(event, m_LeagueId);
    m_RewardLevels = Kestrune::PremiumTournamentRewardUtils::BuildRewardLevels(event, league);
    ksUIPremiumTournamentRewards* rewards = m_RewardsPanel.Get();
    if (rewards)
    {
        rewards->Clear();
        // The pointers lead into m_RewardLevels, so the vector has to be complete before this loop
        // and must not grow during it.
        for (const ksPremiumTournamentRewardLevel& level : m_RewardLevels)
            rewards->AddRewardLevel(&level);
    }
    // Without the event or the league the prize keeps its text.
    if (!event || !league || !rewards)
        return;
    const std::string& me = PlayFabManager::currentUserPlayFabIdMain();
    // Null when no page is held, when there is no user id, or when the page has no entry for the
    // player. The search below is then told that there is no entry and gets zeros for value and
    // place.
    const ksGetPremiumTournamentLeaderboardResult::Entry* own = m_LeaderboardData && !me.empty() ? m_LeaderboardData->GetLeaderboardEntry(me) : nullptr;
    const ksPremiumTournamentRewardLevel* current = Kestrune::PremiumTournamentRewardUtils::FindCurrentRewardLevel(
        m_RewardLevels, league, own != nullptr, own ? own->statValue() : 0, own ? own->position() : 0);
    // Event and league are known but no band applies, so the prize is a definite zero instead of
    // the undecided text.
    if (!current)
    {
        SetPrize("0", "0");
        return;
    }
    rewards->SetAsCurrent(current->id());
    SetPrize(std::to_string(current->coins()), std::to_string(current->bucks()));
}

void ksPnlPremiumTournament::Update()
{
    if (m_RescrollRequested)
    {
        ScrollToPlayer();
        m_RescrollRequested = false;
    }
    UpdatePaging();
    UpdateCountdown();
    // Shown exactly while there are prize bands; the comparison avoids setting a state the object
    // already has.
    if (ksUIPremiumTournamentPrizeButton* prize = m_PrizeButton.Get())
        if (prize->gameObject()->activeSelf() != !m_RewardLevels.empty())
            prize->gameObject()->SetActive(!m_RewardLevels.empty());
}

// Centres the player's own row if the list holds it and otherwise goes to the top. With one or two
// rows the list is left where it is.
void ksPnlPremiumTournament::ScrollToPlayer()
{
    UICenterOnChild* center = m_CenterOnChild.Get();
    if (!center || m_RankingEntries.size() <= 2)
        return;
    const std::string& me = PlayFabManager::currentUserPlayFabIdMain();
    if (ksUIRankingEntry* own = me.empty() ? nullptr : Rows::FindRow(m_RankingEntries, me))
        Rows::CenterOn(center, own->gameObject());
    else
        Rows::ScrollToTop(center, leaderboardData(), m_RankingEntries);
}

// Asks for a page only during a drag, with rows held and no other request running, so resting at
// an end starts nothing. Say places 10 to 19 are held: a bar at 0 asks "up" from 10, and a bar at
// 1 asks "down" from 20. With place 0 held, the top has nothing further to fetch.
void ksPnlPremiumTournament::UpdatePaging()
{
    UIScrollView* view = m_ScrollView.Get();
    UIScrollBar* bar = m_ScrollBar.Get();
    if (!view || !bar || !m_LeaderboardData || m_LeaderboardData->leaderboardEntryCount() == 0 || m_IsLoading || m_IsAddingData ||
        !view->isDragging())
        return;
    const float v = bar->value();
    if (v <= 0.0f && m_LeaderboardData->minPosition() > 0)
        // The back end's page "up" from a position holds the places before it, so asking from
        // the first place held brings the places right above the list, with none left out.
        StartAddingData(true, m_LeaderboardData->minPosition(), m_PlayerPerRequest);
    else if (v >= 1.0f)
        StartAddingData(false, m_LeaderboardData->maxPosition() + 1, m_PlayerPerRequest);
}

// The direction is set before the routine starts, because the routine reads it from the member for
// each request. Stopping the earlier routine keeps a single page request alive at a time.
void ksPnlPremiumTournament::StartAddingData(bool i_Up, int i_Start, int i_Count)
{
    m_AddingDataUp = i_Up;
    StopAddingDataRoutine();
    m_AddingDataRoutine = StartCoroutine(AddingData_Routine(i_Start, i_Count));
}

// Repeats the request until a page arrives, then merges it into the held page and shows the
// result. The start and count stay fixed across repeats, so a retry asks for the same places.
Coroutine ksPnlPremiumTournament::AddingData_Routine(int i_Start, int i_Count)
{
    m_IsAddingData = true;
    SetActive(m_AddingEntriesLoading, true);
    auto call = std::make_shared<PageCall>();
    for (;;)
    {
        const std::string statistic = m_LeaderboardData ? m_LeaderboardData->statisticName().value_or("") : std::string();
        Rows::RequestPage(call, s_PageFunction,
                          {{"statisticName", statistic},
                           {"maxResultCount", std::to_string(i_Count)},
                           {"startPosition", std::to_string(i_Start)},
                           {"direction", m_AddingDataUp ? "up" : "down"}},
                          s_CloudScriptContext_Adding);
        co_await Rows::Arrived(call);
        if (call->page)
            break;
        co_await WaitForSeconds(m_TimeBetweenRequest);
    }
    // With no page left to merge into, the answer is dropped, but the flag and the marker below
    // are still reset.
    if (m_LeaderboardData)
    {
        m_LeaderboardData->MergeWith(&*call->page, true);
        Rows::ShowMergedPage(RankingList(), *m_LeaderboardData);
    }
    if (UIGrid* grid = m_Grid.Get())
        grid->Reposition();
    m_IsAddingData = false;
    SetActive(m_AddingEntriesLoading, false);
    m_AddingDataRoutine = {};
}

// Looks the event up afresh each frame, so a renewed calendar is followed without keeping a
// pointer into it. Without a tournament or event id the text is empty and the labels go blank.
void ksPnlPremiumTournament::UpdateCountdown()
{
    std::string text;
    if (!m_TournamentId.empty() && !m_EventId.empty())
        text = Kestrune::PremiumTournamentTexts::EndCountdown(Utils::GetEvent(m_TournamentId, m_EventId));
    for (const WeakRef<UILabel>& ref : m_Timers)
        if (UILabel* label = ref.Get(); label && label->text() != text)
            label->SetText(text);
}

void ksPnlPremiumTournament::OnEntrySelected(const std::string& i_PlayFabId)
{
    const ksGetPremiumTournamentLeaderboardResult::Entry* entry = m_LeaderboardData ? m_LeaderboardData->GetLeaderboardEntry(i_PlayFabId) : nullptr;
    if (!entry)
        return;
    // A local record: the pointer raised below is good only until the call returns, so a listener
    // must copy what it wants to keep.
    const ksPlayerInspectorData data = ksPlayerInspectorData::FromEntry(*entry);
    onPlayerInspectionRequestedEvent.Raise(&data);
}

void ksPnlPremiumTournament::OnTopPlayerSelected()
{
    if (!m_LeaderboardData || !m_LeaderboardData->topPlayer())
        return;
    const ksPlayerInspectorData data = ksPlayerInspectorData::FromEntry(*m_LeaderboardData->topPlayer());
    onPlayerInspectionRequestedEvent.Raise(&data);
}

// Ignored while the first page is loading, when the player's prize is not yet known.
void ksPnlPremiumTournament::OnPrizeButtonClicked()
{
    if (m_IsLoading)
        return;
    if (!m_TournamentId.empty())
    {
        const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
        // Without statistics the level is reported as 1.
        GA::NewDesignEventMain({"NEWTOURNAMENT", "ZoneHelp", m_TournamentId, std::to_string(statistics ? statistics->level() : 1)});
    }
    OpenRewardsPanel();
}

// The flag, not the object's state, is what hasAnyPanelOpened() reports. Open and close the cards
// through these pairs of methods, or the two will disagree.
void ksPnlPremiumTournament::OpenRewardsPanel()
{
    if (ksUIPremiumTournamentRewards* rewards = m_RewardsPanel.Get())
        rewards->gameObject()->SetActive(true);
    m_RewardPanelOpened = true;
}

void ksPnlPremiumTournament::CloseRewardsPanel()
{
    if (ksUIPremiumTournamentRewards* rewards = m_RewardsPanel.Get())
        rewards->gameObject()->SetActive(false);
    m_RewardPanelOpened = false;
}

void ksPnlPremiumTournament::OpenInfoPanel()
{
    if (ksUIPremiumTournamentInfo* info = m_InfoPanel.Get())
        info->gameObject()->SetActive(true);
    m_InfoPanelOpened = true;
}

void ksPnlPremiumTournament::CloseInfoPanel()
{
    if (ksUIPremiumTournamentInfo* info = m_InfoPanel.Get())
        info->gameObject()->SetActive(false);
    m_InfoPanelOpened = false;
}

void ksPnlPremiumTournament::OpenInstructionsPanel()
{
    if (ksUIInstructions* instructions = m_InstructionsPanel.Get())
        instructions->gameObject()->SetActive(true);
    m_InstructionPanelOpened = true;
}

void ksPnlPremiumTournament::CloseInstructionsPanel()
{
    if (ksUIInstructions* instructions = m_InstructionsPanel.Get())
        instructions->gameObject()->SetActive(false);
    m_InstructionPanelOpened = false;
}

// Clearing the setting here, and not when the card opens, means that a player who leaves before
// proceeding gets both cards again at the next OnEnable.
void ksPnlPremiumTournament::OnInstructionsProceed()
{
    CloseInstructionsPanel();
    ksPlayerUtils::SetShowTournamentInstructions(false);
}
