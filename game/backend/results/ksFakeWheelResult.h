#pragma once
#include "game/backend/results/ksFakeSpinResult.h"

#include <optional>
#include <vector>

// A hand-made wheel: its spin list may be absent, and so may each of its elements.
class ksFakeWheelResult
{
public:
    using SpinList = std::vector<std::optional<ksFakeSpinResult>>;

    const std::optional<SpinList>& spins() const { return m_Spins; }
    void SetSpins(std::optional<SpinList> i_Spins) { m_Spins = std::move(i_Spins); }
    int spinCount() const { return m_Spins ? static_cast<int>(m_Spins->size()) : 0; }
    // Nothing outside the list, for an absent element or without a list.
    const ksFakeSpinResult* GetFakeSpinResult(int i_Index) const
    {
        if (!m_Spins || i_Index < 0 || i_Index >= spinCount())
            return nullptr;
        const std::optional<ksFakeSpinResult>& spin = (*m_Spins)[static_cast<size_t>(i_Index)];
        return spin ? &*spin : nullptr;
    }

private:
    std::optional<SpinList> m_Spins;
};
