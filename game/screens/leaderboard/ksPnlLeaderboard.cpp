#include "game/screens/leaderboard/ksPnlLeaderboard.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIWidget.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/screens/profile/ksPlayerCardUtils.h"

#include <nlohmann/json.hpp>

namespace
{
// The awaiter is built outside the co_await expression: the call's state is a shared pointer.
WaitUntil Arrived(const std::shared_ptr<ksPnlLeaderboard::PageCall>& i_Call)
{
    return WaitUntil([i_Call] { return i_Call->arrived; });
}

void StretchTo(SceneObject* i_Row, SceneObject* i_Target, int i_Left, int i_Right)
{
    UIWidget* widget = i_Row ? i_Row->GetComponent<UIWidget>() : nullptr;
    if (!widget || !i_Target)
        return;
    widget->leftAnchor = {i_Target, 0.0f, i_Left};
    widget->rightAnchor = {i_Target, 1.0f, i_Right};
}

std::string RowName(const ksGetStatisticLeaderboardResult::Entry& i_Entry)
{
    return std::to_string(i_Entry.position()) + " - " + i_Entry.playFabId().value_or("");
}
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
    if (UIButton* button = m_BackButton.Get(); button && !m_BackClick.connected())
        m_BackClick = button->onClick.Connect([this] { onBackEvent.Raise(); });
}

void ksPnlLeaderboard::OnDisable()
{
    m_BackClick.Disconnect();
    StopRoutines();
    m_IsLoading = false;
    m_IsAddingData = false;
    SetActive(m_AddingEntriesLoading, false);
    if (m_ClearOnClose)
        Clear();
}

void ksPnlLeaderboard::StopRoutines()
{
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
    auto destroy = [](ksUIRankingEntry* i_Row) {
        SceneObject* object = i_Row->gameObject();
        // Out of the grid's layout now; the object itself goes at the end of the frame.
        object->SetActive(false);
        Object::Destroy(object);
    };
    if (ksUIRankingEntry* own = m_PlayerEntry.Get())
        destroy(own);
    m_PlayerEntry = nullptr;
    for (const WeakRef<ksUIRankingEntry>& ref : m_RankingEntries)
        if (ksUIRankingEntry* row = ref.Get())
        {
            row->onEntrySelected.Clear();
            destroy(row);
        }
    m_RankingEntries.clear();
}

void ksPnlLeaderboard::RequestPage(const std::shared_ptr<PageCall>& i_Call, int i_Start, int i_Count, const std::string& i_Context)
{
    i_Call->arrived = false;
    i_Call->page.reset();
    const nlohmann::json parameters = {
        {"maxResultCount", std::to_string(i_Count)}, {"startPosition", std::to_string(i_Start)}, {"direction", "down"}};
    ksPlayFabManager::ExecuteCloudScriptMain(
        s_LeaderboardFunction, parameters,
        [i_Call](const nlohmann::json& i_Result) {
            // An answer of the wrong shape is a failure like any other: the page reader
            // reports nothing for it, and any exception is kept from the queue.
            try
            {
                i_Call->page = ksGetStatisticLeaderboardResult::Build(&i_Result);
            }
            catch (const std::exception&)
            {
                i_Call->page.reset();
            }
            i_Call->arrived = true;
        },
        [i_Call](const BackendError*) { i_Call->arrived = true; }, i_Context);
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
        RequestPage(call, 0, m_PlayerPerRequest, s_CloudScriptContext_Refresh);
        co_await Arrived(call);
        if (call->page)
            break;
        co_await WaitForSeconds(m_TimeBetweenRequest);
    }
    m_LeaderboardData = std::move(call->page);
    m_IsLoading = false;
    SetActive(m_ContentLoading, false);
    SetActive(m_ContentRanking, true);
    BuildPlayerEntry();
    if (m_RankingEntryTemplate)
        for (int i = 0; i < m_LeaderboardData->leaderboardEntryCount(); ++i)
            if (const auto* entry = m_LeaderboardData->GetLeaderboardEntry(i))
                CreateRankingEntry(*entry);
    RepositionGrid();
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
    row->SetData(m_LeaderboardData->playerPosition() + 1, Kestrune::PlayerCardUtils::GetPlayerIcon(), Kestrune::PlayerCardUtils::GetPlayerName(),
                 statistics ? statistics->level() : 1, m_LeaderboardData->playerStatValue(), true);
    StretchTo(object, slot, m_PlayerLeftPadding, m_PlayerRightPadding);
    m_PlayerEntry = row;
}

