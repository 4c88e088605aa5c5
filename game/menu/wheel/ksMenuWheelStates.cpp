/*
 * Stages the fortune wheel screen as one long coroutine. Entering the state shows the panels,
 * connects the wheel's events and starts the routine with a copy of the menu's result. The event
 * handlers only set flags, and the routine polls those flags to learn of a tap, a shot or a claim,
 * so each flag has to be cleared just before its wait begins. Animations that report through a
 * callback are turned into waits in the same way. After the claim, a reward routine books coins,
 * bucks or a crate before the next spin starts, and when the loop ends the completion callback
 * switches the menu to its first state.
 */
#include "game/menu/wheel/ksMenuWheelStates.h"

#include "engine/core/Log.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/store/ksMenuCrateRewards.h"
#include "game/menu/store/ksMenuSceneryAnnouncements.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/assets/ksAssetUtils.h"
#include "game/presentation/ui/ksUI.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/store/ksPnlCrateResult.h"
#include "game/screens/store/ksPnlOpeningCrate.h"
#include "game/screens/wheel/ksPnlFortuneWheel.h"

#include <memory>

KS_MAIN_MENU_STATES_DEFINE(ksMenuWheelStates)

using SpinType = ksFortuneWheelSpinResult::SpinResultType;

namespace
{
const std::string s_ItemType_BonusDaily = "BonusDaily";
const std::string s_LabelId_TapToStart = "lbl_tap_start";

// Waits until the callback handed to the start function has run.
Coroutine WaitForCallback(std::function<void(std::function<void()>)> i_Start)
{
    // The flag is shared with the callback, so it stays valid even if the callback outlives this
    // routine.
    auto done = std::make_shared<bool>(false);
    // The callback may run inside i_Start itself: the flag is then already set when the wait below
    // first looks at it, so nothing is missed.
    i_Start([done] { *done = true; });
    auto isDone = [done] { return *done; };
    co_await WaitUntil(isDone);
}

// The text on the reward overlay: a coin or buck spin with currency 250 gives "+ 250", a crate or
// a respin gives "+ 1", and a spin without a result gives an empty text.
std::string RewardText(const ksFortuneWheelSpinResult& i_Spin)
{
    switch (i_Spin.resultType())
    {
    case SpinType::Coins:
    case SpinType::Bucks:
        return "+ " + std::to_string(i_Spin.currency());
    case SpinType::Crate:
    case SpinType::Respin:
        return "+ 1";
    case SpinType::None:
        break;
    }
    return "";
}

// Finds the icon through the daily bonus entry of the title data. While the title data is missing,
// or when it has no entry for this id, the asset is requested with an empty name.
std::shared_ptr<Texture> RewardIcon(const std::string& i_BonusId)
{
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    const ksTDDailyBonusEntry* entry = titleData ? titleData->dailyBonus().GetEntry(std::string_view(i_BonusId)) : nullptr;
    return Kestrune::ksAssetUtils::GetAsset<Texture>("icone", entry ? entry->menuIconName() : std::string());
}
}

void ksMenuWheelStates::FortuneWheel_Enter()
{
    ksMainMenuFSM& m = menu();
    m.SwitchPanels(UIGroup::Group_1, m.m_Pnl_FortuneWheel.panel());
    m.ClearGroup(UIGroup::Group_2);
    m.SwitchPanels(UIGroup::Group_3, m.m_Pnl_Currency.panel());
    m.ClearGroup(UIGroup::Group_4);
    // Connected before the routine starts, because the routine can only get past its waits through
    // the flags these handlers set.
    if (ksPnlFortuneWheel* wheel = m.m_Pnl_FortuneWheel.Get())
    {
        m_OverlayTap = wheel->onOverlayTapEvent().Connect(this, &ksMenuWheelStates::On_FortuneWheel_OverlayTapped);
        m_ClaimRequest = wheel->onClaimRewardRequestedEvent().Connect(this, &ksMenuWheelStates::On_FortuneWheel_ClaimRewardRequested);
        m_WeaponShot = wheel->onShotEvent().Connect(this, &ksMenuWheelStates::On_FortuneWheel_WeaponShot);
    }
    // The plus buttons stay hidden while the wheel is played; FortuneWheel_Exit shows them again.
    if (ksPnlCurrency* currency = m.m_Pnl_Currency.Get())
        currency->ShowPlusButtons(false, false);
    // The routine receives the result by value, so the reset in FortuneWheel_Exit cannot pull the
    // spins away from under it.
    StartRoutine(m_SpinRoutine, SpinFortuneWheel(m.m_FortuneWheelResult, [this] { On_FortuneWheel_SpinCompleted(); }));
}

