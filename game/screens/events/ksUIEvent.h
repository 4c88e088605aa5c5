#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/time/DateTime.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"

#include <memory>
#include <string>
#include <vector>

// The card of one premium-tournament event in one league on the events screen: title,
// picture, allowed sight categories, level, currency, prizes and times, and what the player
// can do with it (register, already registered, unavailable). Tapping it raises its ids.
class ksUIEvent : public Component
{
public:
    enum class UIEventState
    {
        None = 0,
        Default = 1, // the player can register
        Registered = 2,
        Unavailable = 3,
    };

    KS_CLONEABLE(ksUIEvent)
    ksUIEvent() = default;
    // A copy finds its own parts when it is first used; its handlers are its own.
    ksUIEvent(const ksUIEvent& i_Other);

    WeakRef<UIWidget> m_Back;
    WeakRef<UIButton> m_SelectionButton;
    WeakRef<UILabel> m_Title;
    WeakRef<UITexture> m_Wallpaper;
    WeakRef<SceneObject> m_CategoryIcon_Iron;
    WeakRef<SceneObject> m_CategoryIcon_Acog;
    WeakRef<SceneObject> m_CategoryIcon_Tele;
    WeakRef<UILabel> m_MinRequiredLevel;
    std::vector<WeakRef<UISprite>> m_CurrencySprites;
    WeakRef<UILabel> m_MaxReward;
    WeakRef<UILabel> m_BuyIn;
    WeakRef<UILabel> m_StartDateLabel;
    WeakRef<UILabel> m_EndDateLabel;
    WeakRef<UILabel> m_StartCountdown;
    WeakRef<UILabel> m_Duration;
    WeakRef<SceneObject> m_LockMask;
    WeakRef<SceneObject> m_BuyInRoot;
    WeakRef<SceneObject> m_RegisteredRoot;
    std::shared_ptr<Texture> m_DefaultWallpaper;
    std::string m_IconCoins; // sprite names
    std::string m_IconBucks;

    // Raised by the selection button with the tournament, event and league ids.
    Event<const std::string&, const std::string&, const std::string&> onSelectedEvent;

    void SetData(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId);
    void Clear();

    const std::string& tournamentId() const { return m_TournamentId; }
    const std::string& eventId() const { return m_EventId; }
    const std::string& leagueId() const { return m_LeagueId; }
    bool hasValidData() const { return m_HasValidData; }
    UIEventState currentState() const { return m_CurrentState; }
    DateTime start() const { return m_Start; }
    DateTime end() const { return m_End; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EnsureParts();
    void ClearDisplay();
    void UpdateTimeLabels();
    void UpdateState();
    void OnSelectionButtonClicked();

    bool m_HasValidData = false;
    DateTime m_Start = DateTime::MinValue();
    DateTime m_End = s_LatestDate;
    std::string m_TournamentId;
    std::string m_EventId;
    std::string m_LeagueId;
    UIEventState m_CurrentState = UIEventState::None;
    ScopedConnection m_SelectionButtonClicked;
    WeakRef<const ksUIEvent> m_CopiedFrom;

public:
    static constexpr DateTime s_LatestDate{3'155'378'975'999'999'999};
};
