#pragma once
#include "engine/ui/UILabel.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <string>

// What the winner of a ranked match is paid.
class ksPnlPrize : public ksUIPanel
{
public:
    WeakRef<UILabel> m_Prize;

    void SetPrize(int i_Prize)
    {
        if (UILabel* label = m_Prize.Get())
            label->SetText(std::to_string(i_Prize));
    }
};