// Drops the played result, so that entering again without a new one completes at once instead of
// replaying the old spins, and undoes what FortuneWheel_Enter connected and hid.
void ksMenuWheelStates::FortuneWheel_Exit()
{
    ksMainMenuFSM& m = menu();
    m.m_FortuneWheelResult.reset();
    m_OverlayTap.Disconnect();
    m_ClaimRequest.Disconnect();
    m_WeaponShot.Disconnect();
    if (ksPnlCurrency* currency = m.m_Pnl_Currency.Get())
        currency->ShowPlusButtons(true, true);
}

void ksMenuWheelStates::On_FortuneWheel_SpinCompleted() { menu().ChangeTo(menu().GetFirstState()); }

// Every way out of the routine calls i_OnComplete: no panel, no result, a panel that is gone at
// the start of a spin, or the end of the list. Without that call the menu would stay in this
// state.
Coroutine ksMenuWheelStates::SpinFortuneWheel(std::optional<ksFortuneWheelResult> i_Result, std::function<void()> i_OnComplete)
{
    ksMainMenuFSM& m = menu();
    ksPnlFortuneWheel* wheel = m.m_Pnl_FortuneWheel.Get();
    if (!wheel)
    {
        i_OnComplete();
        co_return;
    }
    wheel->SetWeaponActive(true);
    if (!i_Result)
    {
        i_OnComplete();
        co_return;
    }
    for (int index = 0; index < i_Result->spinResultCount(); ++index)
    {
        const ksFortuneWheelSpinResult* found = i_Result->GetSpinResult(index);
        // An index without a spin is passed over and does not end the list.
        if (!found)
            continue;
        // A copy for the whole iteration, which spans many frames and is handed on to the reward
        // routines.
        const ksFortuneWheelSpinResult spin = *found;
        const std::string bonusId = spin.bonusId().value_or("");
        GA::NewDesignEventMain({"SPINBONUS", bonusId});
        // The panel may be gone by now (a scene change); every step looks it up again.
        if ((wheel = m.m_Pnl_FortuneWheel.Get()) == nullptr)
            break;
        // Puts the stage back to its starting look, since the previous spin left the mask on and
        // its reward overlay open.
        wheel->SetMaskActive(false);
        wheel->SetClaimButtonActive(false);
        wheel->CloseOverlay();
        co_await WaitForSeconds(s_SpinStartPause);

        wheel->OpenOverlay(TextManager::GetLocalizedTextMain(s_LabelId_TapToStart), nullptr);
        // Cleared only once the start overlay is open. The handler sets the flag on any overlay
        // tap, so one made on the previous reward overlay would otherwise start this spin by
        // itself.
        m_FW_OverlayTapped = false;
        {
            auto tapped = [this] { return m_FW_OverlayTapped; };
            co_await WaitUntil(tapped);
        }
        wheel->CloseOverlay();
        // Removes the hole that the previous spin's shot left visible.
        wheel->ClearWheelHoles();
        wheel->PlayWheelRotation();
        co_await WaitForSeconds(m.m_FW_WaitTimeBeforeShowWeapon);

        {
            // A shot counts from the moment the rifle is in and its button shows, even when
            // this routine only looks again in the next frame.
            auto show = [this, wheel](std::function<void()> i_Done) {
                wheel->ShowWeapon([this, i_Done = std::move(i_Done)] {
                    m_FW_WeaponShot = false;
                    i_Done();
                });
            };
            co_await WaitForCallback(show);
        }
        {
            auto shot = [this] { return m_FW_WeaponShot; };
            co_await WaitUntil(shot);
        }
        {
            // The bonus id picks which hole appears. It is made visible as soon as Shot returns,
            // while the wait afterwards lasts until the shot reports its end.
            auto fire = [wheel, bonusId](std::function<void()> i_Done) {
                wheel->Shot(std::move(i_Done));
                wheel->SetWheelHoleVisible(bonusId, true);
            };
            co_await WaitForCallback(fire);
        }
        {
            // The stopping turn and the slide-out run together; both must end.
            auto turned = std::make_shared<bool>(false);
            // Two separate flags, because either animation may finish first.
            auto hidden = std::make_shared<bool>(false);
            wheel->FinishWheelRotation([turned] { *turned = true; });
            wheel->HideWeapon([hidden] { *hidden = true; });
            auto both = [turned, hidden] { return *turned && *hidden; };
            co_await WaitUntil(both);
        }
        co_await WaitForSeconds(m.m_FW_WaitTimeBeforeShowReward);

        wheel->SetMaskActive(true);
        wheel->OpenOverlay(RewardText(spin), RewardIcon(bonusId));
        wheel->PlayRewardSfx();
        wheel->SetClaimButtonActive(true);
        // Forgets claims from earlier spins; otherwise this reward would be taken without a click.
        m_FW_ClaimRequested = false;
        {
            auto claimed = [this] { return m_FW_ClaimRequested; };
            co_await WaitUntil(claimed);
        }
        wheel->SetClaimButtonActive(false);

        // The reward is booked only after the claim, and the next spin waits until its routine has
        // finished. Respin and None book nothing here, so the loop simply moves to the next index.
        switch (spin.resultType())
        {
        case SpinType::Coins:
            co_await CoinsReward(spin);
            break;
        case SpinType::Bucks:
            co_await BucksReward(spin);
            break;
        case SpinType::Crate:
            co_await CrateReward(spin);
            break;
        case SpinType::Respin:
        case SpinType::None:
            break;
        }
    }
    // Also reached through the break above, when the panel has disappeared; the remaining spins
    // are then not staged or booked in this routine.
    i_OnComplete();
}

