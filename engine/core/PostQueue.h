#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

// The one hand-off to the main thread: work posted from any thread, run in posting order on
// the thread that drains the queue. The engine owns one and drains it at a fixed point of
// the frame; the web client's completions and ThreadDispatcher's jobs go through it. Work
// may carry a tag so that its poster can also run (DrainTagged) or drop (DropTagged) its
// own work without touching the rest. Once closed, posted work is dropped: destroyed, never
// run. Shared (std::shared_ptr) so that a worker may post after the engine has gone.
class PostQueue
{
public:
    PostQueue() = default;
    PostQueue(const PostQueue&) = delete;
    PostQueue& operator=(const PostQueue&) = delete;
    ~PostQueue() { Close(); }

    // False when the queue is closed; the work is then destroyed on the calling thread.
    bool Post(std::function<void()> i_Work, const void* i_Tag = nullptr)
    {
        {
            std::lock_guard lock(m_Mutex);
            if (!m_Closed)
            {
                m_Items.push_back({std::move(i_Work), i_Tag});
                return true;
            }
        }
        return false;
    }

    // Runs the work posted before the call, in order; work posted meanwhile waits for the
    // next drain. Runs outside the lock, so work may post more.
    void Drain()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Batch.swap(m_Items);
        }
        for (size_t i = 0; i < m_Batch.size(); ++i)
            m_Batch[i].work();
        m_Batch.clear();
    }

    // Runs the work of one tag in order, that posted while it drains included.
    void DrainTagged(const void* i_Tag)
    {
        for (;;)
        {
            std::function<void()> work;
            {
                std::lock_guard lock(m_Mutex);
                auto it = m_Items.begin();
                while (it != m_Items.end() && it->tag != i_Tag)
                    ++it;
                if (it == m_Items.end())
                    return;
                work = std::move(it->work);
                m_Items.erase(it);
            }
            work();
        }
    }

    // Destroys the waiting work of one tag without running it.
    void DropTagged(const void* i_Tag)
    {
        std::vector<Item> dropped;
        std::lock_guard lock(m_Mutex);
        for (auto it = m_Items.begin(); it != m_Items.end();)
        {
            if (it->tag == i_Tag)
            {
                dropped.push_back(std::move(*it));
                it = m_Items.erase(it);
            }
            else
                ++it;
        }
        // The dropped work goes after the lock is released (declared first, destroyed last).
    }

    // Drops what waits and refuses what comes; the dropped work is destroyed outside the lock.
    void Close()
    {
        std::vector<Item> dropped;
        std::lock_guard lock(m_Mutex);
        m_Closed = true;
        dropped.swap(m_Items);
    }

    bool closed() const
    {
        std::lock_guard lock(m_Mutex);
        return m_Closed;
    }
    size_t pendingCount() const
    {
        std::lock_guard lock(m_Mutex);
        return m_Items.size();
    }
    size_t pendingCount(const void* i_Tag) const
    {
        std::lock_guard lock(m_Mutex);
        size_t n = 0;
        for (const Item& item : m_Items)
            n += item.tag == i_Tag ? 1 : 0;
        return n;
    }

private:
    struct Item
    {
        std::function<void()> work;
        const void* tag = nullptr;
    };

    mutable std::mutex m_Mutex;
    std::vector<Item> m_Items;
    std::vector<Item> m_Batch; // touched only by the draining thread
    bool m_Closed = false;
};
