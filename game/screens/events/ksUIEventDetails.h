#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/routine/Coroutine.h"
#include "engine/scene/Component.h"
#include "engine/time/DateTime.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "game/screens/events/ksUIEvent.h"
#include "game/screens/events/ksUIEventDetailsPrizePool.h"

#include <memory>
#include <string>
#include <vector>

// The details popup of an event in one league: times, level range, buy-in, the entry rules of
// each sight category, the registration button and a prize pool kept up to date from the
// back end while the popup is shown.
class ksUIEventDetails : public Component
{
public:
    using UIEventState = ksUIEvent::UIEventState;

    static inline const std::string s_CloudScriptContext_GetPlayerCount = "PT_GetPlayerCount";
    static inline const std::string s_GetPlayerCountFunction = "PremiumTournament_GetPlayerCount";

    // The rules block of one sight category.
    struct CategoryRules
    {
        WeakRef<UIWidget> m_Root;
        WeakRef<SceneObject> m_AllowedContent;
        WeakRef<SceneObject> m_NotAllowedContent;
        float m_NotAllowedAlpha = 0.5f;
        WeakRef<UILabel> m_AllowedWeapons;
        WeakRef<UILabel> m_AllowedWeaponRarities;
        WeakRef<UILabel> m_AllowedSceneries;

        bool exists() const { return static_cast<bool>(m_Root); }
        void SetAllowed(bool i_Allowed) const;
    };

    float m_UpdatePrizePoolEvery = 600.0f;        // seconds
    float m_TimeBetweenPrizePoolRequests = 3.0f;  // seconds
    WeakRef<UILabel> m_Title;
    WeakRef<UITexture> m_Wallpaper;
    std::vector<WeakRef<UISprite>> m_CurrencySprites;
    WeakRef<UILabel> m_BuyIn;
    WeakRef<UILabel> m_StartDateLabel;
    WeakRef<UILabel> m_EndDateLabel;
    WeakRef<UILabel> m_StartCountdown;
    WeakRef<UILabel> m_Duration;
    WeakRef<UILabel> m_PlayerLevels;
    WeakRef<ksUIEventDetailsPrizePool> m_PrizePool;
    CategoryRules m_IronRules;
    CategoryRules m_AcogRules;
    CategoryRules m_TeleRules;
    WeakRef<UIButton> m_RegistrationButton;
    WeakRef<UIButton> m_CloseButton;
    std::shared_ptr<Texture> m_DefaultWallpaper;
    std::string m_IconCoins; // sprite names
    std::string m_IconBucks;

    // Raised by the registration button with the tournament, event and league ids.
    Event<const std::string&, const std::string&, const std::string&> onRegistrationRequestedEvent;
    Event<> onCloseEvent;

    void SetData(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId);
    void Clear();

    const std::string& tournamentId() const { return m_TournamentId; }
    const std::string& eventId() const { return m_EventId; }
    const std::string& leagueId() const { return m_LeagueId; }
    bool hasValidData() const { return m_HasValidData; }
    UIEventState currentState() const { return m_CurrentState; }
    bool prizePoolUpdateRequested() const { return m_PrizePoolUpdateRequested; }
    int playerCountRequests() const { return m_PlayerCountRequests; }

    // The prize shown for a number of players in the popup's league.
    int64_t ComputeShownPrize(int32_t i_Players) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct PlayerCountCall;
    void ClearDisplay();
    void UpdateTimeLabels();
    void UpdateState();
    void StopPrizePoolRoutine();
    Coroutine UpdatePrizePool_Routine();

    CoroutineHandle m_UpdatePrizePoolRoutine;
    bool m_PrizePoolUpdateRequested = false;
    bool m_HasValidData = false;
    DateTime m_Start = DateTime::MinValue();
    DateTime m_End = ksUIEvent::s_LatestDate;
    std::string m_TournamentId;
    std::string m_EventId;
    std::string m_LeagueId;
    UIEventState m_CurrentState = UIEventState::None;
    int m_PlayerCountRequests = 0;
    ScopedConnection m_RegistrationButtonClicked;
    ScopedConnection m_CloseButtonClicked;
};