// Plays the coin flight from the wheel, books the amount when it has landed, then plays the menu's
// own coin effect and pauses. The order lets the balance change only after the coins have arrived.
Coroutine ksMenuWheelStates::CoinsReward(ksFortuneWheelSpinResult i_Spin)
{
    ksMainMenuFSM& m = menu();
    const int amount = i_Spin.currency();
    const std::string bonusId = i_Spin.bonusId().value_or("");
    {
        auto fly = [&m](std::function<void()> i_Done) {
            ksPnlCurrency* currency = m.m_Pnl_Currency.Get();
            // Without a wheel panel there is no flight to report its end, so the callback is
            // called directly; otherwise the wait would never finish.
            if (ksPnlFortuneWheel* wheel = m.m_Pnl_FortuneWheel.Get())
                wheel->PlayCoinEffect(currency ? currency->coinsAnchor() : nullptr, std::move(i_Done));
            else
                i_Done();
        };
        co_await WaitForCallback(fly);
    }
    // The back end credited the spin when it drew it; this only mirrors it.
    ksPlayFabEconomy::AddCurrencyMain(Kestrune::Currency::s_CoinsCode, amount, s_ItemType_BonusDaily, bonusId);
    // A spin of zero coins skips the second effect but still takes the pause below.
    if (amount > 0)
    {
        // The panel is looked up anew because the flight took several frames. Without it the
        // effect gets a null target.
        ksPnlCurrency* currency = m.m_Pnl_Currency.Get();
        SceneObject* anchor = currency ? currency->coinsAnchor() : nullptr;
        m.PlayCoinsEffect(anchor ? &anchor->transform() : nullptr, {});
    }
    co_await WaitForSeconds(m.m_FW_WaitAfterCurrencyReward);
}

