#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "platform/apple/AppleAuth.h"

#include <memory>
#include <string>
#include <vector>

// A test screen for the Sign in with Apple adapter: four buttons drive it and its answers
// are listed on screen, newest first. Tokens, codes and passwords never reach the list.
class AppleSignInTest : public Component
{
public:
    WeakRef<UILabel> m_LogText;
    WeakRef<UIButton> m_SignInButton;
    WeakRef<UIButton> m_QuickSignInButton;
    WeakRef<UIButton> m_GetStateButton;
    WeakRef<UIButton> m_ClearLogButton;
    int m_MaxLogRows = 0; // 0 or less: no limit
    std::vector<std::string> m_LogRows;

    // The prefix, then a blank and each further part that is not empty, then " (nickname)".
    static std::string FullName(const ApplePersonName* i_Name);
    void AddLogRow(const std::string& i_Text);
    void ClearLog();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowLog();

    std::vector<ScopedConnection> m_Connections;
};
