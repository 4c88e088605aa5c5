#include "service/WalCheckpointer.h"

#include <algorithm>

WalCheckpointer::WalCheckpointer(Database& io_Writer, const std::string& i_Path, int i_Pages)
    : m_Writer(io_Writer), m_Connection(i_Path), m_Pages(std::max(1, i_Pages)), m_NextAt(m_Pages)
{
    m_Thread = std::thread([this] { Loop(); });
    m_Writer.HandOffCheckpoints([this](int i_WalPages) { OnCommit(i_WalPages); });
}

WalCheckpointer::~WalCheckpointer()
{
    m_Writer.HandOffCheckpoints(nullptr);
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Changed.notify_all();
    m_Thread.join();
}

void WalCheckpointer::OnCommit(int i_WalPages)
{
    // A WAL that shrank has started over from its beginning, after a checkpoint.
    if (i_WalPages < m_LastPages)
        m_NextAt = std::min(m_NextAt, m_Pages);
    m_LastPages = i_WalPages;
    if (i_WalPages < m_NextAt)
        return;
    // Asked again only once as many pages more have come, so a checkpoint that a reader
    // holds back is not repeated after every commit.
    m_NextAt = i_WalPages + m_Pages;
    {
        std::lock_guard lock(m_Mutex);
        m_Wanted = true;
    }
    m_Changed.notify_all();
}

void WalCheckpointer::Loop()
{
    std::unique_lock lock(m_Mutex);
    for (;;)
    {
        m_Changed.wait(lock, [this] { return m_Wanted || m_Stopping; });
        if (m_Stopping)
            return;
        m_Wanted = false;
        m_Running = true;
        lock.unlock();
        try
        {
            m_Connection.Checkpoint();
        }
        catch (const std::exception&)
        {
            // Nothing is lost: the WAL keeps every commit, and the next checkpoint copies it.
        }
        lock.lock();
        m_Running = false;
        ++m_Checkpoints;
        m_Changed.notify_all();
    }
}

void WalCheckpointer::WaitIdle()
{
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, [this] { return (!m_Wanted && !m_Running) || m_Stopping; });
}

int64_t WalCheckpointer::checkpoints()
{
    std::lock_guard lock(m_Mutex);
    return m_Checkpoints;
}
