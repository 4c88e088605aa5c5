#pragma once
#include <functional>
#include <string>
#include <vector>

// A description of one dialog: title and message (text ids or plain text), an optional close
// button and the entry buttons in display order.
class ksDialogConfig
{
public:
    struct ksDialogEntryConfig
    {
        std::string m_Label; // text id of the button label
        std::string m_Icon;  // sprite name of the picture, "" for none
        std::function<void()> m_Callback;
    };

    ksDialogConfig() = default;
    ksDialogConfig(std::string i_Title, std::string i_Message)
        : m_Title(std::move(i_Title)), m_Message(std::move(i_Message))
    {
    }

    const std::string& title() const { return m_Title; }
    void SetTitle(std::string i_Title) { m_Title = std::move(i_Title); }
    const std::string& message() const { return m_Message; }
    void SetMessage(std::string i_Message) { m_Message = std::move(i_Message); }
    bool localizeTitle() const { return m_LocalizeTitle; }
    void SetLocalizeTitle(bool i_Localize) { m_LocalizeTitle = i_Localize; }
    bool localizeMessage() const { return m_LocalizeMessage; }
    void SetLocalizeMessage(bool i_Localize) { m_LocalizeMessage = i_Localize; }
    const std::function<void()>& closeCallback() const { return m_CloseCallback; }
    void SetCloseCallback(std::function<void()> i_Callback) { m_CloseCallback = std::move(i_Callback); }

    int entryCount() const { return static_cast<int>(m_Entries.size()); }
    void AddEntry(std::string i_Label, std::string i_Icon, std::function<void()> i_Callback)
    {
        m_Entries.push_back({std::move(i_Label), std::move(i_Icon), std::move(i_Callback)});
    }
    const ksDialogEntryConfig* GetEntry(int i_Index) const
    {
        return i_Index >= 0 && i_Index < entryCount() ? &m_Entries[static_cast<size_t>(i_Index)] : nullptr;
    }

private:
    std::string m_Title;
    std::string m_Message;
    bool m_LocalizeTitle = false;
    bool m_LocalizeMessage = false;
    std::function<void()> m_CloseCallback;
    std::vector<ksDialogEntryConfig> m_Entries;
};
