/*
 * Turns the clicks on the options panel into setting changes, a web page or events. Awake finds
 * the labels under the two toggle buttons, OnEnable connects the clicks and refreshes what is
 * shown, and OnDisable disconnects them. A toggle writes its setting first and then redraws the
 * label from the stored value, while log-out and back only raise events for the menu to act on.
 */
#include "game/menu/options/ksPnlOptions.h"

#include "engine/audio/AudioListener.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/Log.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/constants/ExternalUrl.h"
#include "game/gamedata/constants/Settings.h"
#include "game/gamedata/rules/MeasuringUnit.h"
#include "game/presentation/facebook/FacebookManager.h"
#include "platform/device/ExternalLinks.h"

#include <cctype>
#include "BuildConfig.h"

using Kestrune::Settings;

void ksPnlOptions::Awake()
{
    ksUIPanel::Awake();
    // A missing button leaves its label reference empty, and the refresh methods then do nothing.
    if (UIButton* button = m_MeasuringUnitToggleButton.Get())
        m_MeasuringUnitLabel = button->gameObject()->GetComponentInChildren<UILabel>(true);
    if (UIButton* button = m_MusicToggleButton.Get())
        m_MusicLabel = button->gameObject()->GetComponentInChildren<UILabel>(true);
}

void ksPnlOptions::OnEnable()
{
    ksUIPanel::OnEnable();
    // Connects only when no connection exists yet. Two connections on the music button would flip
    // the setting twice per click, 0 to 1 and back to 0, and seem to do nothing.
    auto listen = [](const WeakRef<UIButton>& i_Button, ScopedConnection& io_Connection, std::function<void()> i_Handler) {
        if (UIButton* button = i_Button.Get(); button && !io_Connection.connected())
            io_Connection = button->onClick.Connect(std::move(i_Handler));
    };
    listen(m_MeasuringUnitToggleButton, m_UnitClick, [this] { OnMeasuringUnitToggle(); });
    listen(m_MusicToggleButton, m_MusicClick, [this] { OnMusicToggle(); });
    listen(m_FacebookLogOutButton, m_LogOutClick, [this] { onFacebookLogOutRequestedEvent.Raise(); });
    listen(m_BackButton, m_BackClick, [this] { onBackRequestedEvent.Raise(); });
    listen(m_PrivacyButton, m_PrivacyClick, [this] { OnPrivacy(); });
    if (UILabel* label = m_Version.Get())
        label->SetText(TextManager::GetLocalizedTextMain("lbl_version") + " " + KS_VERSION);
    // Read again each time the panel is enabled, as the settings and the Facebook login may have
    // changed while it was disabled.
    RefreshMeasuringUnitLabel();
    RefreshMusicLabel();
    SetFacebookLogOutAvailable(FacebookManager::bIsLoggedInMain());
}

void ksPnlOptions::OnDisable()
{
    m_UnitClick.Disconnect();
    m_MusicClick.Disconnect();
    m_LogOutClick.Disconnect();
    m_BackClick.Disconnect();
    m_PrivacyClick.Disconnect();
}

void ksPnlOptions::SetFacebookLogOutAvailable(bool i_Available)
{
    if (UIButton* button = m_FacebookLogOutButton.Get())
        button->gameObject()->SetActive(i_Available);
}

void ksPnlOptions::OnMusicToggle()
{
    // The key's name says the opposite of its value: 1 means the sound is off.
    const bool wasOff = GameSettings::GetIntMain(Settings::s_Audio) != 0;
    // From 0 a press stores 1 and sets the volume to 0.0; the next stores 0 and sets it to 1.0.
    // The label reads the setting back, so it is refreshed last.
    GameSettings::SetIntMain(Settings::s_Audio, wasOff ? 0 : 1);
    AudioListener::SetVolume(wasOff ? 1.0f : 0.0f);
    RefreshMusicLabel();
}

void ksPnlOptions::OnMeasuringUnitToggle()
{
    Kestrune::MeasuringUnit::SetUseMeters(!Kestrune::MeasuringUnit::useMeters());
    RefreshMeasuringUnitLabel();
}

bool ksPnlOptions::IsWebAddress(const std::string& i_Url)
{
    const size_t separator = i_Url.find("://");
    if (separator == std::string::npos || separator + 3 >= i_Url.size())
        return false;
    std::string scheme = i_Url.substr(0, separator);
    // The scheme is compared in lower case, so "HTTPS" passes. The cast matters because
    // std::tolower is undefined for the negative values a signed char can hold.
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

void ksPnlOptions::OnPrivacy()
{
    const std::string& url = Kestrune::ExternalUrl::privacyPolicyUrl();
    // The address comes from a settings file: anything but a web page stays unopened.
    if (!IsWebAddress(url))
    {
        Log::Warning("[Options] The privacy policy address is not a web address; nothing opened.");
        return;
    }
    ExternalLinks::Get().Open(url);
}

void ksPnlOptions::RefreshMusicLabel()
{
    if (UILabel* label = m_MusicLabel.Get())
        label->SetText(TextManager::GetLocalizedTextMain(GameSettings::GetIntMain(Settings::s_Audio) != 0 ? "btn_opt05_OFF" : "btn_opt05_ON"));
}

void ksPnlOptions::RefreshMeasuringUnitLabel()
{
    if (UILabel* label = m_MeasuringUnitLabel.Get())
        label->SetText(Kestrune::MeasuringUnit::localizedOptionLabel());
}
