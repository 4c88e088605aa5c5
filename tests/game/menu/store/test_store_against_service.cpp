/*
 * Plays purchases and wheel spins through the real menu and checks the mirror against what the
 * service booked. The first tests use the game's own service functions; later fixtures replace one
 * purchase function to produce unknown codes, refusals or a lost answer, and check the dialog, the
 * balances and the menu state that follow. A purchase starts from a button or from the panel's
 * event, and the test then waits for a dialog, a result panel or the end of loading. The replaced
 * functions book nothing on the service, so a test using them expects its balances to stay as they
 * were.
 */
#include "StoreServiceFixture.h"

#include "game/gamedata/rules/WeaponUtils.h"
#include "game/screens/store/ksPnlCrateResult.h"
#include "game/screens/store/ksPnlShop.h"
#include "game/screens/store/ksPnlStoreCoins.h"
#include "game/screens/wheel/ksPnlFortuneWheel.h"

#include <algorithm>
#include <mutex>

namespace
{
using State = ksMainMenuFSMState;

// Adds ways to walk through the wheel and the crate result as a player would, but without knowing
// which screen comes next.
class StoreAgainstService : public StoreServiceFixture
{
protected:
    ksPnlCrateResult* crateResult() const { return menu()->m_Pnl_CrateResult.Get(); }
    // A null panel counts as not shown, and a panel under a hidden parent does too.
    bool Shown(ksUIPanel* i_Panel) const { return i_Panel && i_Panel->gameObject()->activeInHierarchy(); }

    // Presses whatever the wheel or the crate result offers until the menu leaves the wheel.
    bool PlayWheel()
    {
        ksPnlFortuneWheel* wheel = menu()->m_Pnl_FortuneWheel.Get();
        return Wait(
            [&] {
                // Looked at before anything is pressed, so no button is touched once the menu has
                // left the wheel.
                if (state() != State::FortuneWheel)
                    return true;
                if (wheel->m_Overlay->gameObject()->activeInHierarchy())
                    wheel->m_Overlay->m_TapButton->OnClick();
                // The shot and claim buttons are pressed in every frame without asking whether it
                // is their turn; only the overlay and the crate result are checked first.
                wheel->m_Weapon->m_ShotButton->OnClick();
                wheel->m_ClaimButton->OnClick();
                if (Shown(crateResult()))
                    for (const WeakRef<UIButton>& button : crateResult()->m_ProceedButtons)
                        button->OnClick();
                // The real end is the state check above. The limit is far higher than the default
                // because the wheel's animations take many frames.
                return false;
            },
            20000);
    }

    // The day's spins from the service, waiting for the menu in the wheel module.
    std::optional<ksFortuneWheelResult> CheckLastLogin()
    {
        const nlohmann::json answer = Call("CheckLastLogin", {{"forceSkipSpin", "false"}});
        std::optional<ksCheckLastLoginResult> result = ksCheckLastLoginResult::Build(&answer);
        // An answer that cannot be built and a day without a spin both come back empty, so a
        // caller has to test the result before using it.
        if (!result || !result->hasWheelResult())
            return std::nullopt;
        return result->wheelResult();
    }
};
}

TEST_F(StoreAgainstService, ACrateBoughtWithCoinsGivesWhatTheServiceDrew)
{
    OpenMenu(State::Shop);
    const Mirror before = Local();
    // Makes sure that the new guest can pay the price checked below; otherwise the purchase would
    // end in a dialog and the wait would run out.
    ASSERT_GE(before.coins, 500);
    ksPnlShop* shop = menu()->m_Pnl_Shop.Get();
    ASSERT_TRUE(shop && shop->crateCount() > 0);
    // Found by id, because the order of the crates in the shop is not something this test fixes.
    // It stays null if the crate is missing.
    ksUICrate* crate01 = nullptr;
    for (int i = 0; i < shop->crateCount(); ++i)
        if (shop->GetCrate(i)->m_CrateId == "Crate01")
            crate01 = shop->GetCrate(i);
    ASSERT_TRUE(crate01);
    crate01->m_BuyButton->OnClick();
    // The state changes within the click itself, before the service has answered.
    EXPECT_EQ(state(), State::PurchasingCrate);
    ASSERT_TRUE(Wait([&] { return Shown(crateResult()); }));
    EXPECT_EQ(Balance("01"), before.coins - 500) << "the price the service charged";
    // Taken while the result is on screen, so the last check shows that leaving the panel books
    // nothing more and that the service agrees.
    const Mirror shown = Local();
    // The strings carry wear and steps as well as ids, so a repair or an upgrade shows up as a
    // change even when no weapon is added.
    EXPECT_NE(shown.weapons, before.weapons) << "the crate gave, upgraded or repaired a weapon";

    for (const WeakRef<UIButton>& button : crateResult()->m_ProceedButtons)
        button->OnClick();
    Frames(2);
    EXPECT_EQ(state(), State::Shop);
    EXPECT_EQ(Remote(), shown);
}

