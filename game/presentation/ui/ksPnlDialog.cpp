#include "game/presentation/ui/ksPnlDialog.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenAnchor.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/core/text/TextManager.h"
#include "game/presentation/audio/ksButtonSounds.h"
#include "game/presentation/ui/ksUIBuilder.h"

void ksPnlDialog::Awake()
{
    ksUIPanel::Awake();
    if (SceneObject* root = m_EntryRoot.Get())
        m_Grid = root->GetComponent<UIGrid>();
}

void ksPnlDialog::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* button = m_CloseButton.Get(); button && !m_CloseClick.connected())
        m_CloseClick = button->onClick.Connect(this, &ksPnlDialog::OnCloseButtonClicked);
}

void ksPnlDialog::OnDisable()
{
    m_CloseClick.Disconnect();
    if (m_AutoClearOnClose)
        Clear();
}

void ksPnlDialog::Config(const ksDialogConfig* i_Config)
{
    Clear();
    if (!i_Config)
        return;
    SetTitle(i_Config->title(), i_Config->localizeTitle());
    SetMessage(i_Config->message(), i_Config->localizeMessage());
    SetCloseCallback(i_Config->closeCallback());
    if (!m_EntryTemplate)
        return;
    for (int i = 0; i < i_Config->entryCount(); ++i)
    {
        const ksDialogConfig::ksDialogEntryConfig* entry = i_Config->GetEntry(i);
        AddEntry(entry->m_Label, entry->m_Icon, entry->m_Callback);
    }
}

void ksPnlDialog::SetTitle(const std::string& i_Text, bool i_Localize)
{
    if (UILabel* label = m_Title.Get())
        label->SetText(i_Localize ? TextManager::GetLocalizedTextMain(i_Text) : i_Text);
}

void ksPnlDialog::SetMessage(const std::string& i_Text, bool i_Localize)
{
    if (UILabel* label = m_Message.Get())
        label->SetText(i_Localize ? TextManager::GetLocalizedTextMain(i_Text) : i_Text);
}

void ksPnlDialog::AddEntry(const std::string& i_Label, const std::string& i_Icon, std::function<void()> i_Callback)
{
    const ksDialogEntry* entryTemplate = m_EntryTemplate.Get();
    if (!entryTemplate)
        return;
    SceneObject* copy = SceneObject::Instantiate(*entryTemplate->gameObject(), m_EntryRoot.Get());
    copy->SetName(i_Label);
    ksDialogEntry* entry = copy->GetComponent<ksDialogEntry>();
    if (!entry)
    {
        Object::Destroy(copy);
        return;
    }
    m_EntrySelections.push_back(entry->onEntrySelectedEvent().Connect(this, &ksPnlDialog::OnEntrySelected));
    entry->SetLabel(i_Label);
    entry->SetIcon(i_Icon);
    m_Entries.push_back(entry);
    m_Callbacks.push_back(std::move(i_Callback));
    // Flows fill the dialog before its first showing, when it has not looked its grid up yet.
    if (!m_Grid)
        if (SceneObject* root = m_EntryRoot.Get())
            m_Grid = root->GetComponent<UIGrid>();
    if (UIGrid* grid = m_Grid.Get())
    {
        grid->Reposition();
        CentreEntries(*grid);
    }
}

void ksPnlDialog::CentreEntries(const UIGrid& i_Grid)
{
    // The grid lays its row out from the root's point rightwards; the row's middle goes there.
    SceneObject* root = m_EntryRoot.Get();
    if (!root || i_Grid.arrangement != UIGrid::Arrangement::Horizontal || m_Entries.empty())
        return;
    Vector3& at = root->transform().localPosition;
    at.x = -i_Grid.cellWidth * static_cast<float>(m_Entries.size() - 1) * 0.5f;
}

void ksPnlDialog::SetCloseCallback(std::function<void()> i_Callback)
{
    m_CloseCallback = std::move(i_Callback);
    ShowCloseButton();
}

void ksPnlDialog::ShowCloseButton()
{
    if (UIButton* button = m_CloseButton.Get())
        button->gameObject()->SetActive(static_cast<bool>(m_CloseCallback));
}

void ksPnlDialog::Clear()
{
    for (const WeakRef<ksDialogEntry>& ref : m_Entries)
        if (ksDialogEntry* entry = ref.Get())
        {
            entry->gameObject()->SetActive(false);
            Object::Destroy(entry->gameObject());
        }
    m_Entries.clear();
    m_EntrySelections.clear(); // each unsubscribes as it goes
    m_Callbacks.clear();
    m_CloseCallback = nullptr;
    ShowCloseButton();
}

void ksPnlDialog::OnCloseButtonClicked()
{
    if (m_CloseCallback)
    {
        // A copy: the callback may replace the dialog's configuration while it runs.
        std::function<void()> callback = m_CloseCallback;
        callback();
    }
}

