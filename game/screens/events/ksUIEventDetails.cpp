/*
 * Fills the event popup and keeps its prize pool current by polling the back end. SetData clears
 * the widgets, stores the three ids, looks up the event and its league and, when both exist, marks
 * the data valid and writes the texts. From then on Update refreshes the times and the
 * registration state per frame. A coroutine started in OnEnable and stopped in OnDisable waits for
 * valid data, asks for the player count and shows the prize it gives. SetData steers that
 * coroutine through two flags, m_HasValidData and m_PrizePoolUpdateRequested.
 */
#include "game/screens/events/ksUIEventDetails.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/results/ksGetPremiumTournamentPlayerCountResult.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/screens/events/EventWidgetUtils.h"
#include "game/screens/tournaments/ksPremiumTournamentTexts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

using Kestrune::EventWidgetUtils;
using Kestrune::PremiumTournamentTexts;
using Kestrune::GameCategory;
using Kestrune::PremiumTournamentUtils;

// One player-count request; the callbacks fill it, the routine reads it once per frame.
struct ksUIEventDetails::PlayerCountCall
{
    // Set on success and on failure alike, so the waiting routine wakes in both cases; an empty
    // record then tells it to try again.
    bool arrived = false;
    std::optional<ksGetPremiumTournamentPlayerCountResult> record;
};

namespace
{
template <typename T>
WaitUntil Arrived(const std::shared_ptr<T>& i_Call)
{
    // The predicate holds its own share of the call, so the flag it polls lives as long as the
    // wait does.
    return WaitUntil([i_Call] { return i_Call->arrived; });
}
}

// Switches between the two contents and dims the whole block when the category is barred. The
// configured alpha is clamped to 0..1, so 1.5 acts as 1 and the default 0.5 is used as it is.
// Parts that are not set are skipped.
void ksUIEventDetails::CategoryRules::SetAllowed(bool i_Allowed) const
{
    if (UIWidget* root = m_Root.Get())
        root->alpha = i_Allowed ? 1.0f : std::clamp(m_NotAllowedAlpha, 0.0f, 1.0f);
    if (SceneObject* allowed = m_AllowedContent.Get())
        allowed->SetActive(i_Allowed);
    if (SceneObject* notAllowed = m_NotAllowedContent.Get())
        notAllowed->SetActive(!i_Allowed);
}

void ksUIEventDetails::OnEnable()
{
    // A live connection is kept, and OnDisable drops it. The handler reads the ids at the moment
    // of the press, so a later SetData needs no reconnecting.
    if (UIButton* button = m_RegistrationButton.Get(); button && !m_RegistrationButtonClicked.connected())
        m_RegistrationButtonClicked = button->onClick.Connect([this] { onRegistrationRequestedEvent.Raise(m_TournamentId, m_EventId, m_LeagueId); });
    if (UIButton* button = m_CloseButton.Get(); button && !m_CloseButtonClicked.connected())
        m_CloseButtonClicked = button->onClick.Connect([this] { onCloseEvent.Raise(); });
    // Ends a routine that may still be running, so that a single one polls for this popup and the
    // handle refers to it.
    StopPrizePoolRoutine();
    m_UpdatePrizePoolRoutine = StartCoroutine(UpdatePrizePool_Routine());
}

void ksUIEventDetails::OnDisable()
{
    m_RegistrationButtonClicked.Disconnect();
    m_CloseButtonClicked.Disconnect();
    StopPrizePoolRoutine();
}

// Stops the coroutine and cancels the player-count request by the context name it was sent with,
// since stopping the coroutine does not by itself withdraw a call already made.
void ksUIEventDetails::StopPrizePoolRoutine()
{
    StopCoroutine(m_UpdatePrizePoolRoutine);
    m_UpdatePrizePoolRoutine = {};
    ksPlayFabManager::CancelCloudScriptRequestMain(s_CloudScriptContext_GetPlayerCount);
}

void ksUIEventDetails::Update()
{
    if (!m_HasValidData)
        return;
    UpdateTimeLabels();
    UpdateState();
}

// The ids, dates and flag are reset before the redraw because UpdateTimeLabels and UpdateState
// work from them. The state falls back to None, so the next valid SetData sets the registration
// button afresh even if the new event has the same state as the old one.
void ksUIEventDetails::Clear()
{
    m_TournamentId.clear();
    m_EventId.clear();
    m_LeagueId.clear();
    m_Start = DateTime::MinValue();
    m_End = DateTime::MinValue();
    m_HasValidData = false;
    ClearDisplay();
    UpdateTimeLabels();
    UpdateState();
}

