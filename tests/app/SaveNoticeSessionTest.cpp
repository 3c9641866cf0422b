// The player is told, over whatever opens first, when the save cannot be
// kept: through the real start-up on a save another store holds, and on a
// data folder that is a file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameSession.h"
#include "HeadlessSession.h"
#include "data/PlayerDataManager.h"
#include "engine/render/Rect.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/FullDisk.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "gameplay/HintSolver.h"
#include "level/LevelObj.h"
#include "ui/popups/PopupWin.h"
#include "uiframework/SaveNotice.h"
#include "uiframework/UIManager.h"
#include "uiframework/UIManagerStack.h"

namespace {

// The state the save is in when a session starts. Start() turns each value into files on disk;
// with OnDisk the notice must stay hidden, and with the other two it must show.
enum class Save { OnDisk, HeldByAnotherStore, FolderIsAFile };

// Start() brings up a real session on the chosen save and leaves it on level 1 with notice_ set.
// The derived fixtures call it from SetUp, and GoogleTest skips a test body after a fatal failure
// there, so the tests use notice_ without a null check.
class SaveNoticeSession : public ::testing::Test {
protected:
    void Start(Save save) {
        dir_ = std::filesystem::temp_directory_path() / ("looline_save_notice_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        // dataDir_ keeps the normal folder path, from which the full-disk tests build the save's
        // path. Only the local copy is redirected when the folder is to be a file.
        dataDir_ = dir_ / "data";
        std::filesystem::path dataDir = dataDir_;
        switch (save) {
            case Save::OnDisk:
                break;
            case Save::HeldByAnotherStore:
                // Opened before the session so that this store gets the save first. The check that
                // it is persistent matters: a holder that had not got the file would leave the
                // session nothing to be refused.
                holder_ = engine::KeyValueStore::Open(engine::DataDir::SaveFile(dataDir));
                ASSERT_TRUE(holder_->IsPersistent());
                break;
            case Save::FolderIsAFile:
                // An output stream does not create missing folders, and dir_ was just removed, so
                // it is made first. The temporary stream closes at the end of its statement, which
                // leaves a plain file where the session expects a folder.
                std::filesystem::create_directories(dir_);
                std::ofstream(dir_ / "file") << "not a folder";
                dataDir = dir_ / "file";
                break;
        }
        // As the app opens the save before the session.
        ASSERT_TRUE(session_.Open(dataDir));
        // A fresh save: level 1 opens first, on the gameplay screen.
        ASSERT_TRUE(RunUntil(20, [] {
            LevelObj* level = LevelObj::Instance();
            return level && level->IsActiveAndEnabled();
        }));
        World().RunFrames(2);
        ASSERT_NE(UIManagerStack::Instance(), nullptr);
        notice_ = UIManagerStack::Instance()->Notice();
        ASSERT_NE(notice_, nullptr);
    }
    void TearDown() override {
        // The session goes first, then the holding store, and the folder last, once nothing works
        // in it. A test may have closed the session already, so Close() has to bear a second call.
        session_.Close();
        holder_.reset();
        std::filesystem::remove_all(dir_);
    }
    engine::World& World() { return session_.World(); }
    bool RunUntil(double seconds, const std::function<bool()>& done) {
        return session_.RunUntil(seconds, done);
    }
    // The object must have a RectTransform, as the result is used unchecked. Rectangles are all
    // taken on the canvas, so objects with different parents can be compared.
    static engine::Rect RectOf(const engine::GameObject& object) {
        return object.GetComponent<engine::RectTransform>()->CanvasRect();
    }
    // The comparisons are strict, so touching edges do not count: with a from x 0 to 10 and b
    // starting at x 10, 10 < 10 fails and there is no overlap.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    // Every button of the screen on top of the stack that the player can see.
    std::vector<engine::Button*> ScreenButtons() {
        std::vector<engine::Button*> buttons;
        engine::GameObject& screen = UIManagerStack::Instance()->Top()->Object();
        // Climbs from each button through its parents and keeps it if the top screen is among
        // them. The screen occurs once in such a chain, so no button is added twice.
        for (engine::Button* button : World().FindObjectsOfType<engine::Button>()) {
            for (engine::GameObject* o = &button->Object(); o; o = o->Parent()) {
                if (o == &screen && button->Object().ActiveInHierarchy())
                    buttons.push_back(button);
            }
        }
        return buttons;
    }
    // Presses and releases at the object's centre through the UI system, not by calling the button
    // directly, so the place has to take the press. A failed assertion here leaves only this
    // helper; the calling test runs on.
    void Tap(const engine::GameObject& object) {
        const engine::Vec2 at = RectOf(object).Center();
        auto* ui = World().GetSystem<engine::UiSystem>();
        ASSERT_TRUE(ui->PressAt(at)) << object.Name() << " takes no press";
        ui->ReleaseAt(at);
        World().RunFrames(2);
    }
    engine::GameObject& DismissButton() {
        engine::GameObject* button = notice_->Panel()->FindChild("BtnDismiss");
        // GoogleTest's ASSERT macros need a function returning void, and this one returns a
        // reference, so a missing button is reported by an exception.
        if (!button)
            throw std::runtime_error("the notice has no dismiss button");
        return *button;
    }
    std::string Caption() const {
        engine::GameObject* caption = notice_->Panel()->FindChild("Caption");
        return caption ? caption->GetComponent<engine::UiText>()->Text() : "<no caption>";
    }
    // Names the buttons of the top screen the notice lies over.
    std::string CoveredButtons() {
        std::string covered;
        const engine::Rect panel = RectOf(*notice_->Panel());
        for (engine::Button* button : ScreenButtons()) {
            if (Overlap(panel, RectOf(button->Object())))
                covered += button->Object().Name() + " ";
        }
        return covered;
    }

    std::filesystem::path dir_;
    std::filesystem::path dataDir_;
    // Set only for HeldByAnotherStore, and kept until TearDown so that the save stays held for the
    // whole session.
    std::unique_ptr<engine::KeyValueStore> holder_;
    HeadlessSession session_;
    // Not owned: it comes from the session's UI stack in Start() and must not be used once the
    // session is closed.
    SaveNotice* notice_ = nullptr;
};

class SaveNoticeSessionTest : public SaveNoticeSession, public ::testing::WithParamInterface<Save> {
protected:
    void SetUp() override { Start(GetParam()); }
};

TEST_P(SaveNoticeSessionTest, TellsThePlayerOverLevelOneOnlyWhenTheSaveCannotBeKept) {
    if (GetParam() == Save::OnDisk) {
        EXPECT_FALSE(notice_->IsShown());
        EXPECT_FALSE(notice_->Panel()->ActiveInHierarchy());
        return;
    }
    ASSERT_TRUE(notice_->IsShown());
    ASSERT_TRUE(notice_->Panel()->ActiveInHierarchy());
    engine::GameObject* caption = notice_->Panel()->FindChild("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<engine::UiText>()->Text(), "无法保存进度：\n本次游戏的进度不会被保存");
    // It lies over none of the HUD's buttons.
    const engine::Rect panel = RectOf(*notice_->Panel());
    const auto buttons = ScreenButtons();
    // Without a minimum count, an empty list would let the loop below pass without checking
    // anything.
    EXPECT_GE(buttons.size(), 4u);
    for (engine::Button* button : buttons) {
        EXPECT_FALSE(Overlap(panel, RectOf(button->Object()))) << button->Object().Name() << " is covered";
    }
    // Still there a while later: the player has time to read it.
    World().RunFor(8.0);
    EXPECT_TRUE(notice_->IsShown());
    Tap(DismissButton());
    EXPECT_FALSE(notice_->IsShown());
    // Once a run: another screen does not bring it back.
    UIManager::Instance()->BackGameHome();
    World().RunFrames(3);
    EXPECT_FALSE(notice_->IsShown());
}

TEST_P(SaveNoticeSessionTest, GivesWayToTheNextScreenAndStaysAwayAfterwards) {
    EXPECT_EQ(notice_->IsShown(), GetParam() != Save::OnDisk);
    // The notice is not dismissed by hand here: the change of screen alone must take it away, and
    // returning to the gameplay screen must not bring it back.
    UIManager::Instance()->BackGameHome();
    World().RunFrames(2);
    EXPECT_FALSE(notice_->IsShown());
    UIManager::Instance()->OpenUIGamePlay();
    World().RunFrames(2);
    EXPECT_FALSE(notice_->IsShown());
}

// The disk fills up during level 1: the win cannot be stored. The player is
// told over the win popup, clear of its buttons, and plays on; the save keeps
// everything it held before the disk filled.
class FullDiskSessionTest : public SaveNoticeSession {
protected:
    void SetUp() override { Start(Save::OnDisk); }
    static UIGameCtrl<>* Top() { return UIManagerStack::Instance()->Top(); }
    engine::GameObject* ButtonOf(const std::string& command) {
        for (engine::Button* button : ScreenButtons()) {
            // A button still coming in may not be interactable yet, so null can mean "not ready"
            // as well as "not there".
            if (button->Command() == command && button->IsInteractable())
                return &button->Object();
        }
        return nullptr;
    }
};

TEST_F(FullDiskSessionTest, NeverLiesOverAButtonThatComesInLater) {
    // The path is the save's own with "-wal" added, the name SQLite gives its write-ahead log. The
    // disk counts as full while this object lives.
    FullDisk full(engine::DataDir::SaveFile(dataDir_).string() + "-wal");
    ASSERT_TRUE(HintSolver::Solve(World(), LevelObj::Instance()->Object()));
    ASSERT_TRUE(RunUntil(20, [] { return dynamic_cast<PopupWin*>(Top()) != nullptr; }));
    ASSERT_TRUE(RunUntil(2, [&] { return notice_->IsShown(); }));
    // A button comes in over the upper half of the popup, then over all of it.
    engine::GameObject& late = World().CreateObject("LateButton", &Top()->Object());
    auto& rect = late.AddComponent<engine::RectTransform>();
    // Anchors are fractions of the parent with y running downwards: 0 to 1 across and 0 to 0.5
    // down is the upper half.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    late.AddComponent<engine::Button>();
    World().RunFrames(2);
    ASSERT_TRUE(notice_->IsShown()) << "another place is free";
    EXPECT_FALSE(Overlap(RectOf(*notice_->Panel()), RectOf(late)));
    // The same button grows while the notice is already up, so the place must be chosen again each
    // time the layout changes, not just on showing.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    World().RunFrames(2);
    EXPECT_FALSE(notice_->IsShown()) << "no place is free";
    // Hiding for lack of room is not a dismissal, so the notice may return within the same run.
    late.SetActive(false);
    World().RunFrames(2);
    EXPECT_TRUE(notice_->IsShown()) << "back once a place is free again";
}

TEST_F(FullDiskSessionTest, IsToldOnceOverTheWinPopupAndLosesNothingSaved) {
    const std::filesystem::path save = engine::DataDir::SaveFile(dataDir_);
    // The whole store as text before the disk fills, to be compared with the reopened save at the
    // end.
    const std::string saved = engine::PlayerPrefs::Store()->DumpJson();
    ASSERT_FALSE(notice_->IsShown());
    {
        // The inner block sets how long the disk stays full: the win, the next level and the
        // closing of the session fall inside it, the reopening after it.
        FullDisk full(save.string() + "-wal");
        ASSERT_TRUE(HintSolver::Solve(World(), LevelObj::Instance()->Object()));
        ASSERT_TRUE(RunUntil(20, [] { return dynamic_cast<PopupWin*>(Top()) != nullptr; }));
        ASSERT_TRUE(RunUntil(2, [&] { return notice_->IsShown(); })) << "no notice over the win popup";
        // Shows that a write really failed, so the notice is not up for some other reason.
        EXPECT_TRUE(engine::PlayerPrefs::LostAWrite());
        EXPECT_EQ(Caption(), "保存失败：\n本次游戏的进度可能不会被保存");
        // Over the popup's buttons once they have all come in.
        World().RunFor(1.5);
        ASSERT_TRUE(notice_->IsShown());
        ASSERT_NE(ButtonOf("ShowInterNextGame"), nullptr);
        EXPECT_EQ(CoveredButtons(), "");
        // The game goes on: the win counts for this run.
        EXPECT_EQ(PlayerDataManager::Instance()->GetDataLevelGame(), 2);
        Tap(DismissButton());
        EXPECT_FALSE(notice_->IsShown());
        Tap(*ButtonOf("ShowInterNextGame"));
        ASSERT_TRUE(RunUntil(20, [] {
            LevelObj* level = LevelObj::Instance();
            return level && level->IsActiveAndEnabled() && dynamic_cast<PopupWin*>(Top()) == nullptr;
        }));
        World().RunFor(2.0);
        EXPECT_FALSE(notice_->IsShown()) << "told once a run";
        // Quit with the disk still full.
        session_.Close();
    }
    auto reopened = engine::KeyValueStore::Open(save);
    // Equality works both ways: nothing saved earlier is gone, and no part of the unsaved win has
    // slipped in.
    EXPECT_EQ(reopened->DumpJson(), saved);
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveNoticeSessionTest,
                         ::testing::Values(Save::OnDisk, Save::HeldByAnotherStore, Save::FolderIsAFile),
                         [](const testing::TestParamInfo<Save>& info) {
                             // Gives each case a readable test name in place of its index.
                             // GoogleTest needs these names to be unique and free of spaces.
                             switch (info.param) {
                                 case Save::OnDisk:
                                     return std::string("OnDisk");
                                 case Save::HeldByAnotherStore:
                                     return std::string("HeldByAnotherStore");
                                 case Save::FolderIsAFile:
                                     return std::string("FolderIsAFile");
                             }
                             return std::string();
                         });

}  // namespace
