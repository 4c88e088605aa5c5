#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"
#include "engine/scene/Transform.h"
#include "game/presentation/effects/Effect.h"
#include "game/presentation/effects/IEffect.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/currency/ksUICurrency.h"

#include <cstdint>
#include <string>

// The strip at the top of the menu screens with the player's coins and bucks. It mirrors the
// local balances and follows every change by itself: the number counts from the old value to
// the new one, and an increase plays a short effect at that currency's anchor. The plus
// buttons ask the showing flow for the coin or the bucks store. It never changes a balance.
class ksPnlCurrency : public ksUIPanel
{
public:
    bool m_RefreshOnOpen = false;
    bool m_DoCurrencyChangeAnimation = false;
    float m_CurrencyChangeAnimationDuration = 1.0f;
    WeakRef<ksUICurrency> m_Coins;
    WeakRef<ksUICurrency> m_Bucks;
    WeakRef<Effect> m_CoinsUpEffect;
    WeakRef<Effect> m_BucksUpEffect;
    WeakRef<SceneObject> m_BucksAnchor;
    WeakRef<SceneObject> m_CoinsAnchor;

    static constexpr float s_MinAnimationDuration = 0.1f;

    Event<> onAddCoinsRequestedEvent;
    Event<> onAddBucksRequestedEvent;
    EventToken SubscribeAddCoinsRequested(std::function<void()> i_Handler) { return onAddCoinsRequestedEvent.Subscribe(std::move(i_Handler)); }
    void UnsubscribeAddCoinsRequested(EventToken i_Token) { onAddCoinsRequestedEvent.Unsubscribe(i_Token); }
    EventToken SubscribeAddBucksRequested(std::function<void()> i_Handler) { return onAddBucksRequestedEvent.Subscribe(std::move(i_Handler)); }
    void UnsubscribeAddBucksRequested(EventToken i_Token) { onAddBucksRequestedEvent.Unsubscribe(i_Token); }

    // Both balances at once, without counting and without effects.
    void Refresh();
    void SetCoins(int i_Value);
    void SetBucks(int i_Value);
    void SetCurrencies(int i_Coins, int i_Bucks);

    void ShowPlusButtons(bool i_Bucks, bool i_Coins);
    void ShowBucksPlusButton(bool i_Show);
    void ShowCoinsPlusButton(bool i_Show);

    // The increase effect at the anchor; the callback runs when it completes (never without
    // an effect template).
    void PlayCoinsEffect(AnimCompletedCallback i_OnCompleted);
    void PlayBucksEffect(AnimCompletedCallback i_OnCompleted);
    void StopCoinsUpEffect();
    void StopBucksUpEffect();
    Effect* currentCoinsUpEffect() const { return m_CurrentCoinsUpEffect.Get(); }
    Effect* currentBucksUpEffect() const { return m_CurrentBucksUpEffect.Get(); }

    SceneObject* coinsAnchor() const { return m_CoinsAnchor.Get(); }
    void SetCoinsAnchor(SceneObject* i_Anchor) { m_CoinsAnchor = i_Anchor; }
    SceneObject* bucksAnchor() const { return m_BucksAnchor.Get(); }
    void SetBucksAnchor(SceneObject* i_Anchor) { m_BucksAnchor = i_Anchor; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCurrencyChanged(const std::string& i_Code, int32_t i_Previous, int32_t i_Current);
    Coroutine CurrencyChangeRoutine(WeakRef<ksUICurrency> i_Counter, int32_t i_Start, int32_t i_Target);
    void PlayUpEffect(Effect* i_Template, SceneObject* i_Anchor, WeakRef<Effect>& io_Current, AnimCompletedCallback i_OnCompleted);
    static void StopEffect(WeakRef<Effect>& io_Current);

    WeakRef<Effect> m_CurrentCoinsUpEffect;
    WeakRef<Effect> m_CurrentBucksUpEffect;
    EventToken m_CurrencyChangedToken;
    EventToken m_CoinsPlusToken;
    EventToken m_BucksPlusToken;
};
