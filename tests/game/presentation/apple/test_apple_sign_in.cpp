/*
 * Drives AppleSignIn against the scripted AppleAuthPlatform and checks the events it raises and
 * what it keeps in the key chain. The fixture's subscribers append a short word per event to one
 * log string, so a test sets the script, makes a request, steps the engine once and compares the
 * log. Requests the platform can serve are answered during that step, while refused ones answer
 * inside the call. Identity and key chain live in files under a temporary directory, which lets a
 * test reopen them as a later run would.
 */
#include "engine/storage/KeyValueStore.h"
#include "game/presentation/apple/AppleSignIn.h"
#include "platform/apple/KeyChain.h"
#include "platform/identity/LocalIdentity.h"
#include "service/ServiceCrypto.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{
class AppleSignInTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("ks_apple_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
        LocalIdentity::UseFile((dir / "identity.json").string());
        KeyChain::UseFile((dir / "keychain.json").string());
        AppleAuthPlatform::Get().Reset();
        AppleSignIn::Subscribe_onLoginSuccessEventMain([this](const std::string& i_User, AppleIdCredentialPtr) { log += "login:" + i_User + ";"; });
        AppleSignIn::Subscribe_onLoginFailedEventMain([this] { log += "login-failed;"; });
        // The log shows which credential came and whether a user id came with it: a password
        // credential with a user gives "quick:password:user;". The id itself is left out, so the
        // expected text can be a constant.
        AppleSignIn::Subscribe_onQuickLoginSuccessEventMain([this](const std::string& i_User, AppleIdCredentialPtr i_AppleId, ApplePasswordCredentialPtr i_Password) {
            log += std::string("quick:") + (i_AppleId ? "appleid:" : "") + (i_Password ? "password:" : "") + (i_User.empty() ? "" : "user") + ";";
        });
        AppleSignIn::Subscribe_onQuickLoginFailedEventMain([this] { log += "quick-failed;"; });
        // States are logged by their numeric value, so the expected strings below depend on the
        // enum's order: Revoked 0, Authorized 1, NotFound 2, Transferred 3.
        AppleSignIn::Subscribe_onGetCredentialStateResultEventMain([this](AppleCredentialState i_State) { log += "state:" + std::to_string(static_cast<int>(i_State)) + ";"; });
        AppleSignIn::Subscribe_onGetCredentialStateErrorEventMain([this] { log += "state-error;"; });
    }
    void TearDown() override
    {
        // Both stores are pointed away from the directory before it is deleted.
        KeyChain::UseFile("");
        LocalIdentity::UseFile("");
        std::filesystem::remove_all(dir);
    }

    // Hands over the log and leaves it empty, so each check sees just the events since the
    // previous one.
    std::string Take()
    {
        std::string taken;
        taken.swap(log);
        return taken;
    }

    std::filesystem::path dir;
    std::string log;
    AppleAuthPlatform& platform = AppleAuthPlatform::Get();
    // Declared before the engine, which is given its address: members are destroyed in reverse
    // order, so the clock outlives the engine.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};
}

// No frame is stepped here, so the four failures in the log must have been raised inside the calls
// themselves.
TEST_F(AppleSignInTest, WithoutTheServiceOnThePlatformEveryRequestFailsBeforeItReturns)
{
    platform.script.supported = false;
    AppleSignIn::InitializeMain();
    EXPECT_FALSE(AppleSignIn::bInitializedMain());
    AppleSignIn::LoginMain();
    AppleSignIn::QuickLoginMain();
    AppleSignIn::GetCredentialStateMain("");
    AppleSignIn::GetCredentialStateMain("someone");
    EXPECT_EQ(Take(), "login-failed;quick-failed;state-error;state-error;");
    // An id already in the key chain is not reported either while the platform lacks the service.
    KeyChain::Set(AppleSignIn::s_KeyChain_UserId, "left over");
    EXPECT_EQ(AppleSignIn::GetUserIdMain(), "");
}