void ksUIEventDetails::ClearDisplay()
{
    EventWidgetUtils::SetText(m_Title.Get(), "");
    PremiumTournamentTexts::SetIcon(m_Wallpaper.Get(), m_DefaultWallpaper);
    EventWidgetUtils::SetSprites(m_CurrencySprites, "");
    EventWidgetUtils::SetText(m_BuyIn.Get(), "0");
}

void ksUIEventDetails::SetData(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId)
{
    Clear();
    m_TournamentId = i_TournamentId;
    m_EventId = i_EventId;
    m_LeagueId = i_LeagueId;
    ClearDisplay();
    UpdateTimeLabels();
    UpdateState();

    // Either lookup may fail. The ids then stay stored but m_HasValidData stays false, so Update
    // returns early and the prize routine goes on waiting.
    const ksTDPremiumTournamentEvent* event = PremiumTournamentUtils::GetEvent(m_TournamentId, m_EventId);
    const ksTDPremiumTournamentEventLeague* league = event ? event->leagues().GetLeague(m_LeagueId) : nullptr;
    if (!event || !league)
        return;
    m_Start = event->startDate();
    m_End = event->endDate();
    m_HasValidData = true;
    EventWidgetUtils::SetText(m_Title.Get(), TextManager::GetLocalizedTextMain(event->name()));
    PremiumTournamentTexts::SetIcon(m_Wallpaper.Get(), event->image() ? event->image() : m_DefaultWallpaper);
    EventWidgetUtils::SetText(m_PlayerLevels.Get(), std::to_string(league->minPlayerLevel()) + " - " + std::to_string(league->maxPlayerLevel()));

    const Kestrune::CurrencyType currency = PremiumTournamentUtils::GetEventCurrencyType(event, league);
    EventWidgetUtils::SetSprites(m_CurrencySprites, EventWidgetUtils::CurrencySprite(currency, m_IconCoins, m_IconBucks));
    // The pool block has its own pair of sprite names, so its icon is chosen apart from the
    // popup's. Currency None leaves that icon untouched.
    if (ksUIEventDetailsPrizePool* pool = m_PrizePool.Get(); pool && currency != Kestrune::CurrencyType::None)
        if (UISprite* icon = pool->m_CurrencyIcon.Get())
            icon->spriteName = EventWidgetUtils::CurrencySprite(currency, pool->m_IconCoins, pool->m_IconBucks);
    EventWidgetUtils::SetText(m_BuyIn.Get(), std::to_string(EventWidgetUtils::BuyIn(currency, *league)));

    const ksTDPremiumTournamentEventRules& rules = event->rules();
    // Pairs the categories with their blocks so that the three go through the same steps. The
    // blocks are passed by pointer because the loop copies the pairs.
    for (auto [category, block] : {std::pair{GameCategory::Iron, &m_IronRules}, std::pair{GameCategory::Acog, &m_AcogRules},
                                   std::pair{GameCategory::Tele, &m_TeleRules}})
    {
        if (!block->exists())
            continue;
        const bool allowed = PremiumTournamentUtils::IsCategoryAllowed(&rules, category);
        block->SetAllowed(allowed);
        // SetAllowed has just hidden the allowed content, so a barred category needs no texts.
        if (!allowed)
            continue;
        EventWidgetUtils::SetText(block->m_AllowedWeapons.Get(), EventWidgetUtils::WeaponsText(rules, category));
        EventWidgetUtils::SetText(block->m_AllowedWeaponRarities.Get(), EventWidgetUtils::RaritiesText(rules, category));
        EventWidgetUtils::SetText(block->m_AllowedSceneries.Get(), EventWidgetUtils::SceneriesText(rules, category));
    }
    UpdateTimeLabels();
    UpdateState();
    // If the routine is in its pause between polls, this ends the pause at the next frame, so the
    // new event's count is not held back for up to 600 seconds.
    m_PrizePoolUpdateRequested = true;
}

void ksUIEventDetails::UpdateTimeLabels()
{
    EventWidgetUtils::UpdateTimeLabels(m_HasValidData, m_Start, m_End, m_StartDateLabel.Get(), m_EndDateLabel.Get(), m_StartCountdown.Get(),
                                       m_Duration.Get());
}

