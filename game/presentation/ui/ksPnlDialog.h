#pragma once
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "game/presentation/ui/ksDialogConfig.h"
#include "game/presentation/ui/ksDialogEntry.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <functional>
#include <string>
#include <vector>

// The one shared message box. A flow fills it (from a config or part by part), opens it and
// closes it from its callbacks: the dialog never closes itself. Hiding it clears its buttons.
class ksPnlDialog : public ksUIPanel
{
public:
    bool m_AutoClearOnClose = true;
    WeakRef<ksDialogEntry> m_EntryTemplate;
    WeakRef<UILabel> m_Title;
    WeakRef<UILabel> m_Message;
    WeakRef<UIButton> m_CloseButton;
    WeakRef<SceneObject> m_EntryRoot;

    // The dialog as the game builds it for its persistent interface: hidden, a box centred on
    // the screen over a darkened screen, with an entry template that has a layout with an icon
    // and one without; the entries stand in one row under the message.
    static ksPnlDialog* Create(SceneObject* i_Parent = nullptr);
    static constexpr int s_BoxWidth = 760;
    static constexpr int s_BoxHeight = 440;
    static constexpr int s_EntryWidth = 300;
    static constexpr int s_EntryHeight = 80;

    void Config(const ksDialogConfig* i_Config);
    void Config(const ksDialogConfig& i_Config) { Config(&i_Config); }
    void SetTitle(const std::string& i_Text, bool i_Localize);
    void SetMessage(const std::string& i_Text, bool i_Localize);
    void AddEntry(const std::string& i_Label, const std::string& i_Icon, std::function<void()> i_Callback);
    const std::function<void()>& closeCallback() const { return m_CloseCallback; }
    void SetCloseCallback(std::function<void()> i_Callback);
    void Clear();
    int entryCount() const { return static_cast<int>(m_Entries.size()); }
    ksDialogEntry* GetEntry(int i_Index) const
    {
        return i_Index >= 0 && i_Index < entryCount() ? m_Entries[static_cast<size_t>(i_Index)].Get() : nullptr;
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCloseButtonClicked();
    void OnEntrySelected(ksDialogEntry* i_Entry);
    void ShowCloseButton();
    void CentreEntries(const UIGrid& i_Grid);

    WeakRef<UIGrid> m_Grid;
    std::vector<WeakRef<ksDialogEntry>> m_Entries;
    std::vector<std::function<void()>> m_Callbacks;
    std::function<void()> m_CloseCallback;
    ScopedConnection m_CloseClick;
    std::vector<ScopedConnection> m_EntrySelections;
};
