/*
 * Drives a web view inside a titled frame with a close button. OpenUrl shows the frame and starts
 * a coroutine that loads the address and reveals the view a frame later. Close undoes this and
 * raises the close event. The current address and the routine handle are the state both share.
 */
#include "game/presentation/ui/ksUIWebView.h"

void ksUIWebView::Awake()
{
    if (!m_WebView)
    {
        SceneObject* host = m_WebViewHost.Get();
        // An assigned host comes first, then a copy of the template, then a new bare object.
        if (!host && m_WebViewHostTemplate)
            host = SceneObject::Instantiate(*m_WebViewHostTemplate.Get());
        if (!host)
            host = SceneObject::Create("WebViewObject");
        WebViewObject* view = host->GetComponent<WebViewObject>();
        m_WebView = view ? view : host->AddComponent<WebViewObject>();
    }
    if (SceneObject* root = m_Root.Get())
        root->SetActive(false);
}

void ksUIWebView::Start()
{
    if (WebViewObject* view = m_WebView.Get())
    {
        view->SetBackButtonEnabled(false);
        view->SetAllowBackForwardNavigationGestures(false);
        view->SetShowSpinnerWhileLoading(true);
        view->SetWindowResizable(false);
    }
}

void ksUIWebView::OnEnable()
{
    if (UIButton* button = m_CloseButton.Get())
        m_CloseClick = button->onClick.Connect(this, &ksUIWebView::Close);
}

void ksUIWebView::OnDisable()
{
    // Stopped here as well, because Close returns early when nothing is showing.
    StopLoadRoutine();
    m_CloseClick.Disconnect();
    Close();
}

void ksUIWebView::OpenUrl(const std::string& i_Url, const std::string& i_Title)
{
    if (UILabel* title = m_Title.Get())
        title->SetText(i_Title);
    // The open event is raised only for a different address, though the page loads again either
    // way. Close empties the stored address, so reopening the same page raises it again.
    const bool changed = i_Url != m_CurrentUrl;
    m_CurrentUrl = i_Url;
    if (SceneObject* root = m_Root.Get())
        root->SetActive(true);
    if (changed)
        m_OnOpenEvent.Raise(i_Url);
    StopLoadRoutine();
    m_LoadUrlRoutine = StartCoroutine(LoadUrlRoutine());
}

Coroutine ksUIWebView::LoadUrlRoutine()
{
    if (WebViewObject* view = m_WebView.Get())
        view->Load(m_CurrentUrl);
    co_await NextFrame{};
    // Looked up again, since the view may have been destroyed during the frame's wait.
    if (WebViewObject* view = m_WebView.Get())
        view->Show(false, WebViewTransitionEdge::None, kTransitionSeconds);
}

void ksUIWebView::StopLoadRoutine()
{
    if (m_LoadUrlRoutine.IsRunning())
        StopCoroutine(m_LoadUrlRoutine);
    m_LoadUrlRoutine = {};
}

void ksUIWebView::Close()
{
    if (!bIsShowing())
        return;
    // Must come before Hide: a routine still waiting for its frame would show the view again after
    // it was hidden.
    StopLoadRoutine();
    m_CurrentUrl = "";
    m_Root->SetActive(false);
    if (WebViewObject* view = m_WebView.Get())
        view->Hide(false, WebViewTransitionEdge::None, kTransitionSeconds);
    m_OnCloseEvent.Raise();
}

void ksUIWebView::SetFrame(Rect i_Frame)
{
    if (WebViewObject* view = m_WebView.Get())
        view->SetFrame(i_Frame);
}

void ksUIWebView::SetBackButtonAllowed(bool i_Allowed)
{
    if (WebViewObject* view = m_WebView.Get())
    {
        // Both ways of going back change together. Start switches both off, so permission given
        // before Start runs is lost.
        view->SetBackButtonEnabled(i_Allowed);
        view->SetAllowBackForwardNavigationGestures(i_Allowed);
    }
}
