/*
 * Decides at launch whether the privacy notice must be shown and, if so, holds the start until it
 * is accepted. The routine reads the switch and both versions from the preference store, fills the
 * labels for the phone's language, then checks two click flags once a frame. The button handlers
 * only set those flags; the routine alone acts on them. Each way out raises the completed event,
 * which the start waits for.
 */
#include "game/session/launch/ksVogPrivacy.h"

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/session/bootstrap/ksBootstrap.h"
#include "platform/webview/WebViewObject.h"

#include <cctype>

std::string ksVogPrivacy::FindLanguageCode() { return FindLanguageCode(ksBootstrap::PhoneLanguageFromEnvironment()); }

// The result is appended to the text keys, so its case must match the stored ones: "fr" becomes
// "FR" and gives "PRIVACY_TITLEFR".
std::string ksVogPrivacy::FindLanguageCode(const std::string& i_PhoneLanguage)
{
    std::string code = ksBootstrap::GetLanguageCode(AppLanguage::None, i_PhoneLanguage);
    // The cast to unsigned char matters: toupper is undefined for a negative char.
    for (char& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

// Only the exact text "YES" switches the notice on. With "YES", remote "3" and accepted "2" it
// shows; with accepted "3" it does not. An empty accepted version counts as never accepted.
bool ksVogPrivacy::IsNoticeNeeded(const std::string& i_Show, const std::string& i_RemoteVersion, const std::string& i_AcceptedVersion)
{
    return i_Show == "YES" && (i_AcceptedVersion.empty() || i_AcceptedVersion != i_RemoteVersion);
}

void ksVogPrivacy::Awake()
{
    ksStartupRoutine::Awake();
    SetContentVisible(false);
}

void ksVogPrivacy::OnEnable()
{
    ksStartupRoutine::OnEnable();
    if (UIButton* link = m_LinkButton.Get())
        m_LinkClick = link->onClick.Connect(this, &ksVogPrivacy::OnLinkButtonClick);
    if (UIButton* accept = m_AcceptButton.Get())
        m_AcceptClick = accept->onClick.Connect(this, &ksVogPrivacy::OnAcceptButtonClick);
}

void ksVogPrivacy::OnDisable()
{
    m_LinkClick.Disconnect();
    m_AcceptClick.Disconnect();
    ksStartupRoutine::OnDisable();
}

void ksVogPrivacy::SetContentVisible(bool i_bVisible)
{
    if (SceneObject* content = m_Content.Get())
        content->SetActive(i_bVisible);
}

Coroutine ksVogPrivacy::Routine()
{
    co_await NextFrame{};
    KeyValueStore& store = KeyValueStore::Shared();
    const std::string show = store.GetString(s_PlayerPref_PrivacyShow, "NO");
    const std::string remoteVersion = store.GetString(s_PlayerPref_PrivacyRemoteVersion, "");
    const std::string acceptedVersion = store.GetString(s_PlayerPref_PrivacyAcceptedVersion, "");
    if (!IsNoticeNeeded(show, remoteVersion, acceptedVersion))
    {
        RaiseCompletedEvent();
        co_return;
    }
    if (!s_NoticeCanShow)
    {
        Log::Info("[Privacy] No screen to show the notice on: going on without an acceptance.");
        RaiseCompletedEvent();
        co_return;
    }

    const std::string code = FindLanguageCode();
    const auto fill = [&store, &code](const WeakRef<UILabel>& i_Label, const std::string& i_Key) {
        if (UILabel* label = i_Label.Get())
            label->SetText(store.GetString(i_Key + code, ""));
    };
    fill(m_TitleText, s_PlayerPref_PrivacyTitle);
    fill(m_MessageText, s_PlayerPref_PrivacyText);
    fill(m_LinkText, s_PlayerPref_PrivacyLinkLabel);
    fill(m_AcceptText, s_PlayerPref_PrivacyAcceptLabel);
    SetContentVisible(true);
    if (UIGrid* layout = m_VerticalLayoutGroup.Get())
        layout->Reposition();
    // Clicks made before the notice appeared must not count as an answer to it.
    m_bLinkButtonClicked = false;
    m_bAcceptButtonClicked = false;

    while (true)
    {
        // Looked up again each frame, because the weak reference can become empty while the
        // routine waits. A missing web view counts as closed, so the player can still accept.
        ksUIWebView* webView = m_WebView.Get();
        if (!webView || !webView->bIsShowing())
        {
            if (m_bAcceptButtonClicked)
            {
                // Stores the version read at the start, the one this notice was shown for, and
                // saves it before the start goes on.
                store.SetString(s_PlayerPref_PrivacyAcceptedVersion, remoteVersion);
                store.Save();
                SetContentVisible(false);
                RaiseCompletedEvent();
                co_return;
            }
            if (webView && m_bLinkButtonClicked)
            {
                // Cleared before opening, so one click opens the page once.
                m_bLinkButtonClicked = false;
                const std::string link = store.GetString(s_PlayerPref_PrivacyLink, s_DefaultPrivacyLink);
                // The address comes from the downloaded configuration: only a web page opens.
                if (WebViewObject::IsOpenableUrl(link))
                    webView->OpenUrl(link);
                else if (!link.empty())
                    Log::Warning("[Privacy] The privacy link is not an http or https address; it is not opened.");
            }
        }
        co_await NextFrame{};
    }
}
