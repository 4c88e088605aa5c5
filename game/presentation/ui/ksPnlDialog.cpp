#include "game/presentation/ui/ksPnlDialog.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/core/text/TextManager.h"
#include "game/presentation/audio/ksButtonSounds.h"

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
    if (UIGrid* grid = m_Grid.Get())
        grid->Reposition();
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
    const auto child = [](const char* i_Name, SceneObject* i_Of) { return SceneObject::Create(i_Name, i_Of); };
    SceneObject* root = child("pnl_dialog", i_Parent);
    root->SetActive(false);
    root->AddComponent<UIPanel>();

    SceneObject* templates = child("dialog_templates", root);
    templates->SetActive(false);
    SceneObject* entryObject = child("entry_template", templates);
    entryObject->AddComponent<UIWidget>()->SetDimensions(300, 80);
    auto* entry = entryObject->AddComponent<ksDialogEntry>();
    entry->m_Button = entryObject->AddComponent<UIButton>();
    SceneObject* withIcon = child("icon_layout", entryObject);
    entry->m_Icon = child("icon", withIcon)->AddComponent<UISprite>();
    entry->m_Labels.push_back(child("lbl_icon", withIcon)->AddComponent<UILabel>());
    SceneObject* noIcon = child("no_icon_layout", entryObject);
    entry->m_Labels.push_back(child("lbl", noIcon)->AddComponent<UILabel>());
    entry->m_IconLayout = withIcon;
    entry->m_NoIconLayout = noIcon;

    auto* dialog = root->AddComponent<ksPnlDialog>();
    dialog->m_Title = child("lbl_title", root)->AddComponent<UILabel>();
    dialog->m_Message = child("lbl_message", root)->AddComponent<UILabel>();
    SceneObject* close = child("btn_close", root);
    close->AddComponent<UIWidget>()->SetDimensions(60, 60);
    dialog->m_CloseButton = close->AddComponent<UIButton>();
    SceneObject* entries = child("entries", root);
    UIGrid* grid = entries->AddComponent<UIGrid>();
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->cellHeight = 100;
    dialog->m_EntryRoot = entries;
    dialog->m_EntryTemplate = entry;
    // The entries are copies of the template, so they click as the close button does.
    ksButtonSounds::AddTo(root);
    return dialog;
}
