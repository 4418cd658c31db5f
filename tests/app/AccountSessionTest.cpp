// Sign-in, token check, sign-out and account details against the real account
// server on loopback: two instances, the Taiwan and the mainland server.
#include "CannedPeer.h"
#include "ShellFixture.h"

#include "app/shell/PendingSignOuts.h"
#include "app/shell/SessionKeys.h"
#include "app/shell/SignOutRetry.h"
#include "app/shell/SignInForm.h"
#include "app/shell/json.h"
#include "app/shell/json_acc.h"
#include "app/shell/json_logOut.h"
#include "app/shell/json_token.h"

#include "tools/accountserver/AccountServer.h"
#include "tools/accountserver/SecretHasher.h"

#include <nlohmann/json.hpp>

namespace ShellTesting {
namespace {

using Okavel::Accounts::Account;
using Okavel::Accounts::AccountServer;
using Okavel::Accounts::AccountStatus;
using Okavel::Accounts::AccountStore;
using Okavel::Accounts::SecretHasher;
using Okavel::Accounts::ServerOptions;
using Globals = Okavel::StateMachine;

// Used both in the app's settings and in the servers' options, so that the course the scripts post
// is the one the servers expect.
const std::string kCourse = "0a1b2c3d4e5f6";

// Two servers with separate stores, so a test can tell which one a script talked to. While
// "APPLanguageTW" is unset or false, sign-in, token check and sign-out go to the mainland server,
// which is why most tests look there.
class AccountServers : public ShellFixture {
protected:
    AccountServers()
        : taiwanStore(folder / "taiwan.sqlite3"), mainlandStore(folder / "mainland.sqlite3"),
          taiwan(taiwanStore, Options()), mainland(mainlandStore, Options()) {
        // Both servers must run before the settings are filled in, as the address contains the
        // port they got.
        EXPECT_GT(taiwan.Start(), 0);
        EXPECT_GT(mainland.Start(), 0);
        ShellSettings settings;
        settings.taiwanServer = taiwan.BaseAddress();
        // The trailing slash is deliberate: the scripts must still build addresses with a single
        // slash before "api", which the url checks further down compare.
        settings.mainlandServer = mainland.BaseAddress() + "/";
        settings.courseCode = kCourse;
        ShellSettings::SetCurrent(settings);
        for (auto* store : {&taiwanStore, &mainlandStore})
            AddAccount(*store, "learner", "pw");
    }

    // Server options with a fixed today, so expiry dates mean the same on whatever day the tests
    // run.
    static ServerOptions Options() {
        ServerOptions options;
        options.courseCode = kCourse;
        options.today = [] { return std::string("2026-12-29"); };
        return options;
    }
    // The store gets the MD5 digest of the password, the same form in which the scripts post it.
    // The phone number is what a successful sign-in brings back in ownphone.
    static void AddAccount(AccountStore& store, const std::string& name, const std::string& password,
                           AccountStatus status = AccountStatus::Active) {
        Account account;
        account.name = name;
        account.status = status;
        account.phone = "0912345678";
        ASSERT_TRUE(store.AddAccount(account, SecretHasher::Md5Hex(password)));
    }

