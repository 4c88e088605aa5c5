/*
 * Declares a web page screen that keeps its scene parts by weak reference, together with the
 * current address and the handle of a loading coroutine. Whether it shows is not stored but read
 * from the root object, and callers subscribe through accessors that hand out the events
 * themselves.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "platform/webview/WebViewObject.h"

#include <string>

// A screen showing a web page with a title bar and a close button, over the platform's web
// view. Its root is active exactly while a page is shown.
class ksUIWebView : public Component
{
public:
    static constexpr float kTransitionSeconds = 0.4f;

    WeakRef<SceneObject> m_WebViewHost;
    WeakRef<SceneObject> m_WebViewHostTemplate;
    WeakRef<SceneObject> m_Root;
    WeakRef<UILabel> m_Title;
    WeakRef<UIButton> m_CloseButton;
    WeakRef<WebViewObject> m_WebView;

    // An empty m_Root counts as not showing, and so does a root that is on under a parent that is
    // off.
    bool bIsShowing() const { return m_Root && m_Root->activeInHierarchy(); }
    const std::string& currentUrl() const { return m_CurrentUrl; }
    Event<std::string>& onOpenEvent() { return m_OnOpenEvent; }
    Event<>& onCloseEvent() { return m_OnCloseEvent; }

    // Without a title of its own, the page gets its address as the title.
    void OpenUrl(const std::string& i_Url) { OpenUrl(i_Url, i_Url); }
    void OpenUrl(const std::string& i_Url, const std::string& i_Title);
    void Close();
    void SetFrame(Rect i_Frame);
    void SetBackButtonAllowed(bool i_Allowed);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Coroutine LoadUrlRoutine();
    void StopLoadRoutine();

    CoroutineHandle m_LoadUrlRoutine;
    std::string m_CurrentUrl;
    Event<std::string> m_OnOpenEvent;
    Event<> m_OnCloseEvent;
    ScopedConnection m_CloseClick;
};
