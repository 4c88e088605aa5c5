#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"

#include <string>

class ksTDCrate;

// One crate of the crate shop: its icon, its price, an optional band and the shown chance of
// each weapon rarity. Its buy button asks for the purchase of its crate.
class ksUICrate : public Component
{
public:
    ksUICrate() = default;
    // A copy of the row template points its parts at its own hierarchy; handlers stay behind.
    ksUICrate(const ksUICrate& i_Other);
    KS_CLONEABLE(ksUICrate)

    WeakRef<UIButton> m_BuyButton;
    WeakRef<UILabel> m_InfoLabel;
    WeakRef<UIWidget> m_Band;
    WeakRef<UILabel> m_BandLabel;
    WeakRef<UITexture> m_CrateIcon;
    WeakRef<UITexture> m_PriceCurrencyIcon;
    WeakRef<UILabel> m_Price;
    std::string m_CrateId;

    Event<const std::string&>& onPurchaseRequestedEvent() { return m_OnPurchaseRequestedEvent; }

    // Nothing for a missing crate.
    void SetData(const ksTDCrate* i_Crate);

    // The rarity lines of a crate, the last rarity on top; "" without title data or crate.
    static std::string BuildRarityInfo(const ksTDCrate* i_Crate);

protected:
    void Awake() override { EnsureParts(); }
    void OnEnable() override;
    void OnDisable() override { m_BuyClick.Disconnect(); }

private:
    void EnsureParts();
    void OnBuyClicked() { m_OnPurchaseRequestedEvent.Raise(m_CrateId); }

    Event<const std::string&> m_OnPurchaseRequestedEvent;
    ScopedConnection m_BuyClick;
    WeakRef<const ksUICrate> m_CopiedFrom;
};