TEST_F(StoreAgainstService, ACrateTheBucksCannotPayOffersTheBucksStore)
{
    OpenMenu(State::Shop);
    menu()->m_Pnl_Shop->onCratePurchaseRequestedEvent().Raise("Crate03");
    // The dialog is there without waiting, so the client itself notices that the bucks do not
    // suffice.
    ASSERT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(dialog->m_Message->text(), TextManager::GetLocalizedTextMain("btn_NoCur2"));
    PressDialog(0);
    Frames(2);
    EXPECT_EQ(state(), State::StoreBucks);
    // The shop is still underneath the bucks store, so going back returns to it.
    menu()->Back();
    Frames(2);
    EXPECT_EQ(state(), State::Shop);
}

TEST_F(StoreAgainstService, ACoinPackBoughtWithBucks)
{
    OpenMenu(State::StoreCoins);
    const Mirror before = Local();
    ksPnlStoreCoins* store = menu()->m_Pnl_StoreCoins.Get();
    ASSERT_TRUE(store && store->GetUICoins("Coins_1000"));
    // The pack costs 5 bucks and gives 1000 coins, as the two balance checks show.
    store->GetUICoins("Coins_1000")->m_Button->OnClick();
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    ASSERT_TRUE(Wait([&] { return !loading->gameObject()->activeSelf(); }));
    EXPECT_EQ(Balance("01"), before.coins + 1000);
    EXPECT_EQ(Balance("02"), before.bucks - 5);
    EXPECT_EQ(Remote(), Local());

    // The bucks are gone now: the next pack leads to the bucks store instead.
    store->GetUICoins("Coins_1000")->m_Button->OnClick();
    // Again no wait: with fewer than 5 bucks left, the client offers the bucks store instead of
    // sending a purchase.
    ASSERT_TRUE(dialog->gameObject()->activeSelf());
    PressDialog(0);
    Frames(2);
    EXPECT_EQ(state(), State::StoreBucks);
}

TEST_F(StoreAgainstService, TheDaysSpinsPlayOnTheWheelAndBookWhatTheServiceCredited)
{
    // Day one lands on the wheel's 250 coins, day two on its crate.
    for (uint64_t slot : {1u, 2u})
    {
        // The queued draw picks the wheel's slot. Assigning the whole queue also clears anything
        // left over from the day before.
        m_Draws = {slot};
        std::optional<ksFortuneWheelResult> spins = CheckLastLogin();
        ASSERT_TRUE(spins);
        ASSERT_EQ(spins->spinResultCount(), 1);
        // The result has to be set before the menu opens, because that is what makes it open in
        // the wheel instead of the main menu.
        wheelModule->SetResult(*spins);
        // The service has already credited the spin by now but the mirror has not. Playing the
        // wheel brings the mirror level, so the difference to this snapshot is the prize.
        const Mirror before = Local();
        OpenMenu();
        EXPECT_EQ(state(), State::FortuneWheel);
        ASSERT_TRUE(PlayWheel());
        EXPECT_EQ(state(), State::MainMenu);
        // An empty stack means that going back from the main menu cannot lead into a wheel that
        // has been played.
        EXPECT_EQ(menu()->m_StateStack.count(), 0) << "the wheel is not returned to";
        const Mirror after = Local();
        if (slot == 1u)
            EXPECT_EQ(after.coins, before.coins + 250);
        else
            EXPECT_NE(after.weapons, before.weapons);
        EXPECT_EQ(Remote(), after);
        // Moves the service to the next day so that it grants another spin.
        m_Now += kDay;
    }
}

namespace
{
// The service answers the crate purchase with a code the client does not know, after
// changing the balance the client sees.
class UnknownCrateAnswer : public StoreAgainstService
{
protected:
    void ReplaceFunctions(CloudFunctionRegistry& o_Registry) override
    {
        // Replaces the whole purchase: it echoes the crate id with the chosen code and touches
        // neither balance nor weapons.
        o_Registry.Register("PurchaseCrate", [this](CloudContext&, const nlohmann::json& i_Parameters) {
            return nlohmann::json{{"code", m_Code}, {"crate_id", i_Parameters.value("crateId", "")}};
        });
    }
    // A code the client has no case for; tests of known refusals overwrite it before they buy.
    std::string m_Code = "503";
};
}

