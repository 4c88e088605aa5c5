#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "game/presentation/ui/ksUIWebView.h"
#include "game/session/startup/ksStartupRoutine.h"

#include <string>

// Launch step: the publisher's privacy notice, shown when the remote configuration asks for it
// and the player has not accepted its current version. It holds the whole start until the
// player accepts; the link button opens the privacy policy in the web view. Its texts, switch
// and versions are preferences the remote-configuration step stored just before.
class ksVogPrivacy : public ksStartupRoutine
{
public:
    static inline const std::string s_PlayerPref_PrivacyShow = "PRIVACY_SHOW";
    static inline const std::string s_PlayerPref_PrivacyRemoteVersion = "PRIVACY_REMOTE_VERSION";
    static inline const std::string s_PlayerPref_PrivacyAcceptedVersion = "PRIVACY_ACCEPTED_VERSION";
    static inline const std::string s_PlayerPref_PrivacyTitle = "PRIVACY_TITLE";
    static inline const std::string s_PlayerPref_PrivacyText = "PRIVACY_TEXT";
    static inline const std::string s_PlayerPref_PrivacyLinkLabel = "PRIVACY_LINKLABEL";
    static inline const std::string s_PlayerPref_PrivacyAcceptLabel = "PRIVACY_ACCEPTLABEL";
    static inline const std::string s_PlayerPref_PrivacyLink = "PRIVACY_LINK";
    // The privacy policy's page when the configuration names none. A setting.
    static inline std::string s_DefaultPrivacyLink = "https://www.quorvel.com/privacy";
    // False when the game runs without a screen (headless): nobody can read the notice, so the
    // step goes on without recording an acceptance, and the next run with a screen asks again.
    static inline bool s_NoticeCanShow = true;

    // Scene references; each may be missing.
    WeakRef<ksUIWebView> m_WebView;
    WeakRef<SceneObject> m_Content;
    WeakRef<UILabel> m_TitleText;
    WeakRef<UILabel> m_MessageText;
    WeakRef<UILabel> m_LinkText;
    WeakRef<UILabel> m_AcceptText;
    WeakRef<UIButton> m_LinkButton;
    WeakRef<UIButton> m_AcceptButton;
    WeakRef<UIGrid> m_VerticalLayoutGroup;

    ksVogPrivacy() { m_bWaitForComplete = true; }

    // The phone's language as an upper-case code of the game's languages (EN for the rest).
    static std::string FindLanguageCode();
    static std::string FindLanguageCode(const std::string& i_PhoneLanguage);
    // Whether a notice with this switch, remote version and accepted version must be shown.
    static bool IsNoticeNeeded(const std::string& i_Show, const std::string& i_RemoteVersion, const std::string& i_AcceptedVersion);

    void SetContentVisible(bool i_bVisible);
    void OnLinkButtonClick() { m_bLinkButtonClicked = true; }
    void OnAcceptButtonClick() { m_bAcceptButtonClicked = true; }

    Coroutine Routine() override;

    bool bLinkButtonClicked() const { return m_bLinkButtonClicked; }
    bool bAcceptButtonClicked() const { return m_bAcceptButtonClicked; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_bLinkButtonClicked = false;
    bool m_bAcceptButtonClicked = false;
    ScopedConnection m_LinkClick;
    ScopedConnection m_AcceptClick;
};
