/*
 * Shows the answers of the Sign in with Apple adapter as rows of text. OnEnable connects the
 * adapter's events to AddLogRow and the buttons to the adapter's static calls, so a press and its
 * answer meet only through those events. AddLogRow and ClearLog change m_LogRows and then redraw
 * the label through ShowLog. OnDisable drops all the connections that OnEnable made.
 */
#include "game/devtools/testscenes/AppleSignInTest.h"

#include "engine/core/Engine.h"
#include "game/presentation/apple/AppleSignIn.h"

namespace
{
const char* StateName(AppleCredentialState i_State)
{
    // The switch has no default, so compilers that check enum switches can point out a state added
    // later. Values outside the enum fall through to "Unknown".
    switch (i_State)
    {
    case AppleCredentialState::Revoked:
        return "Revoked";
    case AppleCredentialState::Authorized:
        return "Authorized";
    case AppleCredentialState::NotFound:
        return "NotFound";
    case AppleCredentialState::Transferred:
        return "Transferred";
    }
    return "Unknown";
}
}

// For example, prefix "Dr", given name "Ann", family name "Lee" and nickname "Al" give "Dr Ann Lee
// (Al)". A null name gives an empty string, so callers need no test of their own.
std::string AppleSignInTest::FullName(const ApplePersonName* i_Name)
{
    if (i_Name == nullptr)
        return "";
    std::string name = i_Name->namePrefix.value_or("");
    // The loop goes over pointers to the optional parts, so they are not copied into the list. An
    // absent part reads as empty through value_or, which means the double dereference is reached
    // only for a part that holds text.
    for (const auto* part : {&i_Name->givenName, &i_Name->middleName, &i_Name->familyName, &i_Name->nameSuffix})
        if (!part->value_or("").empty())
            name += " " + **part;
    if (!i_Name->nickname.value_or("").empty())
        name += " (" + *i_Name->nickname + ")";
    return name;
}

void AppleSignInTest::Awake()
{
    // Puts the label in step with the rows at once, so text it was created with does not remain
    // until the first event.
    ShowLog();
    AppleSignIn::InitializeMain();
}

void AppleSignInTest::OnEnable()
{
    AppleSignIn* apple = AppleSignIn::Instance();
    // Without an adapter instance only its events are left out; the buttons below are still
    // connected.
    if (apple != nullptr)
    {
        m_Connections.push_back(apple->onLoginSuccessEvent.Connect([this](const std::string& i_User, AppleIdCredentialPtr i_Credential) {
            // Either the credential or the name in it may be missing. Both cases pass null to
            // FullName, and the row then ends in empty brackets.
            AddLogRow("Login success: " + i_User + " (" + FullName(i_Credential && i_Credential->fullName ? &*i_Credential->fullName : nullptr) + ")");
        }));
        m_Connections.push_back(apple->onLoginFailedEvent.Connect([this] { AddLogRow("Login failed"); }));
        m_Connections.push_back(apple->onQuickLoginSuccessEvent.Connect(
            [this](const std::string& i_User, AppleIdCredentialPtr i_AppleId, ApplePasswordCredentialPtr i_Password) {
                // A quick login may answer with an Apple ID credential or with a password
                // credential. Only the user is logged for the second, never the password.
                if (i_AppleId)
                    AddLogRow("Quick login success: " + i_User + " (" + FullName(i_AppleId->fullName ? &*i_AppleId->fullName : nullptr) + ")");
                else if (i_Password)
                    AddLogRow("Quick login success: " + i_User);
                else
                    AddLogRow("THIS SHOULD NOT HAPPEN!");
            }));
        m_Connections.push_back(apple->onQuickLoginFailedEvent.Connect([this] { AddLogRow("Quick login failed"); }));
        m_Connections.push_back(apple->onGetCredentialStateResultEvent.Connect(
            [this](AppleCredentialState i_State) { AddLogRow(std::string("Credential State: ") + StateName(i_State)); }));
        m_Connections.push_back(apple->onGetCredentialStateErrorEvent.Connect([this] { AddLogRow("Get Credential State Error!"); }));
        m_Connections.push_back(apple->onCredentialsRevokedEvent.Connect([this](const std::string& i_Text) { AddLogRow("Credentials Revoked: " + i_Text); }));
    }
    if (UIButton* button = m_SignInButton.Get())
        m_Connections.push_back(button->onClick.Connect([] { AppleSignIn::LoginMain(); }));
    if (UIButton* button = m_QuickSignInButton.Get())
        m_Connections.push_back(button->onClick.Connect([] { AppleSignIn::QuickLoginMain(); }));
    if (UIButton* button = m_GetStateButton.Get())
        m_Connections.push_back(button->onClick.Connect([] { AppleSignIn::GetCredentialStateMain(std::string()); }));
    if (UIButton* button = m_ClearLogButton.Get())
        m_Connections.push_back(button->onClick.Connect([this] { ClearLog(); }));
}

// OnEnable appends a full set of connections each time, so without this clearing every disable and
// enable would add another set, and each event would be logged more than once.
void AppleSignInTest::OnDisable() { m_Connections.clear(); }

void AppleSignInTest::AddLogRow(const std::string& i_Text)
{
    // New rows go to the front, marked with the frame number, which shows which answers arrived in
    // the same frame.
    m_LogRows.insert(m_LogRows.begin(), "[" + std::to_string(Engine::Get().frameCount()) + "] " + i_Text);
    // Rows are dropped from the back, where the oldest are: with a limit of 12, the 13th row
    // pushes out the first. A limit of 0 or less skips the loop.
    while (m_MaxLogRows > 0 && static_cast<int>(m_LogRows.size()) > m_MaxLogRows)
        m_LogRows.pop_back();
    ShowLog();
}

void AppleSignInTest::ClearLog()
{
    m_LogRows.clear();
    ShowLog();
}

void AppleSignInTest::ShowLog()
{
    UILabel* label = m_LogText.Get();
    // Without a label the rows are still kept in m_LogRows and appear at the next call that finds
    // one.
    if (label == nullptr)
        return;
    std::string text;
    // The line break goes before each row but the first, so the text has no empty line at its end.
    for (size_t i = 0; i < m_LogRows.size(); ++i)
        text += (i > 0 ? "\n" : "") + m_LogRows[i];
    label->SetText(text);
}