TEST_F(AppleSignInTest, FullSignInAnswersNextFrameAndRemembersTheUserAcrossRuns)
{
    platform.script.fullName.givenName = "Ada";
    platform.script.fullName.familyName = "Lovelace";
    AppleSignIn::InitializeMain();
    ASSERT_TRUE(AppleSignIn::bInitializedMain());
    AppleSignIn::LoginMain();
    EXPECT_EQ(Take(), "") << "the package answers during the per-frame update";
    engine.Step(0.016f);
    const std::string userId = platform.LocalUserId();
    EXPECT_EQ(Take(), "login:" + userId + ";");
    EXPECT_EQ(AppleSignIn::GetUserIdMain(), userId);
    EXPECT_EQ(AppleSignIn::GetFullNameMain(), "Ada Lovelace");

    // The next run reads both back from the key chain file, and the platform's id is the same.
    KeyChain::UseFile((dir / "keychain.json").string());
    // Opening the same paths again stands for a restart: what is read next has to come from what
    // the sign-in wrote.
    LocalIdentity::UseFile((dir / "identity.json").string());
    EXPECT_EQ(platform.LocalUserId(), userId);
    EXPECT_EQ(KeyChain::Get(AppleSignIn::s_KeyChain_UserId), userId);
    EXPECT_EQ(KeyChain::Get(AppleSignIn::s_KeyChain_UserName), "Ada Lovelace");

    // A cancelled sheet and an answer without a credential both fail.
    platform.script.loginSucceeds = false;
    AppleSignIn::LoginMain();
    engine.Step(0.016f);
    // Success is restored so that the second failure has the missing credential as its one cause.
    platform.script.loginSucceeds = true;
    platform.script.loginGivesCredential = false;
    AppleSignIn::LoginMain();
    engine.Step(0.016f);
    EXPECT_EQ(Take(), "login-failed;login-failed;");
}

