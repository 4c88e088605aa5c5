/*
 * Passes each line that meets the minimum level to one replaceable sink and then to the listeners.
 * Level, sink and listener list share one mutex; Write holds it through the sink call but copies
 * the listeners out and calls them after release. LogCapture is built on SetSink, putting its own
 * sink in and later the old one back.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace
{
std::mutex s_Mutex;
LogLevel s_MinimumLevel = LogLevel::Info;

void WriteToStderr(LogLevel i_Level, std::string_view i_Text)
{
    const char* prefix = i_Level == LogLevel::Error ? "E " : i_Level == LogLevel::Warning ? "W " : "I ";
    // The view need not end in a null, so its length goes along as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(i_Text.size()), i_Text.data());
}

struct Listeners
{
    uint64_t nextId = 0;
    std::vector<std::pair<uint64_t, std::shared_ptr<const Log::Listener>>> list;
};

Listeners& TheListeners()
{
    static Listeners listeners;
    return listeners;
}

Log::Sink& CurrentSink()
{
    static Log::Sink sink = WriteToStderr;
    return sink;
}
}

void Log::Write(LogLevel i_Level, std::string_view i_Text)
{
    std::vector<std::shared_ptr<const Listener>> listeners;
    {
        std::lock_guard lock(s_Mutex);
        if (static_cast<int>(i_Level) < static_cast<int>(s_MinimumLevel))
            return;
        // Runs under the lock, which is not recursive, so a sink must not call Log. An empty sink
        // is passed over and the listeners still hear the line.
        if (CurrentSink())
            CurrentSink()(i_Level, i_Text);
        if (TheListeners().list.empty())
            return;
        for (const auto& entry : TheListeners().list)
            listeners.push_back(entry.second);
    }
    for (const auto& listener : listeners)
        (*listener)(i_Level, i_Text);
}

uint64_t Log::AddListener(Listener i_Listener)
{
    std::lock_guard lock(s_Mutex);
    Listeners& listeners = TheListeners();
    // Counts up before use, so ids start at 1 and 0 can stand for no listener.
    const uint64_t id = ++listeners.nextId;
    listeners.list.emplace_back(id, std::make_shared<const Listener>(std::move(i_Listener)));
    return id;
}

void Log::RemoveListener(uint64_t i_Id)
{
    std::shared_ptr<const Listener> removed; // destroyed outside the lock
    std::lock_guard lock(s_Mutex);
    auto& list = TheListeners().list;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->first == i_Id)
        {
            // Moving the pointer out first keeps erase from destroying the listener under the
            // lock.
            removed = std::move(it->second);
            list.erase(it);
            return;
        }
}

Log::Sink Log::SetSink(Sink i_Sink)
{
    std::lock_guard lock(s_Mutex);
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(i_Sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel i_Level)
{
    std::lock_guard lock(s_Mutex);
    s_MinimumLevel = i_Level;
}

LogCapture::LogCapture()
{
    m_Previous = Log::SetSink([this](LogLevel i_Level, std::string_view i_Text) { m_Lines.push_back({i_Level, std::string(i_Text)}); });
}

// Nested captures must end in reverse order, or the sink of a capture already gone would be put
// back.
LogCapture::~LogCapture() { Log::SetSink(std::move(m_Previous)); }

bool LogCapture::Contains(std::string_view i_Fragment) const
{
    for (const LogLine& line : m_Lines)
        if (line.text.find(i_Fragment) != std::string::npos)
            return true;
    return false;
}