// Follows the same order as CoinsReward, flight first and booking second, but has no second effect
// after the booking.
Coroutine ksMenuWheelStates::BucksReward(ksFortuneWheelSpinResult i_Spin)
{
    ksMainMenuFSM& m = menu();
    const int amount = i_Spin.currency();
    const std::string bonusId = i_Spin.bonusId().value_or("");
    {
        auto fly = [&m](std::function<void()> i_Done) {
            ksPnlCurrency* currency = m.m_Pnl_Currency.Get();
            // As with coins, a missing wheel panel must still complete the wait.
            if (ksPnlFortuneWheel* wheel = m.m_Pnl_FortuneWheel.Get())
                wheel->PlayBuckEffect(currency ? currency->bucksAnchor() : nullptr, std::move(i_Done));
            else
                i_Done();
        };
        co_await WaitForCallback(fly);
    }
    // Mirrors the credit locally, under the same item type and bonus id scheme as the coins.
    ksPlayFabEconomy::AddCurrencyMain(Kestrune::Currency::s_BucksCode, amount, s_ItemType_BonusDaily, bonusId);
    co_await WaitForSeconds(m.m_FW_WaitAfterCurrencyReward);
}

// Replaces the wheel with the crate screens: opening animation, booking, result, scenery
// announcements, then the wheel again. The spin's fields are gathered into one outcome first, with
// absent ids as empty strings, because the booking and the scenery lookup both work from it.
Coroutine ksMenuWheelStates::CrateReward(ksFortuneWheelSpinResult i_Spin)
{
    ksMainMenuFSM& m = menu();
    ksMenuCrateRewards::Outcome outcome;
    outcome.crateId = i_Spin.crateId().value_or("");
    outcome.result = i_Spin.crateResult();
    outcome.weaponId = i_Spin.weaponId().value_or("");
    outcome.propertyId = i_Spin.upgradedPropertyId().value_or("");
    for (int i = 0; i < i_Spin.unlockedAchievementCount(); ++i)
        outcome.achievements.push_back(i_Spin.GetUnlockedAchievement(i));

    if (ksPnlFortuneWheel* wheel = m.m_Pnl_FortuneWheel.Get())
        wheel->HideAll();
    // If the opening panel is missing, the pause below still runs and the crate is still booked.
    if (ksPnlOpeningCrate* opening = m.m_Pnl_OpeningCrate.Get())
    {
        opening->SetCrate(outcome.crateId);
        ksUI::Open(opening);
    }
    co_await WaitForSeconds(m.m_FW_CrateOpeningTime);

    // Read once before the booking and used again for the sceneries, so both steps work with the
    // same level even if the booking changes the player's progress.
    const int level = ksMenuCrateRewards::PlayerLevel();
    ksMenuCrateRewards::Apply(outcome, level);

    ksUI::Close(m.m_Pnl_OpeningCrate.panel());
    ksPnlCrateResult* result = m.m_Pnl_CrateResult.Get();
    ksUI::Open(result);
    // Without a result panel there is no button to wait for, so the routine goes straight on; the
    // reward has been booked by then.
    if (result)
    {
        result->SetCrateIcon(outcome.crateId);
        result->PlayEffect();
        result->Show(outcome.result, outcome.weaponId, outcome.propertyId);
        auto proceed = std::make_shared<bool>(false);
        const std::string weaponId = outcome.weaponId;
        // Both connections are scoped to this block, so they end once the player has chosen and a
        // later crate does not find old handlers.
        ScopedConnection proceedClick = result->onProceedEvent().Connect([proceed] { *proceed = true; });
        // Equipping also counts as proceeding: the weapon is set first, then the same flag
        // releases the wait.
        ScopedConnection equipClick = result->onEquipSelectedEvent().Connect([proceed, weaponId] {
            GA::NewDesignEventMain({"WEAPONS", "Select", weaponId});
            Kestrune::WeaponUtils::SetEquippedWeaponId(weaponId);
            *proceed = true;
        });
        auto proceeded = [proceed] { return *proceed; };
        co_await WaitUntil(proceeded);
    }
    ksUI::Close(m.m_Pnl_CrateResult.panel());

    // Awaited before the wheel comes back, so the announcements do not overlap the next spin.
    co_await ksMenuSceneryAnnouncements::Announce(m, ksMenuCrateRewards::CollectUnlockedSceneries(outcome, level));

    if (ksPnlFortuneWheel* wheel = m.m_Pnl_FortuneWheel.Get())
        wheel->ShowAll();
}