    // Places the script with its fields filled but does not start it; the caller runs Enter when
    // its scene is ready.
    json* SignInScript(const std::string& account, const std::string& password) {
        auto* script = Place<json>("Login");
        script->ownaccount = account;
        script->owntime = "1767000000";
        script->md5 = SecretHasher::Md5Hex(password);
        return script;
    }
    // Brings a test to the signed-in state and then clears its traces, so later checks see only
    // their own events. It expects exactly one event, so a test that already has some must call
    // ForgetEvents first.
    void SignIn() {
        SignInScript("learner", "pw")->Enter();
        RunUntilIdle();
        ASSERT_EQ(Events(), std::vector<std::string>{"Correct"});
        machine->Variables().Clear();
        ForgetEvents();
    }
    // Places a new script each time, so each check picks its server from the language set at that
    // moment.
    void CheckToken() {
        Place<json_token>("Start")->Entertoken();
        RunUntilIdle();
    }
    // The saved outcome: 1 after a successful sign-in or token check, 2 after a refused check or a
    // sign-out. A missing key also reads as 0, so tests that care about absence ask HasKey.
    int SaveAccount() { return Store().GetInt(SessionKeys::kSaveAccount); }
    // Another device signing in to the same account.
    std::string SignInElsewhere(AccountServer& server, const std::string& device) {
        // Talks to the server directly, without the app's scripts, so this device's store and
        // globals stay untouched. The device id decides whether this is another tablet or, as in
        // the account details test, this one.
        httplib::Client client(server.BaseAddress());
        auto reply = client.Post("/api/login", httplib::Params{{"acc", "learner"},
                                                               {"time", "1"},
                                                               {"secret", SecretHasher::Md5Hex("pw")},
                                                               {"dudid", device},
                                                               {"ls", kCourse}});
        EXPECT_TRUE(reply);
        // Without a reply the test has already failed above; the empty token keeps it from reading
        // a body that is not there.
        return reply ? nlohmann::json::parse(reply->body).value("token", "") : "";
    }