// A registration wins over being able to register, and having neither gives Unavailable. The
// button is touched on a change of state alone, which lets Update call this per frame: going from
// Default to Registered hides it once.
void ksUIEventDetails::UpdateState()
{
    UIEventState state = UIEventState::None;
    if (m_HasValidData)
    {
        if (PremiumTournamentUtils::GetRegistration(m_TournamentId, m_EventId, m_LeagueId))
            state = UIEventState::Registered;
        else if (PremiumTournamentUtils::CanRegisterTo(m_TournamentId, m_EventId))
            state = UIEventState::Default;
        else
            state = UIEventState::Unavailable;
    }
    const UIEventState previous = m_CurrentState;
    m_CurrentState = state;
    if (state == previous || state == UIEventState::None)
        return;
    if (UIButton* button = m_RegistrationButton.Get())
        button->gameObject()->SetActive(state == UIEventState::Default);
}

// The two reward pools come back through the int arguments, and ShownPrize combines them with the
// league's buy-ins. A negative count is taken as 0, and a league that is not found counts as
// buy-ins of 0.
int64_t ksUIEventDetails::ComputeShownPrize(int32_t i_Players) const
{
    const int32_t players = std::max(i_Players, 0);
    int32_t coinsPool = 0;
    int32_t bucksPool = 0;
    PremiumTournamentUtils::GetRewardPool(m_TournamentId, m_EventId, m_LeagueId, players, coinsPool, bucksPool);
    const ksTDPremiumTournamentEventLeague* league = PremiumTournamentUtils::GetEventLeague(m_TournamentId, m_EventId, m_LeagueId);
    return EventWidgetUtils::ShownPrize(players, coinsPool, bucksPool, league ? league->coinsBuyIn() : 0, league ? league->bucksBuyIn() : 0,
                                        PremiumTournamentUtils::fakePrizePool_K1(), PremiumTournamentUtils::fakePrizePool_K2());
}

// Loops without an exit of its own; StopPrizePoolRoutine ends it. One round shows the loading
// marker, waits for valid data, asks until a record comes, shows it and pauses.
Coroutine ksUIEventDetails::UpdatePrizePool_Routine()
{
    for (;;)
    {
        if (ksUIEventDetailsPrizePool* pool = m_PrizePool.Get())
            pool->ShowLoading(true);
        while (!m_HasValidData)
            co_await NextFrame();

        std::optional<ksGetPremiumTournamentPlayerCountResult> record;
        for (;;)
        {
            // A fresh object per attempt, shared with both callbacks. If the coroutine is stopped
            // meanwhile, a late answer still writes to living memory.
            auto call = std::make_shared<PlayerCountCall>();
            ++m_PlayerCountRequests;
            ksPlayFabManager::ExecuteCloudScriptMain(
                s_GetPlayerCountFunction,
                nlohmann::json{{"premiumTournamentId", m_TournamentId}, {"premiumTournamentEventId", m_EventId}, {"premiumTournamentEventLeagueId", m_LeagueId}},
                [call](const nlohmann::json& i_Result) {
                    // The record is stored before arrived is set, because arrived is what releases
                    // the wait.
                    call->record = ksGetPremiumTournamentPlayerCountResult::Build(&i_Result);
                    call->arrived = true;
                },
                [call](const BackendError*) { call->arrived = true; }, s_CloudScriptContext_GetPlayerCount);
            co_await Arrived(call);
            record = call->record;
            if (record)
                break;
            // Failed requests and answers without a record both come here; the loading marker
            // stays up and, by default, the next attempt follows 3 seconds later.
            co_await WaitForSeconds(m_TimeBetweenPrizePoolRequests);
        }

        // A request raised while the routine was waiting for data is met by this fetch. Left set,
        // it would end the coming pause at its first frame.
        m_PrizePoolUpdateRequested = false;
        if (ksUIEventDetailsPrizePool* pool = m_PrizePool.Get())
        {
            pool->ShowLoading(false);
            const int32_t players = std::max(record->playerCount(), 0);
            EventWidgetUtils::SetText(pool->m_PlayerCount.Get(), std::to_string(players) + " " +
                                                                     TextManager::GetLocalizedTextMain(ksUIEventDetailsPrizePool::s_LabelId_PlayersJoined));
            EventWidgetUtils::SetText(pool->m_TotalPrize.Get(), std::to_string(ComputeShownPrize(players)));
        }

        if (m_UpdatePrizePoolEvery > 0.0f)
        {
            float remaining = m_UpdatePrizePoolEvery;
            // Counts down per frame instead of in one long wait, so that a request can break in.
            // At 0.5 seconds a frame, the default 600 seconds take 1200 frames.
            while (remaining > 0.0f)
            {
                co_await NextFrame();
                if (m_PrizePoolUpdateRequested)
                {
                    m_PrizePoolUpdateRequested = false;
                    break;
                }
                remaining = std::max(0.0f, remaining - Time::deltaTime());
            }
        }
    }
}
