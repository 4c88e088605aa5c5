/*
 * Collects log lines into m_Logs and writes the newest to a label. The log listener puts each line
 * into the mutex-guarded Pending; TakePending moves the lines on, at once for those logged on the
 * main thread and at the next Update for the others. Redraw then trims m_Logs and rebuilds the
 * label's text.
 */
#include "game/devtools/panels/ksPnlConsoleDebug.h"

#include <algorithm>

namespace
{
ksConsoleLogType TypeOf(LogLevel i_Level)
{
    switch (i_Level)
    {
    case LogLevel::Error:
        return ksConsoleLogType::Error;
    case LogLevel::Warning:
        return ksConsoleLogType::Warning;
    case LogLevel::Info:
        break;
    }
    return ksConsoleLogType::Log;
}

// The first i_Count characters of a UTF-8 text.
std::string FirstCharacters(const std::string& i_Text, int i_Count)
{
    // Continuation bytes (10xxxxxx) are skipped with their lead byte, so a cut does not split a
    // character: for "aéb" and a count of 2, at goes to 1 and then to 3.
    size_t at = 0;
    for (int n = 0; n < i_Count && at < i_Text.size(); ++n)
    {
        ++at;
        while (at < i_Text.size() && (static_cast<unsigned char>(i_Text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return i_Text.substr(0, at);
}
}

void ksPnlConsoleDebug::OnEnable()
{
    ksUIPanel::OnEnable();
    {
        std::lock_guard lock(m_Pending->mutex);
        m_Pending->lines.clear();
        m_Pending->mainThread = std::this_thread::get_id();
        m_Pending->panel = this;
    }
    // The listener holds only a weak reference, so a line that arrives after the panel is gone is
    // dropped.
    std::weak_ptr<Pending> pending = m_Pending;
    m_Listener = Log::AddListener([pending](LogLevel i_Level, std::string_view i_Text) {
        const std::shared_ptr<Pending> shared = pending.lock();
        if (!shared)
            return;
        ksPnlConsoleDebug* panel = nullptr;
        {
            std::lock_guard lock(shared->mutex);
            shared->lines.push_back({std::string(i_Text), TypeOf(i_Level)});
            if (std::this_thread::get_id() == shared->mainThread)
                panel = shared->panel;
        }
        // Must run after the lock is released, because TakePending locks the same non-recursive
        // mutex.
        if (panel != nullptr)
            panel->TakePending();
    });
    Redraw();
}

void ksPnlConsoleDebug::OnDisable()
{
    Log::RemoveListener(m_Listener);
    m_Listener = 0;
    std::lock_guard lock(m_Pending->mutex);
    m_Pending->lines.clear();
    m_Pending->panel = nullptr;
}

void ksPnlConsoleDebug::Update() { TakePending(); }

void ksPnlConsoleDebug::TakePending()
{
    std::vector<ksConsoleDebugLog> lines;
    {
        std::lock_guard lock(m_Pending->mutex);
        // The swap keeps the lock short and leaves it free while Redraw runs.
        lines.swap(m_Pending->lines);
    }
    for (ksConsoleDebugLog& line : lines)
    {
        m_Logs.push_back(std::move(line));
        Redraw();
    }
}

std::string ksPnlConsoleDebug::ConsoleText() const
{
    if (m_MaxLogs < 1)
        return "";
    const int count = static_cast<int>(m_Logs.size());
    // With 12 entries and m_MaxLogs 10, first is 3 and entries 3 to 11 are shown.
    const int first = std::max(0, count - m_MaxLogs + 1);
    std::string text;
    for (int i = first; i < count; ++i)
    {
        if (i > first)
            text += '\n';
        text += FirstCharacters(m_Logs[static_cast<size_t>(i)].m_Log, m_MaxLogLength);
    }
    return text;
}

void ksPnlConsoleDebug::Redraw()
{
    // With m_MaxLogs 10 the newest 50 entries stay; a negative setting keeps none.
    const size_t limit = static_cast<size_t>(std::max(0, 5 * m_MaxLogs));
    if (m_Logs.size() > limit)
        m_Logs.erase(m_Logs.begin(), m_Logs.begin() + static_cast<std::ptrdiff_t>(m_Logs.size() - limit));
    if (UILabel* label = m_Label.Get())
        label->SetText(ConsoleText());
}
