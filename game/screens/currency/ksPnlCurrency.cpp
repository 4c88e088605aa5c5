/*
 * Drives the coins and bucks counters of the currency bar from the economy's balance changes.
 * While enabled, the panel listens to the shared change event; a change of either currency starts
 * a coroutine that counts the number up or down, and a gain also plays an effect over the counter.
 * Refresh and the setters write the amounts at once, without counting. OnDisable takes back the
 * subscriptions and stops what is still running, so OnEnable can start afresh.
 */
#include "game/screens/currency/ksPnlCurrency.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/gamedata/Currency.h"
#include "game/presentation/effects/ksEffectPlayer.h"

#include <algorithm>

using namespace Kestrune;

void ksPnlCurrency::OnEnable()
{
    ksUIPanel::OnEnable();
    if (ksUICurrency* coins = m_Coins.Get())
        m_CoinsPlusToken = coins->onPlusButtonClickedEvent.Subscribe([this] { onAddCoinsRequestedEvent.Raise(); });
    if (ksUICurrency* bucks = m_Bucks.Get())
        m_BucksPlusToken = bucks->onPlusButtonClickedEvent.Subscribe([this] { onAddBucksRequestedEvent.Raise(); });
    // The event belongs to the economy, not to this panel, and the handler holds this: the token
    // is kept so that OnDisable can remove the handler before the panel goes away.
    m_CurrencyChangedToken = PlayFabEconomy::onCurrencyChangedEventMain().Add(
        [this](const std::string& i_Code, int32_t i_Previous, int32_t i_Current) { OnCurrencyChanged(i_Code, i_Previous, i_Current); });
    // Catches up on balance changes missed while the panel was off.
    if (m_RefreshOnOpen)
        Refresh();
}

void ksPnlCurrency::OnDisable()
{
    PlayFabEconomy::onCurrencyChangedEventMain().Remove(m_CurrencyChangedToken);
    m_CurrencyChangedToken = {};
    if (ksUICurrency* coins = m_Coins.Get())
        coins->onPlusButtonClickedEvent.Unsubscribe(m_CoinsPlusToken);
    if (ksUICurrency* bucks = m_Bucks.Get())
        bucks->onPlusButtonClickedEvent.Unsubscribe(m_BucksPlusToken);
    m_CoinsPlusToken = {};
    m_BucksPlusToken = {};
    StopCoinsUpEffect();
    StopBucksUpEffect();
    // Ends counts that are halfway; the counter keeps the number last shown until something sets
    // it again.
    StopAllCoroutines();
}

void ksPnlCurrency::Refresh()
{
    const int bucks = PlayFabEconomy::GetCurrencyMain(Currency::s_BucksCode);
    const int coins = PlayFabEconomy::GetCurrencyMain(Currency::s_CoinsCode);
    SetCurrencies(coins, bucks);
}

void ksPnlCurrency::SetCoins(int i_Value)
{
    if (ksUICurrency* coins = m_Coins.Get())
        coins->SetQuantity(i_Value);
}

void ksPnlCurrency::SetBucks(int i_Value)
{
    if (ksUICurrency* bucks = m_Bucks.Get())
        bucks->SetQuantity(i_Value);
}

void ksPnlCurrency::SetCurrencies(int i_Coins, int i_Bucks)
{
    SetCoins(i_Coins);
    SetBucks(i_Bucks);
}

void ksPnlCurrency::ShowPlusButtons(bool i_Bucks, bool i_Coins)
{
    ShowBucksPlusButton(i_Bucks);
    ShowCoinsPlusButton(i_Coins);
}

void ksPnlCurrency::ShowBucksPlusButton(bool i_Show)
{
    if (ksUICurrency* bucks = m_Bucks.Get())
        bucks->SetPlusButtonActive(i_Show);
}

void ksPnlCurrency::ShowCoinsPlusButton(bool i_Show)
{
    if (ksUICurrency* coins = m_Coins.Get())
        coins->SetPlusButtonActive(i_Show);
}

void ksPnlCurrency::OnCurrencyChanged(const std::string& i_Code, int32_t i_Previous, int32_t i_Current)
{
    const CurrencyType type = Currency::GetCurrencyType(i_Code);
    if (type != CurrencyType::Coins && type != CurrencyType::Bucks)
        return;
    const bool coins = type == CurrencyType::Coins;
    // A balance that falls or stays the same gets the count but no effect.
    if (i_Current > i_Previous)
    {
        if (coins)
            PlayCoinsEffect({});
        else
            PlayBucksEffect({});
    }
    // A count already running for the same counter goes on beside the new one; the later one
    // ends last and leaves its target.
    StartCoroutine(CurrencyChangeRoutine(coins ? m_Coins : m_Bucks, i_Previous, i_Current));
}

