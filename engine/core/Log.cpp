#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace
{
std::mutex s_Mutex;
LogLevel s_MinimumLevel = LogLevel::Info;

void WriteToStderr(LogLevel i_Level, std::string_view i_Text)
{
    const char* prefix = i_Level == LogLevel::Error ? "E " : i_Level == LogLevel::Warning ? "W " : "I ";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(i_Text.size()), i_Text.data());
}

Log::Sink& CurrentSink()
{
    static Log::Sink sink = WriteToStderr;
    return sink;
}
}

void Log::Write(LogLevel i_Level, std::string_view i_Text)
{
    std::lock_guard lock(s_Mutex);
    if (static_cast<int>(i_Level) < static_cast<int>(s_MinimumLevel))
        return;
    if (CurrentSink())
        CurrentSink()(i_Level, i_Text);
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

LogCapture::~LogCapture() { Log::SetSink(std::move(m_Previous)); }

bool LogCapture::Contains(std::string_view i_Fragment) const
{
    for (const LogLine& line : m_Lines)
        if (line.text.find(i_Fragment) != std::string::npos)
            return true;
    return false;
}
