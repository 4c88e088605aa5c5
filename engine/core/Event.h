#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

// Token naming one lambda subscription, so it can be removed later.
struct EventToken
{
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    friend bool operator==(EventToken, EventToken) = default;
};

// What a scoped connection reaches of its handler: the mark that removes it.
struct EventEntryBase
{
    bool removed = false;
};

// Owns one subscription and removes it when it goes (or on Disconnect), so a component
// holding one cannot leave a handler pointing at it behind. Movable, not copyable. It holds
// the handler weakly: an event that went first leaves it with nothing to do.
class ScopedConnection
{
public:
    ScopedConnection() = default;
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& i_Other) noexcept : m_Entry(std::move(i_Other.m_Entry)) { i_Other.m_Entry.reset(); }
    ScopedConnection& operator=(ScopedConnection&& i_Other) noexcept
    {
        if (this != &i_Other)
        {
            Disconnect();
            m_Entry = std::move(i_Other.m_Entry);
            i_Other.m_Entry.reset();
        }
        return *this;
    }
    ~ScopedConnection() { Disconnect(); }

    // The handler is skipped from now on, the raise in progress included.
    void Disconnect()
    {
        if (auto entry = m_Entry.lock())
            entry->removed = true;
        m_Entry.reset();
    }
    bool connected() const
    {
        auto entry = m_Entry.lock();
        return entry && !entry->removed;
    }

private:
    template <typename... Args>
    friend class Event;
    explicit ScopedConnection(std::weak_ptr<EventEntryBase> i_Entry) : m_Entry(std::move(i_Entry)) {}

    std::weak_ptr<EventEntryBase> m_Entry;
};

// A multicast event. Handlers run in subscription order. A handler subscribed or removed
// while the event is being raised takes effect from the next raise: a raise walks the
// handlers that were present when it began, and skips those removed since. Connect
// subscribes like Subscribe and returns a ScopedConnection that unsubscribes when it goes.
template <typename... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler i_Handler)
    {
        TidyBeforeAdding();
        auto entry = std::make_shared<Entry>();
        entry->handler = std::move(i_Handler);
        entry->token = EventToken{++s_NextToken};
        m_Entries.push_back(entry);
        return entry->token;
    }

    // Subscribes a member function; it is removed again by Unsubscribe with the same pair.
    template <typename T>
    void Subscribe(T* i_Object, void (T::*i_Method)(Args...))
    {
        TidyBeforeAdding();
        auto entry = std::make_shared<Entry>();
        entry->handler = [i_Object, i_Method](Args... i_Args) { (i_Object->*i_Method)(i_Args...); };
        entry->object = i_Object;
        entry->methodType = &typeid(i_Method);
        static_assert(sizeof(i_Method) <= sizeof(entry->method));
        std::memcpy(entry->method, &i_Method, sizeof(i_Method));
        m_Entries.push_back(entry);
    }

    // Subscribes for as long as the returned connection lives.
    [[nodiscard]] ScopedConnection Connect(Handler i_Handler)
    {
        Subscribe(std::move(i_Handler));
        return ScopedConnection(m_Entries.back());
    }
    template <typename T>
    [[nodiscard]] ScopedConnection Connect(T* i_Object, void (T::*i_Method)(Args...))
    {
        Subscribe(i_Object, i_Method);
        return ScopedConnection(m_Entries.back());
    }

    void Unsubscribe(EventToken i_Token)
    {
        RemoveFirst([&](const Entry& e) { return e.token.IsValid() && e.token == i_Token; });
    }

    template <typename T>
    void Unsubscribe(T* i_Object, void (T::*i_Method)(Args...))
    {
        RemoveFirst([&](const Entry& e) {
            return e.object == i_Object && e.methodType && *e.methodType == typeid(i_Method) &&
                   std::memcmp(e.method, &i_Method, sizeof(i_Method)) == 0;
        });
    }

    void Raise(Args... i_Args)
    {
        const size_t count = m_Entries.size();
        ++m_RaiseDepth;
        for (size_t i = 0; i < count && i < m_Entries.size(); ++i)
        {
            // Holding a reference keeps the handler alive even if it unsubscribes itself.
            std::shared_ptr<Entry> entry = m_Entries[i];
            if (!entry->removed)
                entry->handler(i_Args...);
            // A scoped connection removes by the mark alone; the list is tidied here.
            m_HasRemoved = m_HasRemoved || entry->removed;
        }
        if (--m_RaiseDepth == 0 && m_HasRemoved)
            Compact();
    }

    void Clear()
    {
        for (auto& entry : m_Entries)
            entry->removed = true;
        m_HasRemoved = true;
        if (m_RaiseDepth == 0)
            Compact();
    }

    size_t count() const
    {
        size_t n = 0;
        for (const auto& entry : m_Entries)
            n += entry->removed ? 0 : 1;
        return n;
    }
    bool empty() const { return count() == 0; }

private:
    struct Entry : EventEntryBase
    {
        Handler handler;
        EventToken token;
        const void* object = nullptr;
        const std::type_info* methodType = nullptr;
        alignas(std::max_align_t) unsigned char method[2 * sizeof(void*)] = {};
    };

    template <typename Pred>
    void RemoveFirst(Pred i_Pred)
    {
        for (auto& entry : m_Entries)
        {
            if (!entry->removed && i_Pred(*entry))
            {
                entry->removed = true;
                m_HasRemoved = true;
                break;
            }
        }
        if (m_RaiseDepth == 0)
            Compact();
    }

    // Handlers their scoped connections removed since the last raise go before a new one comes.
    void TidyBeforeAdding()
    {
        if (m_RaiseDepth == 0)
            Compact();
    }

    void Compact()
    {
        std::erase_if(m_Entries, [](const std::shared_ptr<Entry>& e) { return e->removed; });
        m_HasRemoved = false;
    }

    std::vector<std::shared_ptr<Entry>> m_Entries;
    int m_RaiseDepth = 0;
    bool m_HasRemoved = false;
    static inline uint64_t s_NextToken = 0;
};