// The counter comes by value because the coroutine outlives the call that starts it, and as a weak
// reference because the counter may go while it waits.
Coroutine ksPnlCurrency::CurrencyChangeRoutine(WeakRef<ksUICurrency> i_Counter, int32_t i_Start, int32_t i_Target)
{
    ksUICurrency* counter = i_Counter.Get();
    if (!counter)
        co_return;
    if (!m_DoCurrencyChangeAnimation)
    {
        counter->SetQuantity(i_Target);
        co_return;
    }
    // Goes back to the old amount for the current frame, as the time only starts to run in the
    // next one.
    counter->SetQuantity(i_Start);
    float elapsed = 0.0f;
    const float duration = std::max(m_CurrencyChangeAnimationDuration, s_MinAnimationDuration);
    co_await NextFrame{};
    for (;;)
    {
        // Fetched again after each wait: the pointer from the frame before may no longer be good.
        counter = i_Counter.Get();
        if (!counter)
            co_return;
        elapsed += Time::deltaTime();
        if (elapsed >= duration)
        {
            // Sets the exact target instead of a computed value, so float rounding cannot leave
            // the final amount off.
            counter->SetQuantity(i_Target);
            co_return;
        }
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // A count from 100 to 200 over 1 second shows 125 after 0.25 seconds. A falling balance
        // makes the difference negative and counts down; the cast below drops the fraction.
        const float shown = static_cast<float>(i_Start) + static_cast<float>(i_Target - i_Start) * t;
        counter->SetQuantity(static_cast<int>(shown));
        co_await NextFrame{};
    }
}

void ksPnlCurrency::PlayCoinsEffect(AnimCompletedCallback i_OnCompleted)
{
    PlayUpEffect(m_CoinsUpEffect.Get(), m_CoinsAnchor.Get(), m_CurrentCoinsUpEffect, std::move(i_OnCompleted));
}

void ksPnlCurrency::PlayBucksEffect(AnimCompletedCallback i_OnCompleted)
{
    PlayUpEffect(m_BucksUpEffect.Get(), m_BucksAnchor.Get(), m_CurrentBucksUpEffect, std::move(i_OnCompleted));
}

void ksPnlCurrency::PlayUpEffect(Effect* i_Template, SceneObject* i_Anchor, WeakRef<Effect>& io_Current,
                                 AnimCompletedCallback i_OnCompleted)
{
    if (!i_Template)
        return;
    // Stops the previous copy first, so that each counter has at most one effect of its own
    // playing.
    StopEffect(io_Current);
    SceneObject* copy = SceneObject::Instantiate(*i_Template->gameObject());
    copy->transform().localPosition = i_Anchor ? i_Anchor->transform().localPosition : Vector3{};
    // Templates are kept switched off; the copy plays.
    copy->SetActive(true);
    Effect* effect = copy->GetComponent<Effect>();
    // Kept so that the next play or OnDisable can find this copy and stop it.
    io_Current = effect;
    // The copy goes once it has popped: its picture would otherwise stay over the counter.
    WeakRef<SceneObject> shown = copy;
    // The copy is held weakly, as it may be gone by the time the effect ends; the caller's
    // callback runs either way.
    ksEffectPlayer::PlayMain(effect, [shown, i_OnCompleted = std::move(i_OnCompleted)] {
        if (SceneObject* object = shown.Get())
            Object::Destroy(object);
        if (i_OnCompleted)
            i_OnCompleted();
    });
}

void ksPnlCurrency::StopCoinsUpEffect() { StopEffect(m_CurrentCoinsUpEffect); }
void ksPnlCurrency::StopBucksUpEffect() { StopEffect(m_CurrentBucksUpEffect); }

void ksPnlCurrency::StopEffect(WeakRef<Effect>& io_Current)
{
    if (Effect* effect = io_Current.Get())
    {
        ksEffectPlayer::StopMain(effect);
        // A stopped copy never calls back, so it goes here.
        Object::Destroy(effect->gameObject());
    }
    io_Current.Reset();
}