    // The stores are declared before the servers built on them, so they are destroyed after them.
    // They also outlive a Stop, which keeps the sessions when a server is started again.
    AccountStore taiwanStore;
    AccountStore mainlandStore;
    AccountServer taiwan;
    AccountServer mainland;
};

// A successful sign-in has three results: the saved outcome, the fields of the script and the
// token in the globals. The server's own store confirms that the token is valid there.
TEST_F(AccountServers, SignInStoresTheSessionAndPublishesTheToken) {
    auto* script = SignInScript("learner", "pw");
    script->Enter();
    RunUntilIdle();
    EXPECT_EQ(Events(), std::vector<std::string>{"Correct"});
    EXPECT_EQ(SaveAccount(), 1);
    EXPECT_EQ(script->ownphone, "0912345678");
    EXPECT_EQ(script->owntoken.size(), 64u);
    EXPECT_EQ(Globals::Globals().GetString("token"), script->owntoken);
    // The token is the server's: it opens the account-details endpoint for this account.
    EXPECT_TRUE(mainlandStore.TokenMatches("learner", script->owntoken));
    // No language is set in this test, so the mainland server must get the request.
    EXPECT_EQ(mainland.Hits("/api/login"), 1);
    EXPECT_EQ(taiwan.Hits("/api/login"), 0);
    // Read again from disk, since a value held only in memory would pass the check above as well.
    ReopenStore();
    EXPECT_EQ(SaveAccount(), 1);
}

// Each kind of refusal has its own message. A refused sign-in does not write the saved outcome,
// unlike a refused token check, which stores 2.
TEST_F(AccountServers, EachRefusalShowsItsMessageAndLeavesTheStoreAlone) {
    AddAccount(mainlandStore, "waiting", "pw", AccountStatus::NotYetActive);
    AddAccount(mainlandStore, "lapsed", "pw", AccountStatus::Expired);
    AddAccount(mainlandStore, "blocked", "pw", AccountStatus::Disabled);
    AddAccount(mainlandStore, "nocourse", "pw");
    // The account itself is active; only its course is switched off, which must give a different
    // message.
    ASSERT_TRUE(mainlandStore.SetCourseEnabled("nocourse", false));
    struct Case {
        std::string account, password, message;
    } cases[] = {
        {"nobody", "pw", "帳號錯誤，請重新輸入"}, {"learner", "wrong", "密碼錯誤，請重新輸入"},
        {"waiting", "pw", "此帳號尚未啟用"},      {"lapsed", "pw", "此帳號已到期"},
        {"blocked", "pw", "此帳號狀態未啟用"},    {"nocourse", "pw", "此課程未啟用"},
        {"", "", "帳號錯誤，請重新輸入"},
    };
    for (const auto& c : cases) {
        // Events pile up over the cases, so each one must add exactly one.
        auto before = Events().size();
        SignInScript(c.account, c.password)->Enter();
        RunUntilIdle();
        ASSERT_EQ(Events().size(), before + 1) << c.account;
        EXPECT_EQ(Events().back(), "Error") << c.account;
        EXPECT_EQ(LogString(), c.message) << c.account;
        EXPECT_FALSE(Store().HasKey(SessionKeys::kSaveAccount)) << c.account;
        EXPECT_EQ(Globals::Globals().GetString("token"), "") << c.account;
    }
}

TEST_F(AccountServers, AnUnreachableServerGivesNetworkAndChangesNothing) {
    // Starts from a saved refusal, so that both an overwritten and a deleted value would show.
    Store().SetInt(SessionKeys::kSaveAccount, 2);
    Store().Save();
    mainland.Stop();
    SignInScript("learner", "pw")->Enter();
    RunUntilIdle();
    EXPECT_EQ(Events(), std::vector<std::string>{"Network"});
    EXPECT_EQ(SaveAccount(), 2);
    EXPECT_EQ(LogString(), "");
}

// Each successful check replaces the token, so the one from the sign-in must no longer be the
// published one.
TEST_F(AccountServers, TheTokenCheckRenewsTheSessionAndNamesTheAccount) {
    SignIn();
    auto signInToken = Globals::Globals().GetString("token");
    // Five days after the servers' fixed today of 2026-12-29, near enough for the answer that
    // warns of the end.
    ASSERT_TRUE(mainlandStore.SetExpires("learner", "2027-01-03"));
    CheckToken(); // answered 101: the account runs out soon, which is still a success
    ASSERT_TRUE(mainlandStore.SetExpires("learner", ""));
    CheckToken();
    EXPECT_EQ(Events(), (std::vector<std::string>{"Correct", "Correct"}));
    EXPECT_EQ(SaveAccount(), 1);
    EXPECT_EQ(Globals::Globals().GetString("account"), "learner");
    auto token = Globals::Globals().GetString("token");
    // A renewed token alone would not do: the line after next asks the server whether it is also
    // the one it accepts.
    EXPECT_NE(token, signInToken);
    EXPECT_TRUE(mainlandStore.TokenMatches("learner", token));
}

// With no server to ask, only a saved 1 lets the learner in; a saved 2 and a missing outcome both
// quit.
TEST_F(AccountServers, OfflineTheStoredOutcomeDecidesAndStaysAsItWas) {
    mainland.Stop();
    struct Case {
        std::optional<int> saveAccount;
        const char* event;
    } cases[] = {{std::nullopt, "Quit"}, {1, "Correct"}, {2, "Quit"}};
    for (const auto& c : cases) {
        Store().DeleteAll();
        if (c.saveAccount) Store().SetInt(SessionKeys::kSaveAccount, *c.saveAccount);
        Store().Save();
        auto before = Events().size();
        CheckToken();
        ASSERT_EQ(Events().size(), before + 1);
        EXPECT_EQ(Events().back(), c.event);
        ReopenStore();
        // Asked separately because a missing key and a stored 0 read the same through GetInt: the
        // check must not create the key.
        EXPECT_EQ(Store().HasKey(SessionKeys::kSaveAccount), c.saveAccount.has_value());
        EXPECT_EQ(SaveAccount(), c.saveAccount.value_or(0));
    }
}

// An account has one session at a time, so a sign-in on another device makes the next check here
// fail. The saved 2 then keeps this device out offline too.
TEST_F(AccountServers, ASecondDeviceTakesTheSessionOverAndTheRefusalSurvivesARestart) {
    SignIn();
    SignInElsewhere(mainland, "the-other-tablet");
    CheckToken();
    EXPECT_EQ(Events(), std::vector<std::string>{"Quit"});
    EXPECT_EQ(LogString(), "已有其他使用者登入此帳號");
    ReopenStore();
    EXPECT_EQ(SaveAccount(), 2);
}

// Each case signs in first and is changed afterwards, because the changed account could not sign
// in at all.
TEST_F(AccountServers, RefusedTokenChecksShowTheirMessageOrNone) {
    struct Case {
        std::function<void()> change;
        std::string message;
    } cases[] = {
        {[&] { mainlandStore.SetStatus("learner", AccountStatus::NotYetActive); }, "此帳號尚未啟用"},
        {[&] { mainlandStore.SetStatus("learner", AccountStatus::Expired); }, "此帳號已到期"},
        {[&] { mainlandStore.SetStatus("learner", AccountStatus::Disabled); }, "此帳號狀態未啟用"},
        {[&] { mainlandStore.SetCourseEnabled("learner", false); }, "課程未啟用"},
        // Signed out elsewhere: a code with no message of its own.
        {[&] { mainlandStore.CloseSession(Globals::Globals().GetString("token")); }, ""},
    };
    for (const auto& c : cases) {
        // SignIn expects an empty event list, and the previous round left its "Quit" there.
        ForgetEvents();
        // Undoes the previous case, whose change would otherwise refuse the sign-in.
        mainlandStore.SetStatus("learner", AccountStatus::Active);
        mainlandStore.SetCourseEnabled("learner", true);
        SignIn();
        // The lambda runs only now, so the last case closes the session of this round's token.
        c.change();
        CheckToken();
        EXPECT_EQ(Events(), std::vector<std::string>{"Quit"}) << c.message;
        EXPECT_EQ(LogString(), c.message);
        // The sign-in of this round set 1, so the 2 comes from this round's refusal.
        EXPECT_EQ(SaveAccount(), 2);
    }
}

// The device signs out whether the server agrees or not. The first sign-out is accepted; the
// second sends the same token again after its session is closed.
TEST_F(AccountServers, SignOutEndsTheSessionWhateverTheAnswer) {
    SignIn();
    CheckToken(); // publishes "account" and a fresh "token"
    auto* signOut = Place<json_logOut>("Settings");
    engine->Step(1.0 / 60); // Start copies the session from the globals
    EXPECT_EQ(signOut->ownaccount, "learner");
    EXPECT_EQ(signOut->owntoken, Globals::Globals().GetString("token"));
    signOut->Entertoken();
    RunUntilIdle();
    EXPECT_EQ(Events(), (std::vector<std::string>{"Correct", "Quit"}));
    EXPECT_EQ(SaveAccount(), 2);
    // Checked by device id in the server's store, so the session is shown to be gone there and not
    // only here.
    EXPECT_EQ(mainlandStore.FindSession(device->UniqueIdentifier()).state,
              Okavel::Accounts::SessionState::None);

    // Refused (the token is gone now): still signed out here.
    Store().SetInt(SessionKeys::kSaveAccount, 1);
    // The outcome was set back to 1, so the 2 expected below must come from the second sign-out.
    Store().Save();
    signOut->Entertoken();
    RunUntilIdle();
    EXPECT_EQ(Events().back(), "Quit");
    EXPECT_EQ(SaveAccount(), 2);
}

// Right after a sign-in no token check has published "account": the sign-out
// posts an empty name, and the server must still close the session.
TEST_F(AccountServers, SigningOutRightAfterASignInClosesTheSessionOnTheServer) {
    SignIn();
    // The name is in the globals with no token check in between, so the sign-out script can copy
    // it along with the token.
    EXPECT_EQ(Globals::Globals().GetString("account"), "learner") << "the sign-in names the account";
    auto* signOut = Place<json_logOut>("Settings");
    // One frame for the script's Start, which copies account and token from the globals;
    // Entertoken before it would post them empty.
    engine->Step(1.0 / 60);
    signOut->Entertoken();
    RunUntilIdle();
    EXPECT_EQ(Events(), std::vector<std::string>{"Quit"});
    EXPECT_EQ(mainlandStore.FindSession(device->UniqueIdentifier()).state,
              Okavel::Accounts::SessionState::None);
    ReopenStore();
    EXPECT_EQ(SaveAccount(), 2);
}

// The plain password must not stay in the form or in the hasher's input once its digest is handed
// to the sign-in script.
TEST_F(AccountServers, TheSignInFormForgetsThePasswordOnceItIsDigested) {
    // Placed with an empty name and password, so the digest checked later can only come from
    // Submit.
    auto* login = SignInScript("", "");
    auto* form = Place<SignInForm>("Form");
    form->login = login;
    form->hasher = Place<md5>("Digest");
    form->clock = Place<timestamp>("Clock");
    form->account = "learner";
    form->password = "pw";
    form->Submit();
    // Checked before RunUntilIdle: the password is gone as soon as Submit returns, not when the
    // answer arrives.
    EXPECT_EQ(form->password, "");
    EXPECT_EQ(form->hasher->inputURL, "");
    EXPECT_EQ(login->md5, SecretHasher::Md5Hex("pw"));
    RunUntilIdle();
    EXPECT_EQ(Events(), std::vector<std::string>{"Correct"});
}

// On a shared tablet the next child must never continue in this session: without
// the server the device signs out at once all the same, and the server hears of
// it once it can be reached again, also after a restart.
TEST_F(AccountServers, SignOutWithoutTheServerEndsTheSessionHereAndTheServerHearsOfItLater) {
    SignIn();
    CheckToken();
    ForgetEvents();
    auto* signOut = Place<json_logOut>("Settings");
    engine->Step(1.0 / 60);
    // Read before the stop, so that the server can come back at the address the settings already
    // name.
    const int port = mainland.Port();
    mainland.Stop();
    signOut->Entertoken();
    RunUntilIdle();
    // The event tells of the missing server, yet the saved outcome is 2, so the session is over on
    // this device.
    EXPECT_EQ(Events(), std::vector<std::string>{"Network"});
    EXPECT_EQ(SaveAccount(), 2);
    ReopenStore(); // a restart
    // The unsent sign-out was saved too: it is still there after the restart.
    ASSERT_EQ(PendingSignOuts::Read().size(), 1u);
    EXPECT_EQ(PendingSignOuts::Read()[0].account, "learner");

    auto* retry = Place<SignOutRetry>("Retry");
    retry->retrySeconds = 2;
    // 60 steps of a tenth of a second are 6 seconds of engine time, three times the retry
    // interval, so failed tries must leave the entry in place.
    for (int i = 0; i < 60; ++i) engine->Step(1.0 / 10); // tries while the server is away: kept
    EXPECT_EQ(PendingSignOuts::Read().size(), 1u);
    ASSERT_EQ(mainland.Start("127.0.0.1", port), port);
    // The session is still open on the server at this point, so its end below is the work of the
    // retry.
    ASSERT_NE(mainlandStore.FindSession(device->UniqueIdentifier()).state, Okavel::Accounts::SessionState::None);
    // Engine time is stepped by hand, but the request needs real time on the network. The loop
    // therefore sleeps briefly between steps and gives up after 30 real seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!PendingSignOuts::Read().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine->Step(1.0 / 10);
    }
    EXPECT_TRUE(PendingSignOuts::Read().empty()) << "the server never heard of the sign-out";
    EXPECT_EQ(mainlandStore.FindSession(device->UniqueIdentifier()).state,
              Okavel::Accounts::SessionState::None);
}

// The language picks the server for sign-in, token check and sign-out, while account details go to
// the Taiwan server even with the mainland one selected.
TEST_F(AccountServers, MainlandScriptsUseTheMainlandServerButDetailsGoToTaiwan) {
    Globals::Globals().SetBool("APPLanguageTW", false);
    SignIn();
    CheckToken();
    auto* signOut = Place<json_logOut>("Settings");
    auto* details = Place<json_acc>("Profile");
    // Only one slash before "api", though the mainland address was configured with one at its end.
    EXPECT_EQ(signOut->url, mainland.BaseAddress() + "/api/logout");
    EXPECT_EQ(details->url, taiwan.BaseAddress() + "/index.php/api/regAcc");

    details->ownschool = "台北市立小學";
    details->ownaccount = "learner";
    details->ownuname = "王小明";
    // Accepted in this shape: the script posts the date without the check the account details form
    // makes.
    details->ownbdate = "2019/5/1";
    details->ownphone = "0987654321";
    // Each server knows only its own sessions, so the details need a token from the Taiwan server,
    // opened for this device's id.
    details->owntoken = SignInElsewhere(taiwan, device->UniqueIdentifier());
    details->Information();
    RunUntilIdle();
    EXPECT_EQ(Events().back(), "Correct");
    EXPECT_EQ(taiwan.Hits("/index.php/api/regAcc"), 1);
    EXPECT_EQ(mainland.Hits("/index.php/api/regAcc"), 0);
    EXPECT_EQ(taiwanStore.FindAccount("learner")->uname, "王小明");
    // Still 1, as the extra sign-in above went to Taiwan.
    EXPECT_EQ(mainland.Hits("/api/login"), 1);
    EXPECT_EQ(mainland.Hits("/api/chkToken"), 1);
    EXPECT_EQ(taiwan.Hits("/api/chkToken"), 0);

    // A wrong token is a refusal and gives "Error"; the stopped server after it gives "Network".
    details->owntoken = "not-the-session";
    details->Information();
    RunUntilIdle();
    EXPECT_EQ(Events().back(), "Error");
    taiwan.Stop();
    details->Information();
    RunUntilIdle();
    EXPECT_EQ(Events().back(), "Network");
    EXPECT_EQ(SaveAccount(), 1) << "account details never touch the store";
}

// A script keeps the address it was given at its creation, so a later change of language affects
// only scripts placed afterwards.
TEST_F(AccountServers, TheServerIsChosenOnceWhenTheScriptIsCreated) {
    auto* early = Place<json>("Early");
    Globals::Globals().SetBool("APPLanguageTW", true);
    auto* late = Place<json_token>("Late");
    EXPECT_EQ(early->url, mainland.BaseAddress() + "/api/login");
    EXPECT_EQ(late->url, taiwan.BaseAddress() + "/api/chkToken");
    // Switched back before the request: the script must still post to Taiwan.
    Globals::Globals().SetBool("APPLanguageTW", false);
    late->Entertoken();
    RunUntilIdle();
    EXPECT_EQ(taiwan.Hits("/api/chkToken"), 1);
    EXPECT_EQ(mainland.Hits("/api/chkToken"), 0);
}

TEST_F(AccountServers, NeitherTokenNorSecretReachesTheLog) {
    // Collects what is logged from here on, so it has to exist before the sign-in.
    Okavel::MemoryLogSink log;
    auto* script = SignInScript("learner", "pw");
    script->Enter();
    RunUntilIdle();
    auto signInToken = script->owntoken;
    CheckToken();
    auto checkToken = Globals::Globals().GetString("token");
    ASSERT_EQ(Events(), (std::vector<std::string>{"Correct", "Correct"}));
    // An empty token would be found at position 0 of any log and fail the searches below for the
    // wrong reason.
    ASSERT_FALSE(signInToken.empty());
    ASSERT_FALSE(checkToken.empty());
    auto all = log.All();
    EXPECT_EQ(all.find(signInToken), std::string::npos);
    EXPECT_EQ(all.find(checkToken), std::string::npos);
    EXPECT_EQ(all.find(SecretHasher::Md5Hex("pw")), std::string::npos);
    // Shows that the answers were logged at all; with an empty log the searches above would prove
    // nothing.
    EXPECT_NE(all.find("answered 100"), std::string::npos) << all;
}

// Replies no account server should give. None may leave a scene waiting: each is
// no answer, so sign-in and account details say "Network", the token check
// follows the offline rule, and a sign-out signs the device out all the same.
class BrokenReplies : public ShellFixture {
protected:
    // Both servers are the same peer, so its reply is met whichever language is set.
    BrokenReplies() {
        ShellSettings settings;
        settings.taiwanServer = peer.BaseAddress();
        settings.mainlandServer = peer.BaseAddress();
        settings.courseCode = kCourse;
        ShellSettings::SetCurrent(settings);
    }
    // The one event each script sends for the current reply.
    std::vector<std::string> EventsOf(const std::function<void()>& start) {
        // Clearing first makes the result the whole list for this one start, so a second, unwanted
        // event shows as well.
        ForgetEvents();
        start();
        RunUntilIdle();
        return Events();
    }
    CannedPeer peer;
};

TEST_F(BrokenReplies, EveryScriptAnswersAnUnusableReplyAndStoresNothingFromIt) {
    // A reply counts only with status 200 and a JSON object whose code is a whole number in range.
    // "100.5" is not whole, 99999999999 is beyond a 32-bit int, and an otherwise good code 100
    // under 500, 403 or 302 is still no answer.
    struct Case {
        int status;
        std::string body;
        std::string contentType = "application/json";
        std::string location = "";
    } cases[] = {
        {200, "<html>sign-in</html>", "text/html"},
        {200, ""},
        {200, R"({"code":"abc","token":"t0k3n"})"},
        {200, R"({"code":"100.5","token":"t0k3n"})"},
        {200, R"({"code":"","token":"t0k3n"})"},
        {200, R"({"code":null,"token":"t0k3n"})"},
        {200, R"({"token":"t0k3n"})"},
        {200, R"({"code":"99999999999"})"},
        {200, R"(["100"])"},
        {200, R"({"code":"100")"},
        {500, "<html><body>Internal Server Error</body></html>", "text/html"},
        {500, R"({"code":"100","token":"t0k3n"})"},
        {403, R"({"code":"100","token":"t0k3n"})"},
        {404, ""},
        {302, R"({"code":"100","token":"t0k3n"})"},
        // Followed, the redirect would post the secret again, wherever it points.
        {302, "", "text/html", "/api/elsewhere"},
        {307, "", "text/html", "/api/elsewhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body + " " + c.location);
        peer.Answer(c.status, c.body, c.contentType, c.location);
        // An empty store, so the first token check has no saved outcome to go by and must quit.
        Store().DeleteAll();
        Store().Save();
        auto* signIn = Place<json>("Login");
        EXPECT_EQ(EventsOf([&] { signIn->Enter(); }), std::vector<std::string>{"Network"});
        EXPECT_EQ(EventsOf([&] { Place<json_acc>("Profile")->Information(); }),
                  std::vector<std::string>{"Network"});
        EXPECT_EQ(EventsOf([&] { Place<json_token>("Start")->Entertoken(); }),
                  std::vector<std::string>{"Quit"});
        EXPECT_FALSE(Store().HasKey(SessionKeys::kSaveAccount)) << "the token check wrote the store";
        // The same reply again, now with a saved 1: the offline rule lets the learner in and
        // leaves the 1 as it is.
        Store().SetInt(SessionKeys::kSaveAccount, 1);
        EXPECT_EQ(EventsOf([&] { Place<json_token>("Start")->Entertoken(); }),
                  std::vector<std::string>{"Correct"});
        EXPECT_EQ(Store().GetInt(SessionKeys::kSaveAccount), 1);
        // A reply did arrive, however broken, so the sign-out says "Quit", where a stopped server
        // gives "Network".
        EXPECT_EQ(EventsOf([&] { Place<json_logOut>("Settings")->Entertoken(); }),
                  std::vector<std::string>{"Quit"});
        ReopenStore();
        EXPECT_EQ(Store().GetInt(SessionKeys::kSaveAccount), 2) << "the sign-out was not saved";
        EXPECT_EQ(signIn->owntoken, "");
        // Has instead of GetString, because even an empty token in the globals would be something
        // stored from the reply.
        EXPECT_FALSE(Globals::Globals().Has("token"));
        EXPECT_FALSE(Globals::Globals().Has("account"));
        EXPECT_EQ(LogString(), "");
    }
    // Looks through the requests of all cases, since a followed redirect would appear as one more
    // request to that path.
    for (const auto& request : peer.Requests())
        EXPECT_NE(request.path, "/api/elsewhere") << "a redirect was followed";
}

TEST_F(BrokenReplies, AReplyPastTheSizeLimitIsDroppedUnread) {
    // 204800 bytes inside an otherwise valid success reply, so the size is the only reason to drop
    // it.
    std::string padding(200 * 1024, 'x');
    peer.Answer(200, R"({"code":"100","token":"t0k3n","data":{"phone":")" + padding + R"("}})");
    auto* signIn = Place<json>("Login");
    EXPECT_EQ(EventsOf([&] { signIn->Enter(); }), std::vector<std::string>{"Network"});
    EXPECT_FALSE(Store().HasKey(SessionKeys::kSaveAccount));
    EXPECT_EQ(signIn->ownphone, "");
    EXPECT_FALSE(Globals::Globals().Has("token"));

    // The limit is a setting; a reply within it is read as usual.
    auto settings = ShellSettings::Current();
    // 524288 bytes, enough for the same reply. The script placed earlier is used again, so the
    // limit is taken from the settings at the request, unlike the address.
    settings.maxReplyBytes = 512 * 1024;
    ShellSettings::SetCurrent(settings);
    EXPECT_EQ(EventsOf([&] { signIn->Enter(); }), std::vector<std::string>{"Correct"});
    // The phone arrives in full, not cut at some smaller size.
    EXPECT_EQ(signIn->ownphone.size(), padding.size());
}

// Checks the exact bytes of both forms, and that a readable but unknown code is a refusal, not a
// missing answer.
TEST_F(BrokenReplies, FormsAreSentInTheirOrderAndAnyOtherCodeIsARefusal) {
    // The spaces around the number are tolerated: the result is "Error", where an unreadable code
    // would give "Network".
    peer.Answer(200, R"({"code":" 500 "})");
    auto* signIn = Place<json>("Login");
    // Non-ASCII letters, spaces and an ampersand, each of which has to be escaped in the form
    // body.
    signIn->ownaccount = "小明 & co";
    signIn->owntime = "1767000000";
    signIn->md5 = "0123456789abcdef0123456789abcdef";
    signIn->Enter();
    RunUntilIdle();
    EXPECT_EQ(Events(), std::vector<std::string>{"Error"});
    EXPECT_EQ(LogString(), "帳密錯誤，請重新輸入");
    EXPECT_FALSE(Store().HasKey(SessionKeys::kSaveAccount));

    // Here the code is a plain number, not a string, and is read just the same.
    peer.Answer(200, R"({"code":999})");
    Place<json_token>("Start")->Entertoken();
    RunUntilIdle();
    EXPECT_EQ(Events().back(), "Quit");
    EXPECT_EQ(LogString(), "帳密錯誤，請重新輸入") << "999 brings no message of its own";
    // The refused check writes 2, while the refused sign-in before it left the key absent.
    EXPECT_EQ(Store().GetInt(SessionKeys::kSaveAccount), 2);

    auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    auto id = device->UniqueIdentifier();
    EXPECT_EQ(requests[0].path, "/api/login");
    // A space becomes %20, not a plus sign, and the ampersand %26, so it cannot split the name
    // into two fields. The field order is part of the comparison.
    EXPECT_EQ(requests[0].body,
              "acc=%E5%B0%8F%E6%98%8E%20%26%20co&time=1767000000&secret=0123456789abcdef0123456789abcdef"
              "&dudid=" +
                  id + "&ls=" + kCourse);
    EXPECT_EQ(requests[1].path, "/api/chkToken");
    // The check sends neither token nor account; the device id is all the server has to find the
    // session by.
    EXPECT_EQ(requests[1].body, "dudid=" + id + "&ls=" + kCourse);
}

} // namespace
} // namespace ShellTesting
