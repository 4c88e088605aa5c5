#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The application log. Every line of the program goes through here, so tests can capture
// what was written and a release build can send it where it likes.
enum class LogLevel
{
    Info,
    Warning,
    Error,
};

struct LogLine
{
    LogLevel level;
    std::string text;
};

class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view i_Text) { Write(LogLevel::Info, i_Text); }
    static void Warning(std::string_view i_Text) { Write(LogLevel::Warning, i_Text); }
    static void Error(std::string_view i_Text) { Write(LogLevel::Error, i_Text); }
    static void Write(LogLevel i_Level, std::string_view i_Text);

    // Replaces the sink (stderr by default); returns the previous one.
    static Sink SetSink(Sink i_Sink);
    // Lines below this level are dropped before reaching the sink.
    static void SetMinimumLevel(LogLevel i_Level);

    // Listeners hear every line that reaches the sink, after it, on the thread that wrote
    // it and outside the log's lock (so a listener may write lines of its own). A listener
    // removed while another thread is calling it may still be called that once.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static uint64_t AddListener(Listener i_Listener);
    static void RemoveListener(uint64_t i_Id);
};

// Captures every line written while it lives, restoring the previous sink afterwards.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return m_Lines; }
    bool Contains(std::string_view i_Fragment) const;
    void Clear() { m_Lines.clear(); }

private:
    std::vector<LogLine> m_Lines;
    Log::Sink m_Previous;
};