void ksPnlDialog::OnEntrySelected(ksDialogEntry* i_Entry)
{
    int index = -1;
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].Get() == i_Entry)
        {
            index = static_cast<int>(i);
            break;
        }
    if (index >= 0 && index < static_cast<int>(m_Callbacks.size()) && m_Callbacks[static_cast<size_t>(index)])
    {
        std::function<void()> callback = m_Callbacks[static_cast<size_t>(index)];
        callback();
    }
}

ksPnlDialog* ksPnlDialog::Create(SceneObject* i_Parent)
{
    using B = ksUIBuilder;
    // The panel's object sits at the screen's middle, so the box stays centred however wide
    // the screen is; everything below is laid out around that point.
    SceneObject* root = SceneObject::Create("pnl_dialog", i_Parent);
    root->SetActive(false);
    // Above the other persistent panels: a question must be answerable even while a loading
    // overlay or an achievement's banner is up.
    root->AddComponent<UIPanel>()->depth = 10;
    root->AddComponent<UIScreenAnchor>()->Set({0.5f, 0.5f});

    // A modal box: the darkened screen behind it takes the presses meant for what lies under.
    UISprite* dim = B::Sprite("spr_dim", root, {}, "", static_cast<int>(B::s_Width), static_cast<int>(B::s_Height));
    dim->color = Color::black();
    dim->alpha = 0.6f;
    dim->blocksInput = true;
    dim->SetAnchor(root, 0.0f, 0.0f, 1.0f, 1.0f);
    B::Sprite("spr_background", root, {}, "panel_popup", s_BoxWidth, s_BoxHeight)->depth = 1;

    SceneObject* templates = B::Node("dialog_templates", root);
    templates->SetActive(false);
    UIButton* entryButton = B::Button("entry_template", templates, {}, "btn_green", s_EntryWidth, s_EntryHeight);
    entryButton->GetComponent<UISprite>()->depth = 2;
    SceneObject* entryObject = entryButton->gameObject();
    auto* entry = entryObject->AddComponent<ksDialogEntry>();
    entry->m_Button = entryButton;
    SceneObject* withIcon = B::Node("icon_layout", entryObject);
    constexpr int kIcon = 48;
    constexpr float kIconX = -s_EntryWidth * 0.5f + 16 + kIcon * 0.5f;
    UISprite* icon = B::Sprite("icon", withIcon, {kIconX, 0, 0}, "", kIcon, kIcon);
    icon->depth = 3;
    entry->m_Icon = icon;
    // Beside the icon the label has what is left of the button.
    constexpr int kIconLabelWidth = s_EntryWidth - kIcon - 40;
    UILabel* iconLabel = B::Label("lbl_icon", withIcon, {kIconX + kIcon * 0.5f + 8 + kIconLabelWidth * 0.5f, 0, 0}, kIconLabelWidth, s_EntryHeight - 12);
    SceneObject* noIcon = B::Node("no_icon_layout", entryObject);
    UILabel* label = B::Label("lbl", noIcon, {}, s_EntryWidth - 20, s_EntryHeight - 12);
    for (UILabel* l : {iconLabel, label})
    {
        l->fontSize = 22;
        l->depth = 3;
        entry->m_Labels.push_back(l);
    }
    entry->m_IconLayout = withIcon;
    entry->m_NoIconLayout = noIcon;

    auto* dialog = root->AddComponent<ksPnlDialog>();
    constexpr float kTop = s_BoxHeight * 0.5f;
    UILabel* title = B::Label("lbl_title", root, {0, kTop - 60, 0}, s_BoxWidth - 180, 56);
    title->fontSize = 30;
    title->depth = 3;
    dialog->m_Title = title;
    // The message wraps inside its box, between the title and the row of entries.
    UILabel* message = B::Label("lbl_message", root, {0, 30, 0}, s_BoxWidth - 100, 150);
    message->fontSize = 22;
    message->depth = 3;
    dialog->m_Message = message;
    UIButton* close = B::Button("btn_close", root, {s_BoxWidth * 0.5f - 50, kTop - 50, 0}, "btn_close", 72, 72);
    close->GetComponent<UISprite>()->depth = 4;
    dialog->m_CloseButton = close;
    SceneObject* entries = B::Node("entries", root, {0, -kTop + 30 + s_EntryHeight * 0.5f, 0});
    UIGrid* grid = entries->AddComponent<UIGrid>();
    grid->arrangement = UIGrid::Arrangement::Horizontal;
    grid->cellWidth = s_EntryWidth + 20;
    grid->cellHeight = s_EntryHeight + 20;
    dialog->m_EntryRoot = entries;
    dialog->m_EntryTemplate = entry;
    // The entries are copies of the template, so they click as the close button does.
    ksButtonSounds::AddTo(root);
    return dialog;
}
