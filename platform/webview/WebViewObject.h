#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

// Edge a web view slides in from when shown (None: no slide).
enum class WebViewTransitionEdge
{
    None,
    Top,
    Left,
    Bottom,
    Right,
};

// The platform's web view. There is no in-app browser on the desktop: showing a loaded
// page opens it in the system browser, and only for http and https addresses. The rest
// (frame, spinner, back button, gestures) is plain state the page would be shown with.
class WebViewObject : public Component
{
public:
    KS_CLONEABLE(WebViewObject)

    // Opens an address outside the program; true when it could be handed over.
    using Launcher = std::function<bool(const std::string& i_Url)>;
    // The launcher used by every web view: xdg-open started without a shell. Tests replace it.
    static void SetLauncher(Launcher i_Launcher);
    static bool LaunchSystemBrowser(const std::string& i_Url);
    // http:// or https:// with a host, and no spaces or control characters.
    static bool IsOpenableUrl(const std::string& i_Url);

    void Load(const std::string& i_Url);
    void Show(bool i_Fade, WebViewTransitionEdge i_Edge, float i_Duration);
    void Hide(bool i_Fade, WebViewTransitionEdge i_Edge, float i_Duration);
    void SetFrame(Rect i_Frame) { m_Frame = i_Frame; }
    void SetBackButtonEnabled(bool i_Enabled) { m_BackButtonEnabled = i_Enabled; }
    void SetAllowBackForwardNavigationGestures(bool i_Allowed) { m_GesturesAllowed = i_Allowed; }
    void SetShowSpinnerWhileLoading(bool i_Show) { m_ShowSpinner = i_Show; }
    void SetWindowResizable(bool i_Resizable) { m_Resizable = i_Resizable; }

    const std::string& url() const { return m_Url; }
    bool shown() const { return m_Shown; }
    int loadCount() const { return m_LoadCount; }
    int showCount() const { return m_ShowCount; }
    Rect frame() const { return m_Frame; }
    bool backButtonEnabled() const { return m_BackButtonEnabled; }
    bool gesturesAllowed() const { return m_GesturesAllowed; }
    bool showSpinner() const { return m_ShowSpinner; }
    bool resizable() const { return m_Resizable; }

private:
    std::string m_Url;
    bool m_Shown = false;
    int m_LoadCount = 0;
    int m_ShowCount = 0;
    Rect m_Frame{0, 0, 1, 1};
    bool m_BackButtonEnabled = true;
    bool m_GesturesAllowed = true;
    bool m_ShowSpinner = false;
    bool m_Resizable = true;
};
