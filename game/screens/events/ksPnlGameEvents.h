#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/events/ksUIEvent.h"
#include "game/screens/events/ksUIEventDetails.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

class ksPnlDialog;
class ksPnlLoading;
class ksRegisterForPremiumTournamentResult;

// The premium-tournament events screen: one card per tournament for its next event that has
// not started, in the league the player is registered in or would be placed in. The
// tournament calendar is brought up to date first when the local copy has gone stale, and
// the list refreshes itself when a listed event starts. A card opens the details popup,
// whose button registers: entry-rule warning, funds check, the back end's registration, and
// the bookings of what it charged.
class ksPnlGameEvents : public ksUIPanel
{
public:
    static inline const std::string s_CloudScriptContext_Refresh = "PremiumTournamentEvent_Refresh";
    static inline const std::string s_RegisterFunction = "RegisterForPremiumTournament";
    static inline const std::string s_RegistrationItemType = "NewTournament";

    float m_TimeBetweenRequest = 2.0f; // seconds before a failed snapshot call is repeated
    WeakRef<ksUIEvent> m_EventTemplate;
    std::string m_CoinsIcon; // sprite names of the missing-funds dialog's buy button
    std::string m_BucksIcon;
    WeakRef<SceneObject> m_LoadingRoot;
    WeakRef<SceneObject> m_ContentRoot;
    WeakRef<SceneObject> m_NoEventsRoot;
    WeakRef<ksUIEventDetails> m_DetailsPopup;
    WeakRef<UIScrollView> m_ScrollView;
    WeakRef<UIGrid> m_Grid;
    WeakRef<UIButton> m_BackButton;
    int32_t m_BottomPadding = 0;
    int32_t m_TopPadding = 0;

    // Raised after the player accepted the missing-coins or missing-bucks dialog; the details
    // popup is closed by then.
    Event<> onAddCoinsRequestedEvent;
    Event<> onAddBucksRequestedEvent;
    Event<> onBackEvent;

    // Clears, then lists the events again.
    void Refresh();
    // Stops a refresh (and its pending call), shows only the loading root, removes the cards
    // and disarms the start watch.
    void Clear();

    bool isRefreshingData() const { return m_RefreshingData; }
    bool isDetailsPopupOpened() const { return m_DetailsPopupOpened; }
    bool checkEventStarts() const { return m_CheckEventStarts; }
    const std::vector<WeakRef<ksUIEvent>>& uiEvents() const { return m_UIEvents; }

    // The registration flow as the popup's button starts it.
    void RequestRegistration(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId);
    void OpenDetailsPopup(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId);
    void CloseDetailsPopup();

    // Books an accepted registration in the local mirror: both buy-ins as charged and the
    // registration with the ids the back end answered. False for an answer that books nothing.
    static bool BookRegistration(const ksRegisterForPremiumTournamentResult& i_Answer);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Coroutine Refresh_Routine();
    void StartRefreshRoutine();
    void AddEvent(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId);
    void DestroyEvents();
    void ShowOnly(const WeakRef<SceneObject>& i_Root);
    void CheckFunds(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId);
    void SendRegistration(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId);
    static void OnRegistrationAnswer(WeakRef<ksPnlGameEvents> i_Panel, const nlohmann::json& i_Result, std::string i_TournamentId,
                                     std::string i_EventId, std::string i_LeagueId);
    // The persistent dialog and loading overlay, looked up at each use: an answer may come
    // after this screen is gone.
    static ksPnlDialog* Dialog();
    static ksPnlLoading* Loading();

    bool m_CheckEventStarts = false;
    bool m_RefreshingData = false;
    bool m_DetailsPopupOpened = false;
    std::vector<WeakRef<ksUIEvent>> m_UIEvents;
    CoroutineHandle m_RefreshRoutine;
    CoroutineHandle m_PicturesRoutine;
    ScopedConnection m_BackButtonClicked;
    ScopedConnection m_PopupRegistration;
    ScopedConnection m_PopupClose;
};
