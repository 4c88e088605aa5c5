#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"

#include <string>

class ksTDCreditShopEntry;

// One coin pack of the coin store: its icon, its coins, its price in bucks and how many more
// coins per buck it gives than the reference pack. Its button chooses the pack.
class ksUICoins : public Component
{
public:
    ksUICoins() = default;
    // A copy of the template points its parts at its own hierarchy; handlers stay behind.
    ksUICoins(const ksUICoins& i_Other);
    KS_CLONEABLE(ksUICoins)

    WeakRef<UIButton> m_Button;
    WeakRef<UITexture> m_ContentIcon;
    WeakRef<UILabel> m_ContentValue;
    WeakRef<UILabel> m_Price;
    WeakRef<SceneObject> m_DiscountPanel;
    WeakRef<UILabel> m_Discount;
    std::string m_Id;

    Event<const std::string&>& onSelectedEvent() { return m_OnSelectedEvent; }

    // Nothing for a missing pack.
    void SetData(const ksTDCreditShopEntry* i_Entry);
    // "+" and the percentage, a negative one keeping its own sign ("+-50%").
    void SetDiscount(int i_Percent);

protected:
    void Awake() override { EnsureParts(); }
    void OnEnable() override;
    void OnDisable() override { m_ButtonClick.Disconnect(); }

private:
    void EnsureParts();
    void OnButtonClicked() { m_OnSelectedEvent.Raise(m_Id); }

    Event<const std::string&> m_OnSelectedEvent;
    ScopedConnection m_ButtonClick;
    WeakRef<const ksUICoins> m_CopiedFrom;
};
