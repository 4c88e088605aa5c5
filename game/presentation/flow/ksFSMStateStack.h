#pragma once
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

// The back stack of a flow's screens; the last entry is the top. Reading past either end
// gives None.
template <typename T>
class ksFSMStateStack
{
public:
    int count() const { return static_cast<int>(m_States.size()); }
    T top() const { return GetState(count() - 1); }
    T prev() const { return GetState(count() - 2); }
    T GetState(int i_Index) const
    {
        return i_Index >= 0 && i_Index < count() ? m_States[static_cast<size_t>(i_Index)] : T::None;
    }
    void Clear() { m_States.clear(); }

    // With i_Unique, every entry equal to the state is removed first, wherever it stands.
    void Push(T i_State, bool i_Unique)
    {
        if (i_Unique)
            std::erase_if(m_States, GetPredicate(i_State));
        m_States.push_back(i_State);
    }

    T Pop()
    {
        if (m_States.empty())
            return T::None;
        const T state = m_States.back();
        m_States.pop_back();
        return state;
    }

    // Removes everything above and including the highest entry that is one of the states,
    // and returns that state; None and no change when none of them is on the stack.
    T PopUntil(const std::vector<T>* i_States)
    {
        if (!i_States || i_States->empty())
            return T::None;
        int found = -1;
        for (T state : *i_States)
            for (int i = count() - 1; i > found; --i)
                if (m_States[static_cast<size_t>(i)] == state)
                {
                    found = i;
                    break;
                }
        if (found < 0)
            return T::None;
        const T state = m_States[static_cast<size_t>(found)];
        m_States.resize(static_cast<size_t>(found));
        return state;
    }
    T PopUntil(const std::vector<T>& i_States) { return PopUntil(&i_States); }
    T PopUntil(std::initializer_list<T> i_States) { return PopUntil(std::vector<T>(i_States)); }

    const std::vector<T>& states() const { return m_States; }

private:
    static std::function<bool(T)> GetPredicate(T i_Target)
    {
        return [i_Target](T i_State) { return i_State == i_Target; };
    }

    std::vector<T> m_States;
};