TEST_F(AppleSignInTest, DisplayNamesJoinTheNamePartsAndTheNickname)
{
    struct Case
    {
        ApplePersonName name;
        std::string expected;
    };
    // Parts are joined in field order with single spaces, and an empty part counts the same as a
    // missing one. The nickname goes in brackets after other parts but stands bare when it is all
    // there is: "Ada (Countess)" against "Countess".
    const std::vector<Case> cases = {
        {{"Dr", "Ada", std::nullopt, "Lovelace", std::nullopt, std::nullopt}, "Dr Ada Lovelace"},
        {{std::nullopt, "Ada", "", "", "", "Countess"}, "Ada (Countess)"},
        {{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Countess"}, "Countess"},
        {{"", "", "", "", "", ""}, ""},
        {{std::nullopt, "Ada", "King", "Lovelace", "II", std::nullopt}, "Ada King Lovelace II"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppleSignIn::BuildNameFromPersonName(&c.name), c.expected);
    EXPECT_EQ(AppleSignIn::BuildNameFromPersonName(nullptr), "");
}

TEST_F(AppleSignInTest, QuickSignInTakesAppleIdOrPasswordCredentialsAndLeavesTheNameAlone)
{
    AppleSignIn::InitializeMain();
    // Stored up front so that each round can show that quick sign-in neither overwrites nor clears
    // the name.
    KeyChain::Set(AppleSignIn::s_KeyChain_UserName, "Kept Name");
    struct Case
    {
        AppleAuthPlatform::QuickLoginAnswer answer;
        std::string events;
    };
    using Answer = AppleAuthPlatform::QuickLoginAnswer;
    for (const Case& c : {Case{Answer::AppleId, "quick:appleid:user;"}, Case{Answer::Password, "quick:password:user;"},
                          Case{Answer::Nothing, "quick-failed;"}, Case{Answer::Error, "quick-failed;"}})
    {
        // Without this, the id from a successful round would still be there when the Nothing and
        // Error rounds expect none.
        KeyChain::Delete(AppleSignIn::s_KeyChain_UserId);
        platform.script.quickLogin = c.answer;
        AppleSignIn::QuickLoginMain();
        engine.Step(0.016f);
        EXPECT_EQ(Take(), c.events);
        const bool signedIn = c.answer == Answer::AppleId || c.answer == Answer::Password;
        EXPECT_EQ(AppleSignIn::GetUserIdMain(), signedIn ? platform.LocalUserId() : "");
        EXPECT_EQ(AppleSignIn::GetFullNameMain(), "Kept Name");
    }
}

TEST_F(AppleSignInTest, TheRememberedUserIsForgottenUnlessItsCredentialsAreAuthorised)
{
    AppleSignIn::InitializeMain();
    // No frame is stepped before the check: with no remembered user there is nothing to ask the
    // platform.
    AppleSignIn::GetCredentialStateMain("");
    EXPECT_EQ(Take(), "state-error;") << "nobody remembered: refused at once";

    struct Case
    {
        std::optional<AppleCredentialState> state; // nothing: the query fails
        std::string events;
        bool kept;
    };
    // Authorized is the one answer that keeps the user. A query that fails forgets the user too,
    // just like a revoked one.
    const std::vector<Case> cases = {
        {AppleCredentialState::Authorized, "state:1;", true},
        {AppleCredentialState::Revoked, "state:0;", false},
        {AppleCredentialState::NotFound, "state:2;", false},
        {AppleCredentialState::Transferred, "state:3;", false},
        {std::nullopt, "state-error;", false},
    };
    const std::string userId = platform.LocalUserId();
    for (const Case& c : cases)
    {
        // Id and name are put back for each case, because the cases that are not kept clear both.
        KeyChain::Set(AppleSignIn::s_KeyChain_UserId, userId);
        KeyChain::Set(AppleSignIn::s_KeyChain_UserName, "Ada");
        platform.script.credentialStateFails = !c.state;
        if (c.state)
            platform.script.states[userId] = *c.state;
        // Called without a user, the query falls back to the remembered id, which is the one the
        // script has a state for.
        AppleSignIn::GetCredentialStateMain("");
        engine.Step(0.016f);
        EXPECT_EQ(Take(), c.events);
        EXPECT_EQ(AppleSignIn::GetUserIdMain(), c.kept ? userId : "");
        EXPECT_EQ(AppleSignIn::GetFullNameMain(), c.kept ? "Ada" : "");
    }

    // A query for a named user never touches the remembered one.
    platform.script.credentialStateFails = false;
    // With no scripted states left, the unknown user is answered as NotFound, hence "state:2;".
    // For the remembered user that answer would have cleared the id.
    platform.script.states.clear();
    KeyChain::Set(AppleSignIn::s_KeyChain_UserId, userId);
    AppleSignIn::GetCredentialStateMain("001.someone-else.0000");
    engine.Step(0.016f);
    EXPECT_EQ(Take(), "state:2;");
    EXPECT_EQ(AppleSignIn::GetUserIdMain(), userId);
}

TEST_F(AppleSignInTest, RevocationReachesSubscribersUntilUninitialised)
{
    AppleSignIn::InitializeMain();
    std::vector<std::string> notices;
    // The handler holds a reference to the local vector, so it has to be unsubscribed before the
    // test returns.
    const EventToken token = AppleSignIn::Subscribe_onCredentialsRevokedEventMain([&](const std::string& i_Notice) { notices.push_back(i_Notice); });
    platform.RevokeLocalUser();
    engine.Step(0.016f);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_FALSE(notices[0].empty());

    AppleSignIn::UninitializeMain();
    EXPECT_FALSE(AppleSignIn::bInitializedMain());
    // The subscription is still in place here, so the count staying at 1 shows that uninitialising
    // alone stops the notices.
    platform.RevokeLocalUser();
    engine.Step(0.016f);
    EXPECT_EQ(notices.size(), 1u);
    AppleSignIn::Unsubscribe_onCredentialsRevokedEventMain(token);
}

TEST_F(AppleSignInTest, AnAppleIdSignInKeepsAnIdentityTokenTheServiceCanVerifyAndAPasswordOneDropsIt)
{
    // Set before the sign-in, so that the token made during it can be verified with this secret.
    platform.SetTokenSecret("apple-secret");
    AppleSignIn::InitializeMain();
    AppleSignIn::LoginMain();
    engine.Step(0.016f);
    const std::string token = AppleSignIn::GetIdentityTokenMain();
    ASSERT_FALSE(token.empty());
    // Verify takes the time in seconds, so the milliseconds are divided by 1000. It is read from
    // the engine's manual clock, not from the system's.
    const int64_t now = DateTime(clock.UtcNow()).ToUnixMilliseconds() / 1000;
    EXPECT_EQ(AppleIdentityToken::Verify(token, "apple-secret", now), platform.LocalUserId());
    EXPECT_EQ(AppleIdentityToken::Verify(token, "another-secret", now), std::nullopt);

    // The token from the Apple ID sign-in above is still held at this point, so the empty result
    // means it was dropped.
    platform.script.quickLogin = AppleAuthPlatform::QuickLoginAnswer::Password;
    AppleSignIn::QuickLoginMain();
    engine.Step(0.016f);
    EXPECT_EQ(AppleSignIn::GetIdentityTokenMain(), "") << "a password credential proves nothing to the back end";
}