TEST_F(UnknownCrateAnswer, AnUnknownCodeTakesTheBalancesFromTheService)
{
    OpenMenu(State::Shop);
    const int32_t coins = Balance("01");
    menu()->m_Pnl_Shop->onCratePurchaseRequestedEvent().Raise("Crate01");
    ASSERT_TRUE(Wait([&] { return dialog->gameObject()->activeSelf(); }));
    EXPECT_EQ(dialog->m_Title->text(), TextManager::GetLocalizedTextMain("lbl_no_crate"));
    // The local balance has drifted; the reload after the answer puts it right.
    PlayFabEconomy::SetLocalCurrencyMain("01", 1);
    PressDialog(-1);
    // The drift to 1 was made while the dialog was open, so only a reload that completes
    // afterwards can bring the old balance back.
    ASSERT_TRUE(Wait([&] { return Balance("01") == coins; }));
    Frames(2);
    EXPECT_EQ(state(), State::Shop);
}

TEST_F(UnknownCrateAnswer, RefusalsShowTheirDialogAndGoBackToTheShop)
{
    OpenMenu(State::Shop);
    struct Case
    {
        const char* code;
        const char* title;
    };
    // Both codes are known refusals with a title of their own, and both must end in the shop with
    // nothing changed.
    for (const Case& c : {Case{"400", "lbl_ho_tutto"}, Case{"405", "lbl_crate_error_405_title"}})
    {
        m_Code = c.code; // read by the service only while a purchase is on its way
        const Mirror before = Local();
        menu()->m_Pnl_Shop->onCratePurchaseRequestedEvent().Raise("Crate01");
        ASSERT_TRUE(Wait([&] { return dialog->gameObject()->activeSelf(); })) << c.code;
        EXPECT_EQ(dialog->m_Title->text(), TextManager::GetLocalizedTextMain(c.title));
        // The dialog has no entries, so closing it, which is what -1 does, is the only way on.
        EXPECT_EQ(dialog->entryCount(), 0);
        PressDialog(-1);
        Frames(2);
        EXPECT_EQ(state(), State::Shop);
        EXPECT_FALSE(dialog->gameObject()->activeSelf());
        // The mirror alone is compared: unlike an unknown code, a refusal has to leave it as it
        // was.
        EXPECT_EQ(Local(), before) << "nothing booked";
    }
}

TEST_F(UnknownCrateAnswer, Code404RestartsTheSession)
{
    m_Code = "404";
    OpenMenu(State::Shop);
    menu()->m_Pnl_Shop->onCratePurchaseRequestedEvent().Raise("Crate01");
    ASSERT_TRUE(Wait([&] { return dialog->gameObject()->activeSelf(); }));
    EXPECT_EQ(dialog->m_Title->text(), TextManager::GetLocalizedTextMain("lbl_crate_error_404_title"));
    PressDialog(-1);
    // Closing the dialog starts the session again; the request to load the login scene is looked
    // for a few frames later.
    Frames(3);
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back(), "Login");
    // The restart went through the session manager: the back-end layer starts empty.
    EXPECT_EQ(ksPlayFabManager::playerDataMain()->playerWeapons().weaponCount(), 0);
}

namespace
{
// The first purchase fails on the service; the next ones repair the player's first weapon.
class FlakyCrateService : public StoreAgainstService
{
protected:
    void ReplaceFunctions(CloudFunctionRegistry& o_Registry) override
    {
        o_Registry.Register("PurchaseCrate", [this](CloudContext&, const nlohmann::json& i_Parameters) -> nlohmann::json {
            const std::string crateId = i_Parameters.value("crateId", "");
            std::lock_guard lock(m_Mutex);
            // Recorded before the failure is decided, so the failed request is in the list and the
            // second one finds size 2 and gets an answer.
            m_Sent.push_back(crateId);
            if (m_Sent.size() == 1)
                throw std::runtime_error("the crate service is down");
            // A recharge of a named weapon with no change to coins or bucks, so the client goes on
            // to the crate result with that weapon.
            return {{"code", "200"}, {"crate_id", crateId}, {"action", "recharge"}, {"weapon_id", "Weap01_Iron"}, {"coins", "0"}, {"bucks", "0"},
                    {"achievements", nlohmann::json::array()}};
        });
    }
    // The service calls on its own thread.
    std::vector<std::string> Sent()
    {
        std::lock_guard lock(m_Mutex);
        return m_Sent;
    }
    // Protects m_Sent, which the service's thread writes and the test reads through Sent.
    std::mutex m_Mutex;
    std::vector<std::string> m_Sent;
};
}

