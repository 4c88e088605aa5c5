#pragma once
#include "base/Invariant.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <string>

// A picture from the atlas by name; a fill amount below 1 shows only that part (bars, timers).
class UISprite : public UIWidget
{
public:
    KS_CLONEABLE(UISprite)
    std::string_view uiKind() const override { return "Sprite"; }
    void DumpFields(std::string& o_Out) const override
    {
        o_Out += " sprite=\"" + spriteName + "\"";
        if (m_FillAmount != 1.0f)
            o_Out += " fill=" + Invariant::FormatFloat(m_FillAmount);
    }

    std::string spriteName;

    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float i_Amount) { m_FillAmount = std::clamp(i_Amount, 0.0f, 1.0f); }

private:
    float m_FillAmount = 1.0f;
};