ksUIRankingEntry* ksPnlLeaderboard::CreateRankingEntry(const ksGetStatisticLeaderboardResult::Entry& i_Entry)
{
    ksUIRankingEntry* rowTemplate = m_RankingEntryTemplate.Get();
    UIGrid* grid = m_Grid.Get();
    if (!rowTemplate || !grid)
        return nullptr;
    SceneObject* object = SceneObject::Instantiate(*rowTemplate->gameObject(), grid->gameObject());
    object->SetName(RowName(i_Entry));
    object->SetActive(true);
    ksUIRankingEntry* row = object->GetComponent<ksUIRankingEntry>();
    if (!row)
        return nullptr;
    FillEntry(*row, i_Entry);
    row->onEntrySelected.Subscribe([this](const std::string& i_PlayFabId) { OnEntrySelected(i_PlayFabId); });
    if (UIScrollView* view = m_ScrollView.Get())
    {
        UIDragScrollView* drag = object->GetComponent<UIDragScrollView>();
        if (!drag)
            drag = object->AddComponent<UIDragScrollView>();
        drag->scrollView = view;
        StretchTo(object, view->gameObject(), m_LeftPadding, m_RightPadding);
    }
    m_RankingEntries.push_back(row);
    return row;
}

void ksPnlLeaderboard::FillEntry(ksUIRankingEntry& io_Row, const ksGetStatisticLeaderboardResult::Entry& i_Entry)
{
    const std::string id = i_Entry.playFabId().value_or("");
    io_Row.SetPlayerPlayFabId(id);
    // A merged page does not carry the local-player flag of rows it adds, so the player's own
    // row arriving with a later page is known by its account.
    const std::string& me = PlayFabManager::currentUserPlayFabIdMain();
    const bool local = i_Entry.isLocalPlayer() || (!id.empty() && id == me);
    io_Row.SetData(i_Entry.position() + 1, i_Entry.profileImageUrl().value_or(""), i_Entry.displayName().value_or(""), i_Entry.statLevel(),
                   i_Entry.statValue(), local);
}

ksUIRankingEntry* ksPnlLeaderboard::FindRankingEntry(const std::string& i_PlayFabId) const
{
    for (const WeakRef<ksUIRankingEntry>& ref : m_RankingEntries)
        if (ksUIRankingEntry* row = ref.Get(); row && row->playerPlayFabId() == i_PlayFabId)
            return row;
    return nullptr;
}

void ksPnlLeaderboard::OnEntrySelected(const std::string& i_PlayFabId)
{
    if (!m_LeaderboardData)
        return;
    const ksGetStatisticLeaderboardResult::Entry* entry = m_LeaderboardData->GetLeaderboardEntry(i_PlayFabId);
    if (!entry)
        return;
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
    if (!view || !bar || !m_LeaderboardData || m_IsLoading || m_IsAddingData || !view->isDragging())
        return;
    // The list only grows downwards, from the place after the last one held.
    if (bar->value() >= 1.0f)
        StartAddingData(m_LeaderboardData->leaderboardEntryCount() == 0 ? 0 : m_LeaderboardData->maxPosition() + 1, m_PlayerPerRequest);
}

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
        co_await Arrived(call);
        if (call->page)
            break;
        co_await WaitForSeconds(m_TimeBetweenRequest);
    }
    if (m_LeaderboardData)
    {
        m_LeaderboardData->MergeWith(&*call->page, true);
        if (m_RankingEntryTemplate)
            for (int i = 0; i < m_LeaderboardData->leaderboardEntryCount(); ++i)
                if (const auto* entry = m_LeaderboardData->GetLeaderboardEntry(i))
                {
                    if (ksUIRankingEntry* row = FindRankingEntry(entry->playFabId().value_or("")))
                        FillEntry(*row, *entry);
                    else
                        CreateRankingEntry(*entry);
                }
        // The rows stand in page order among the grid's children.
        for (int i = 0; i < m_LeaderboardData->leaderboardEntryCount(); ++i)
            if (const auto* entry = m_LeaderboardData->GetLeaderboardEntry(i))
                if (ksUIRankingEntry* row = FindRankingEntry(entry->playFabId().value_or("")))
                {
                    row->gameObject()->SetName(RowName(*entry));
                    row->transform().SetAsLastSibling();
                }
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

void ksPnlLeaderboard::ScrollToTop()
{
    // Centring the second row leaves the first at the top of the view.
    UICenterOnChild* center = m_CenterOnChild.Get();
    if (!center || !m_LeaderboardData || m_LeaderboardData->leaderboardEntryCount() <= 1)
        return;
    const auto* second = m_LeaderboardData->GetLeaderboardEntry(1);
    ksUIRankingEntry* row = second ? FindRankingEntry(second->playFabId().value_or("")) : nullptr;
    if (!row)
        return;
    center->SetEnabled(true);
    center->CenterOn(row->gameObject());
    center->SetEnabled(false);
}