TEST_F(FlakyCrateService, RetryAfterAFailureSendsTheSameCrateAgain)
{
    OpenMenu(State::Shop);
    menu()->m_Pnl_Shop->onCratePurchaseRequestedEvent().Raise("Crate01");
    ASSERT_TRUE(Wait([&] { return dialog->gameObject()->activeSelf(); }));
    EXPECT_EQ(dialog->m_Title->text(), TextManager::GetLocalizedTextMain("lbl_title_error_connection"));
    // Entry 0 of the connection error is the retry; it needs no new crate choice, because the
    // client still knows which one was asked for.
    PressDialog(0);
    ASSERT_TRUE(Wait([&] { return Shown(crateResult()); }));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Crate01", "Crate01"}));
    // Equip on a repair equips the answer's weapon too.
    crateResult()->m_EquipButton->OnClick();
    crateResult()->ShowTwoButtonLayout();
    crateResult()->m_EquipButton->OnClick();
    // Waits for the state rather than a fixed number of frames, as the time until the menu returns
    // to the shop is not set by the test.
    ASSERT_TRUE(Wait([&] { return state() == State::Shop; }));
    EXPECT_EQ(Kestrune::WeaponUtils::equippedWeaponId(), "Weap01_Iron");
}

TEST_F(FlakyCrateService, ClosingTheConnectionErrorGoesBackToTheShop)
{
    OpenMenu(State::Shop);
    const int32_t coins = Balance("01");
    menu()->m_Pnl_Shop->onCratePurchaseRequestedEvent().Raise("Crate01");
    ASSERT_TRUE(Wait([&] { return dialog->gameObject()->activeSelf(); }));
    PressDialog(-1);
    Frames(2);
    EXPECT_EQ(state(), State::Shop);
    // Still one request: closing the error gives the purchase up and sends nothing again.
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Balance("01"), coins);
}

namespace
{
// The service answers a coin pack with the code of its choice.
class CoinPackAnswer : public StoreAgainstService
{
protected:
    void ReplaceFunctions(CloudFunctionRegistry& o_Registry) override
    {
        // Echoes the entry with the chosen code and zero amounts, so any change in the balances
        // would be the client's own doing.
        o_Registry.Register("BuyStoreCoinsEntry", [this](CloudContext&, const nlohmann::json& i_Parameters) {
            return nlohmann::json{{"code", m_Code}, {"entryId", i_Parameters.value("entryId", "")}, {"coins", "0"}, {"bucks", "0"}};
        });
    }
    std::string m_Code = "ERROR";
};
}

TEST_F(CoinPackAnswer, AnErrorShowsTheDataErrorAndBooksNothing)
{
    OpenMenu(State::StoreCoins);
    const Mirror before = Local();
    menu()->m_Pnl_StoreCoins->onPurchaseRequested().Raise("Coins_1000");
    ASSERT_TRUE(Wait([&] { return dialog->gameObject()->activeSelf(); }));
    // Loading has to be gone by the time the dialog appears, or it would be left covering the
    // message.
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_EQ(dialog->m_Title->text(), TextManager::GetLocalizedTextMain("lbl_data_error_title"));
    PressDialog(-1);
    Frames(2);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(Local(), before);
    EXPECT_EQ(state(), State::StoreCoins);
}

TEST_F(CoinPackAnswer, AnUnknownCodeTakesTheBalancesFromTheService)
{
    // Set before the purchase is raised, since the function reads it when the request arrives.
    m_Code = "PENDING";
    OpenMenu(State::StoreCoins);
    const int32_t bucks = Balance("02");
    // The drift goes upwards so that the pack's price stays covered and the request is really
    // sent.
    PlayFabEconomy::SetLocalCurrencyMain("02", bucks + 7);
    menu()->m_Pnl_StoreCoins->onPurchaseRequested().Raise("Coins_1000");
    // With 5 bucks on the service and 12 in the mirror, only a reload gives 5 again; taking the
    // price off locally would give 7.
    ASSERT_TRUE(Wait([&] { return !loading->gameObject()->activeSelf() && Balance("02") == bucks; }));
    EXPECT_FALSE(dialog->gameObject()->activeSelf()) << "no message for an unknown code";
}
