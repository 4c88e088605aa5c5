#pragma once
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum class ksConsoleLogType
{
    Error,
    Assert,
    Warning,
    Log,
    Exception,
};

struct ksConsoleDebugLog
{
    std::string m_Log;
    ksConsoleLogType m_LogType = ksConsoleLogType::Log;
};

// An on-screen console: while shown it keeps the application's log lines and shows the
// newest of them, each cut to a readable length. Lines logged while it is hidden are not kept.
class ksPnlConsoleDebug : public ksUIPanel
{
public:
    int m_MaxLogs = 10;
    int m_MaxLogLength = 100; // characters
    WeakRef<UILabel> m_Label;
    std::vector<ksConsoleDebugLog> m_Logs; // oldest first

    // The text the label shows: the newest m_MaxLogs - 1 entries.
    std::string ConsoleText() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Lines reach the listener on the thread that wrote them; the panel takes them in on
    // the main thread.
    struct Pending
    {
        std::mutex mutex;
        std::vector<ksConsoleDebugLog> lines;
        std::thread::id mainThread;
        ksPnlConsoleDebug* panel = nullptr; // set while shown; read on the main thread only
    };

    void TakePending();
    void Redraw();

    std::shared_ptr<Pending> m_Pending = std::make_shared<Pending>();
    uint64_t m_Listener = 0;
};
