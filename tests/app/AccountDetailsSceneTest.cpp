// The parent corner's account-details form as a parent meets it: the scene
// loaded from the app's content, signed in to the real account server on
// loopback, fields tapped and typed into, 送出 tapped. Pictures of the form
// go to <build>/account-details/ at the screen shapes of tablets.
#include "DemoLearnerServer.h"
#include "ShellFixture.h"

#include "app/home/AppFolders.h"
#include "app/shell/AccountDetails.h"
#include "app/shell/json.h"

#include "platform/core/Resources.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/desktop/OffscreenFrameSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace ShellTesting {
namespace {

// Falls back to the working directory when OKAVEL_SOURCE_DIR is unset, so a run by hand finds the
// content only from the root of the source tree.
std::filesystem::path SourceContent() {
    const char* source = std::getenv("OKAVEL_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

// Where the pictures go; without OKAVEL_BINARY_DIR the folder is made under the working directory.
std::filesystem::path ShotFolder() {
    const char* binary = std::getenv("OKAVEL_BINARY_DIR");
    return std::filesystem::path(binary ? binary : ".") / "account-details";
}

// A rectangle in picture rows and columns, with y growing downwards. Right and bottom are
// exclusive: {0, 0, 10, 10} contains (9, 9) but not (10, 10).
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Puts a headless device, a real account server and the app's own content behind each test. The
// helpers work on whatever scene OpenForm loaded last, so OpenForm has to come before taps, field
// reads and pictures.
class AccountDetailsScreen : public ShellFixture {
protected:
    AccountDetailsScreen()
        : accounts(folder / "accounts.sqlite3", ShellSettings::Read(SourceContent() / "okavel.json")) {
        auto headless =
            std::make_unique<Okavel::HeadlessDevice>(folder / "persistent", SourceContent() / "app");
        // The raw pointer is taken before the move, as SetCurrent takes over the ownership on the
        // next line.
        device = headless.get();
        Okavel::Device::SetCurrent(std::move(headless));
        // SDL_Init(0) starts no subsystem, so no display is needed; fonts and PNG pictures have
        // their own start calls.
        SDL_Init(0);
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        // The size every test starts with, and the one Shot goes back to.
        Okavel::Screen::SetSize(1280, 720);
        std::filesystem::create_directories(ShotFolder());
        // Signed in on this device, as the parent corner is reached.
        token = accounts.store.OpenSession("demo", device->UniqueIdentifier());
        // A fixed today, so the birth date checks do not change with the calendar: 2026-03-15
        // itself must be refused as not before today.
        LocalClock::SetSource([] { return *LocalDateTime::FromParts(2026, 3, 15, 10, 0, 0); });
    }
    // The picture source and the engine are released by hand, because members would otherwise be
    // destroyed after this body, when the font and image libraries are already shut down.
    ~AccountDetailsScreen() override {
        frames.reset();
        engine.reset();
        TTF_Quit();
        IMG_Quit();
    }

    // The form opened afresh, as from the parent corner's 填寫資料.
    void OpenForm() {
        // The picture source goes before the engine it has been drawing, and Pixels makes a new
        // one on demand.
        frames.reset();
        engine = std::make_unique<Okavel::Engine>();
        auto content = SourceContent();
        engine->SetContentRoot(content / "app");
        engine->SetSceneAreas(AppFolders::Areas(content));
        Okavel::Resources::SetRoot(content / "app");
        Okavel::Resources::SetSharedRoot(content / "app");
        // The session is published before the scene loads, so that its scripts find it when they
        // start.
        Okavel::StateMachine::Globals().SetString("account", "demo");
        Okavel::StateMachine::Globals().SetString("token", token);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(engine->LoadSceneNow("AccountDetails")) << log.All();
        engine->StepFrames(2, 1.0 / 60);
    }

    // The object's box in picture pixels, or nullopt when the object is missing, has no
    // RectTransform or stands under no Canvas.
    std::optional<PixelRect> ScreenRectOf(const std::string& path) {
        auto* object = engine->Find(path);
        if (!object) return std::nullopt;
        auto* rect = dynamic_cast<Okavel::RectTransform*>(object->transform());
        auto* canvas = object->GetComponentInParent<Okavel::Canvas>();
        if (!rect || !canvas) return std::nullopt;
        // Starting values far outside any screen, so the first corner replaces all four. Taking
        // the extremes of the corners also gives the bounding box of a rotated or mirrored object.
        float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
        for (const auto& corner : rect->GetWorldCorners()) {
            Okavel::Vector2 at = canvas->WorldToScreen(corner);
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            low = std::min(low, at.y);
            high = std::max(high, at.y);
        }
        // Screen y grows upwards, picture rows downwards. At height 720 a box from y 100 to y 140
        // becomes rows 580 to 620. Floor and ceil round outwards, so a partly covered pixel counts
        // as inside.
        const int height = Okavel::Screen::height();
        return PixelRect{static_cast<int>(std::floor(left)), height - static_cast<int>(std::ceil(high)),
                         static_cast<int>(std::ceil(right)), height - static_cast<int>(std::floor(low))};
    }
    // Taps the middle of the object, turning the row back into an upward y: rows 580 to 620 at
    // height 720 give y 120. Press and release each get a frame of their own, so the engine sees
    // both states.
    void TapObject(const std::string& path) {
        auto r = ScreenRectOf(path);
        ASSERT_TRUE(r) << path << " is not shown";
        Okavel::Vector2 at{(r->left + r->right) / 2.0f,
                           static_cast<float>(Okavel::Screen::height()) - (r->top + r->bottom) / 2.0f};
        Okavel::Input::MovePointer(at);
        Okavel::Input::PressPointer(at);
        engine->Step(1.0 / 60);
        Okavel::Input::ReleasePointer(at);
        engine->Step(1.0 / 60);
    }
    // Taps the field, takes out what it holds with Backspace and types the text.
    void Retype(const std::string& field, const std::string& text) {
        TapObject("Canvas/" + field);
        // The count is read once and is in bytes, so it is never below the number of characters:
        // 快樂小學 has 4 characters and 12 bytes, which makes 12 presses. The surplus ones meet an
        // empty field.
        for (size_t i = FieldText(field).size(); i > 0; --i) {
            Okavel::Input::PressKey(Okavel::KeyCode::Backspace);
            engine->Step(1.0 / 60);
            Okavel::Input::ReleaseKey(Okavel::KeyCode::Backspace);
            engine->Step(1.0 / 60);
        }
        // An empty text types nothing and leaves the field cleared, which the cases for missing
        // values rely on.
        Okavel::Input::TypeText(text);
        engine->Step(1.0 / 60);
    }
    // Takes the bare field name and needs an open form, with the InputField directly under Canvas.
    std::string FieldText(const std::string& field) {
        return engine->Find("Canvas/" + field)->GetComponent<Okavel::InputField>()->text();
    }
    // Takes the whole path, unlike FieldText, so that it also reaches the message nested under a
    // field.
    std::string Label(const std::string& path) {
        return engine->Find(path)->GetComponent<Okavel::Text>()->text;
    }
    // 送出, then frames until the form has its answer.
    void Send() {
        TapObject("Canvas/Send");
        RunUntilIdle();
        engine->StepFrames(3, 1.0 / 60);
    }
    // Counts since the server started, not since the last Send, so a test expects 1, again 1, then
    // 2.
    int Sent() const { return accounts.server.Hits("/index.php/api/regAcc"); }

    // Draws one frame and returns a copy, so that two pictures can be compared. The source gets
    // the screen size at its creation; whoever changes the size must reset frames first.
    std::vector<std::uint8_t> Pixels() {
        if (!frames)
            frames = std::make_unique<Okavel::OffscreenFrameSource>(Okavel::Screen::width(),
                                                                    Okavel::Screen::height());
        frames->RenderFrame();
        const auto* first = frames->pixels();
        return {first, first + static_cast<size_t>(frames->pitch()) * frames->height()};
    }
    // Pixels that the label draws outside its own rectangle: it is drawn with
    // and without its text, and every pixel that differs must lie inside.
    int DrawnOutside(const std::string& path) {
        auto* text = engine->Find(path)->GetComponent<Okavel::Text>();
        const auto box = *ScreenRectOf(path);
        // A fresh picture source loads its fonts and sprites on its first frame.
        Pixels();
        const auto with = Pixels();
        // The text is put back after the second picture, so the scene carries on as before.
        const std::string kept = text->text;
        text->text.clear();
        const auto without = Pixels();
        text->text = kept;
        int outside = 0;
        // An inverted box, which the first pixel outside turns into a real one.
        PixelRect spill{1 << 20, 1 << 20, -1, -1};
        const int pitch = frames->pitch();
        for (int y = 0; y < frames->height(); ++y)
            for (int x = 0; x < frames->width(); ++x) {
                // Rows are pitch bytes apart, which may be more than the width times the 4 bytes
                // of a pixel.
                const size_t at = static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4;
                // The differences of three channels are added and the fourth byte is ignored. A
                // sum of 24, such as 8 + 8 + 8, still counts as equal; 25 does not.
                const bool differs = std::abs(with[at] - without[at]) +
                                         std::abs(with[at + 1] - without[at + 1]) +
                                         std::abs(with[at + 2] - without[at + 2]) >
                                     24;
                if (differs && !box.Contains(x, y)) {
                    ++outside;
                    spill = {std::min(spill.left, x), std::min(spill.top, y), std::max(spill.right, x + 1),
                             std::max(spill.bottom, y + 1)};
                }
            }
        // Fails here as well as through the returned count, because only here are the box and the
        // extent of the spill known.
        if (outside)
            ADD_FAILURE() << path << " \"" << kept << "\" draws outside its box " << box.left << ","
                          << box.top << "-" << box.right << "," << box.bottom << ": " << spill.left << ","
                          << spill.top << "-" << spill.right << "," << spill.bottom;
        return outside;
    }
    // Saves the scene at another screen shape, for instance as filled-800x1280.png. The frames
    // stepped after each size change let the scene follow it, and the usual size is restored for
    // the taps that come next.
    void Shot(const std::string& name, int width, int height) {
        Okavel::Screen::SetSize(width, height);
        frames.reset();
        engine->StepFrames(2, 1.0 / 60);
        EXPECT_TRUE(Okavel::RenderToPng(width, height,
                                        ShotFolder() / fmt::format("{}-{}x{}.png", name, width, height)))
            << log.All();
        Okavel::Screen::SetSize(1280, 720);
        frames.reset();
        engine->StepFrames(2, 1.0 / 60);
    }

    // Declared before the server, so it is destroyed after it. Its lines are added to failure
    // messages.
    Okavel::MemoryLogSink log;
    DemoLearnerServer accounts;
    // The session OpenForm publishes. A test that signs in again must store the new token here.
    std::string token;
    // Null until Pixels needs it, and again after each change of size or engine.
    std::unique_ptr<Okavel::OffscreenFrameSource> frames;
};

// Follows one learner through first entry, restart, an unchanged form and a changed phone. The
// server's copy and its request count are checked, not only what the form says.
TEST_F(AccountDetailsScreen, FilledSentReopenedFilledAndAnUnchangedFormIsNotSent) {
    OpenForm();
    EXPECT_EQ(FieldText("School"), "");
    Retype("School", "快樂小學");
    Retype("Name", "王小明");
    Retype("BirthDate", "2019-05-01");
    Retype("Phone", "+886 912-345-678");
    Send();
    EXPECT_EQ(Sent(), 1);
    EXPECT_EQ(Label("Canvas/Message"), "資料已送出，謝謝！") << log.All();
    auto onServer = accounts.store.FindAccount("demo");
    ASSERT_TRUE(onServer);
    EXPECT_EQ(onServer->school, "快樂小學");
    EXPECT_EQ(onServer->uname, "王小明");
    EXPECT_EQ(onServer->bdate, "2019-05-01");
    EXPECT_EQ(onServer->phone, "+886 912-345-678");

    // After a restart of the app the form opens with what was sent.
    ReopenStore();
    OpenForm();
    EXPECT_EQ(FieldText("School"), "快樂小學");
    EXPECT_EQ(FieldText("Name"), "王小明");
    EXPECT_EQ(FieldText("BirthDate"), "2019-05-01");
    EXPECT_EQ(FieldText("Phone"), "+886 912-345-678");
    Shot("filled", 1280, 800);
    Shot("filled", 800, 1280);

    // The reopened form holds exactly what was sent before, so the count must stay at 1.
    Send();
    EXPECT_EQ(Sent(), 1) << "nothing changed, nothing sent";
    EXPECT_EQ(Label("Canvas/Message"), "資料沒有改變，不用再送出");
    EXPECT_EQ(DrawnOutside("Canvas/Message"), 0);

    // A changed phone is sent, and kept for the next opening.
    Retype("Phone", "02 2345 6789");
    Send();
    EXPECT_EQ(Sent(), 2);
    EXPECT_EQ(accounts.store.FindAccount("demo")->phone, "02 2345 6789");
    OpenForm();
    EXPECT_EQ(FieldText("Phone"), "02 2345 6789");
}

TEST_F(AccountDetailsScreen, AFieldThatFailsItsCheckSaysSoBesideItAndNothingIsSent) {
    // Fills the form from this device alone, so each case below breaks a single field while the
    // server still holds nothing.
    AccountDetails::Remember("demo", {"快樂小學", "王小明", "2019-05-01", "0912345678"});
    OpenForm();
    // Each value fails a different check: 2019-02-30 has the right shape but is no real day,
    // 1999-12-31 is one day too early, and "+ -" has only allowed characters but no digit.
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"BirthDate", "2019/05/01", "請照 2019-05-01 的樣子填寫"},
        {"BirthDate", "2019-02-30", "沒有這一天，請再看一下"},
        {"BirthDate", "1999-12-31", "生日要在 2000 年之後"},
        {"BirthDate", "2026-03-15", "生日要在今天以前"},
        {"BirthDate", "", "請填寫生日"},
        {"Phone", "0912-345-678 轉 12", "電話只能有數字、空格、+ 和 -"},
        {"Phone", "+ -", "請填寫電話號碼"},
        {"School", "   ", "請填寫學校"},
        {"Name", "", "請填寫小朋友的名字"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\"");
        // Put back at the end of the round, so that the next case again has only one wrong field.
        const std::string before = FieldText(c.field);
        Retype(c.field, c.typed);
        Send();
        EXPECT_EQ(Label(std::string("Canvas/") + c.field + "/Message"), c.message);
        EXPECT_EQ(Label("Canvas/Message"), "請先修正欄位旁的紅字");
        EXPECT_EQ(DrawnOutside(std::string("Canvas/") + c.field + "/Message"), 0)
            << "the message fits its box";
        // True only for the longer of the two phone cases, as "+ -" is 3 bytes; a second case
        // would overwrite the pictures.
        if (std::string(c.field) == "Phone" && std::string(c.typed).size() > 5) {
            Shot("bad-phone", 1280, 800);
            Shot("bad-phone", 1024, 768);
            Shot("bad-phone", 800, 1280);
        }
        Retype(c.field, before);
    }
    EXPECT_EQ(Sent(), 0);
    // Still empty because Remember wrote only to the device.
    EXPECT_EQ(accounts.store.FindAccount("demo")->school, "") << "the server's copy untouched";

    // Mended, the form goes out and the messages are gone.
    Retype("BirthDate", "2020-01-02");
    // The date typed is a new one, since a form equal to the remembered details would not be sent.
    Send();
    EXPECT_EQ(Sent(), 1);
    EXPECT_EQ(Label("Canvas/BirthDate/Message"), "");
    EXPECT_EQ(Label("Canvas/Message"), "資料已送出，謝謝！");
}

TEST_F(AccountDetailsScreen, ASignInBringsTheServersDetailsToANewDevice) {
    // Written straight into the server's store, so the sign-in is the only way the details can
    // reach the device.
    ASSERT_TRUE(accounts.store.SetDetails("demo", {"快樂小學", "王小明", "2019-05-01", "0912345678"}));
    // Another device: nothing of the learner's on it yet.
    auto* login = Place<json>("Login");
    login->ownaccount = "demo";
    login->owntime = "0";
    login->md5 = Okavel::Accounts::SecretHasher::Md5Hex("okavel-demo");
    login->Enter();
    RunUntilIdle();
    ASSERT_EQ(Events(), std::vector<std::string>{"Correct"});
    EXPECT_EQ(Okavel::StateMachine::Globals().GetString("account"), "demo");
    // OpenForm publishes this member; without the update it would put the constructor's token back
    // over the one just issued.
    token = Okavel::StateMachine::Globals().GetString("token");

    OpenForm();
    EXPECT_EQ(FieldText("School"), "快樂小學");
    EXPECT_EQ(FieldText("Phone"), "0912345678");
    Send();
    EXPECT_EQ(Sent(), 0) << "what the server holds is not sent back to it";
}

} // namespace
} // namespace ShellTesting
