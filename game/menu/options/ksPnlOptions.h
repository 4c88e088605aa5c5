#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <string>

// The options page: sound on or off and metres or yards (both kept in the local settings),
// the application's version, the privacy policy and, while the player is signed in with
// Facebook, the way back to a guest account. The menu flow binds the log-out and back events.
class ksPnlOptions : public ksUIPanel
{
public:
    WeakRef<UIButton> m_MeasuringUnitToggleButton;
    WeakRef<UIButton> m_MusicToggleButton;
    WeakRef<UIButton> m_FacebookLogOutButton;
    WeakRef<UIButton> m_BackButton;
    WeakRef<UILabel> m_Version;
    WeakRef<UIButton> m_PrivacyButton;

    Event<> onFacebookLogOutRequestedEvent;
    Event<> onBackRequestedEvent;

    void SetFacebookLogOutAvailable(bool i_Available);
    UILabel* measuringUnitLabel() const { return m_MeasuringUnitLabel.Get(); }
    UILabel* musicLabel() const { return m_MusicLabel.Get(); }

    // Only a web address is handed to the system browser.
    static bool IsWebAddress(const std::string& i_Url);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMusicToggle();
    void OnMeasuringUnitToggle();
    void OnPrivacy();
    void RefreshMusicLabel();
    void RefreshMeasuringUnitLabel();

    WeakRef<UILabel> m_MeasuringUnitLabel;
    WeakRef<UILabel> m_MusicLabel;
    ScopedConnection m_UnitClick;
    ScopedConnection m_MusicClick;
    ScopedConnection m_LogOutClick;
    ScopedConnection m_BackClick;
    ScopedConnection m_PrivacyClick;
};
