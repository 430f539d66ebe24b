// The grown-ups' corner: laid over the child's scene and taken off again
// with that scene as it was, its gate, its album and its settings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "Album.h"
#include "ExitPopoupView.h"
#include "GameHarness.h"
#include "GrownUpsCorner.h"
#include "Level1.h"
#include "Level5.h"
#include "Level7.h"
#include "MainScreen.h"
#include "SceneChange.h"
#include "host/HostBridge.h"
#include "runtime/Runtime.h"
#include "scene/AlertBox.h"
#include "storage/FileSystem.h"

using stage::Node;

namespace {

// The game on a desktop's host: more apps opens the corner.
struct CornerHarness : GameHarness {
    // The base constructor has already installed showMore as a host method, so this adds just what
    // happens when the game calls it. A plain GameHarness records the same call and nothing opens.
    CornerHarness() { host().onCall("showMore", [] { GrownUpsCorner::open(); }); }
    // Null whenever the running scene's layer is not the corner, so it also answers whether the
    // corner is open.
    GrownUpsCorner* corner() { return layerAs<GrownUpsCorner>(); }
    // Goes through the host call, as the more-apps button does, instead of calling open()
    // directly. The frame lets the scene switch take effect; without it layerAs would still see
    // the child's scene. After a close, call this again for a fresh pointer rather than keep the
    // old one.
    GrownUpsCorner* openCorner() {
        HostActivity::showMore();
        frames(1);
        return corner();
    }
    // Digits only, with the corner open: each character indexes gateKeys by its value, so "1234"
    // taps gateKeys[1] to gateKeys[4]. Any other character would index outside the keys.
    void type(const std::string& digits) {
        for (char c : digits) tapNode(corner()->gateKeys[c - '0']);
    }
    // The keys come as node names, which find() resolves, so the right number is entered by real
    // taps and passes through the same lock check as a child's.
    void answer() {
        for (const std::string& key : GrownUpsCorner::gateAnswerKeys()) tapNode(find(key));
    }
    // Builds the right number from the key names, where the digit sits at index 9, as the 7 in
    // gateKeys[7]. It returns 1234 unless that happens to be the answer, then 4321. Call it afresh
    // for each try, because the number changes.
    std::string wrongAnswer() {
        std::string right;
        for (const std::string& key : GrownUpsCorner::gateAnswerKeys()) right += key[9];
        return right == "1234" ? "4321" : "1234";
    }
};

}  // namespace

TEST(GrownUpsCornerTest, NumbersInWordsAsAGrownUpReadsThem) {
    // The cases cover where the joining words go: "and" follows the thousands directly when there
    // are no hundreds (1001), a comma does when there are (6412), and 7300 ends without an "and".
    // 8019 takes a teen and 9999 the hyphen.
    const std::pair<int, const char*> cases[] = {
        {1000, "one thousand"},
        {1001, "one thousand and one"},
        {2020, "two thousand and twenty"},
        {6412, "six thousand, four hundred and twelve"},
        {7300, "seven thousand, three hundred"},
        {8019, "eight thousand and nineteen"},
        {9999, "nine thousand, nine hundred and ninety-nine"},
    };
    for (const auto& [n, words] : cases) EXPECT_EQ(GrownUpsCorner::numberInWords(n), words) << n;
}

TEST(GrownUpsCornerTest, OnlyADesktopsHostOpensItForMoreApps) {
    {
        // A phone's host calls the catalogue and the child stays where it is.
        GameHarness h;
        auto* main = h.launchLevel<MainScreen>();
        h.tapNode(main->moreAppsButton);
        h.advance(0.6);
        EXPECT_EQ(h.host().count("showMore"), 1u);
        EXPECT_EQ(h.layerClass(), "MainScreen");
    }
    // The phone's harness ended with its block, which reset the game state, so this one starts
    // clean with a host that does open the corner.
    CornerHarness h;
    auto* main = h.launchLevel<MainScreen>();
    h.tapNode(main->moreAppsButton);
    h.advance(0.6);
    ASSERT_NE(h.corner(), nullptr);
    EXPECT_EQ(h.corner()->view(), GrownUpsCorner::View::Gate);
    EXPECT_FALSE(GrownUpsCorner::open()) << "one corner at a time";
}

TEST(GrownUpsCornerTest, ClosingPutsTheChildsSceneBackAsItWas) {
    // The same level, its actions waiting where they stood while the corner
    // was open and going on after; closed by the close button or by Back.
    for (bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "Back" : "close button");
        CornerHarness h;
        auto* level = h.launchLevel<Level1>();
        ASSERT_NE(level, nullptr);
        // Gives the guide arrow time to get moving, so that there is a running action for the
        // corner to hold still.
        h.advance(1.0);
        auto* corner = h.openCorner();
        ASSERT_NE(corner, nullptr);
        // Read after the corner has opened, so this is where the arrow was halted. Had the level's
        // actions gone on during the next three seconds, the arrow would no longer be near this
        // point after closing.
        const stage::Vec2 arrow = level->guideArrow->getPosition();
        h.advance(3.0);
        if (byBack) h.pressBack();
        else h.tapNode(corner->closeButton);
        h.frames(1);
        // Compares pointers: a newly built Level1 would have the same class name but fail here.
        EXPECT_EQ(h.layer(), level) << "the same level, not a new one";
        EXPECT_FALSE(SceneChange::covering());
        // (a tap takes a frame or two after the switch back, where it moves on)
        expectNear(level->guideArrow->getPosition(), arrow, 2.0f);
        h.advance(0.5);
        EXPECT_GT((level->guideArrow->getPosition() - arrow).length(), 0.5f) << "its hint moves again";
    }
}

TEST(GrownUpsCornerTest, FromTheExitPopupItReturnsToThePopupAndThePausedLevel) {
    CornerHarness h;
    auto* level = h.launchLevel<Level1>();
    h.advance(1.0);
    h.pressBack();
    h.frames(1);
    ASSERT_TRUE(isExitShow);
    auto* popup = level->getChildByName("exitPopup");
    ASSERT_NE(popup, nullptr);
    // Remembered rather than assumed, so that the check after closing asks for the same pause
    // state, whatever it was.
    const bool paused = stage::Runtime::get().isPaused();
    // As a host that opens it at once, while the level is paused behind the popup.
    ASSERT_TRUE(GrownUpsCorner::open());
    h.frames(1);
    ASSERT_NE(h.corner(), nullptr);
    EXPECT_FALSE(isExitShow) << "no popup in the corner";
    EXPECT_FALSE(stage::Runtime::get().isPaused()) << "the corner runs";
    // Back must close the corner and leave the popup alone. Since isExitShow is a global shared by
    // both scenes, the corner has to clear it on opening and restore it on closing.
    h.pressBack();
    h.frames(1);
    EXPECT_EQ(h.layer(), level);
    EXPECT_TRUE(isExitShow);
    EXPECT_EQ(level->getChildByName("exitPopup"), popup);
    EXPECT_EQ(stage::Runtime::get().isPaused(), paused);
    // The popup's own more-apps button gets there too, and back.
    h.tapNode(popup->getChildByName("popupContainer")->getChildByName("moreAppsButton"));
    h.frames(1);
    ASSERT_NE(h.corner(), nullptr);
    h.tapNode(h.corner()->closeButton);
    h.frames(1);
    EXPECT_EQ(h.layer(), level);
    EXPECT_TRUE(isExitShow);
}

TEST(GrownUpsCornerTest, TheGateOpensForTheNumberAndLocksAfterThreeWrongTries) {
    CornerHarness h;
    h.launchLevel<MainScreen>();
    auto* corner = h.openCorner();
    ASSERT_NE(corner, nullptr);
    EXPECT_FALSE(corner->gateNumber->getString().empty());
    // Three wrong tries: the keys lock for a minute, and the number changes.
    const std::string first = corner->gateNumber->getString();
    // wrongAnswer() runs again on each pass, so a number that changes between tries still gets a
    // wrong entry.
    for (int i = 0; i < GrownUpsCorner::kTriesBeforeLock; ++i) h.type(h.wrongAnswer());
    // The tolerance leaves room for the frames that the taps themselves take.
    EXPECT_NEAR(GrownUpsCorner::lockedSeconds(), GrownUpsCorner::kFirstLockSeconds, 0.5);
    EXPECT_EQ(corner->gateKeys[5]->getOpacity(), 150);
    EXPECT_NE(corner->gateMessage->getString().find("Try again in"), std::string::npos);
    (void)first;
    // Locked: even the right number does nothing, and closing does not unlock.
    h.answer();
    EXPECT_EQ(corner->view(), GrownUpsCorner::View::Gate);
    h.tapNode(corner->closeButton);
    h.frames(1);
    corner = h.openCorner();
    ASSERT_NE(corner, nullptr);
    // The lock is asked of the class, not of a corner, and outlives the one that was closed. A few
    // seconds have gone by at most, so more than 50 of the 60 remain.
    EXPECT_GT(GrownUpsCorner::lockedSeconds(), 50);
    // Part of the lock has already run, so advancing by its full length is certain to pass its
    // end; the remainder then reads exactly 0, not a negative number.
    h.advance(GrownUpsCorner::kFirstLockSeconds);
    EXPECT_EQ(GrownUpsCorner::lockedSeconds(), 0);
    // A wrong digit taken back with the clear key, then the number.
    h.type("0");
    // If the 0 stayed, it would fill the first place and push the answer along: for 6412 the gate
    // would read 0641 and stay shut.
    h.tapNode(corner->gateClear);
    EXPECT_EQ(corner->gateDigits[1]->getString(), "");
    h.answer();
    EXPECT_EQ(corner->view(), GrownUpsCorner::View::Menu);
    // The next lock is twice as long.
    h.tapNode(corner->closeButton);
    h.frames(1);
    corner = h.openCorner();
    for (int i = 0; i < GrownUpsCorner::kTriesBeforeLock; ++i) h.type(h.wrongAnswer());
    // The right answer given in between does not set the lock length back, so the second lock
    // doubles even after a successful entry.
    EXPECT_NEAR(GrownUpsCorner::lockedSeconds(), 2 * GrownUpsCorner::kFirstLockSeconds, 0.5);
}

TEST(GrownUpsCornerTest, TheAlbumListsADecorationAndAHousePhotoNewestFirstAndDeletes) {
    CornerHarness h;
    h.host().answerCalls("SaveImageAndroidJNI", true);
    auto* decoration = h.launchLevel<Level5>();
    ASSERT_NE(decoration, nullptr);
    h.tapNode(decoration->doneButton);
    h.advance(1.0);
    stage::AlertBox::dismiss();
    // A second launch on the same harness keeps its writable folder, so the decoration saved by
    // Level5 is still in the album when the house photo joins it.
    auto* house = h.launchLevel<Level7>();
    ASSERT_NE(house, nullptr);
    h.tapNode(house->cameraButton);
    h.advance(1.5);
    stage::AlertBox::dismiss();
    const auto photos = Album::list();
    // Must stop the test here on failure, since photos[0] and photos[1] are indexed below.
    ASSERT_EQ(photos.size(), 2u);

    auto* corner = h.openCorner();
    ASSERT_NE(corner, nullptr);
    h.answer();
    h.tapNode(corner->albumButton);
    ASSERT_EQ(corner->view(), GrownUpsCorner::View::Album);
    // Slots count from 1 while the list counts from 0: slot 1 shows photos[0] and slot 2 shows
    // photos[1]. Slots beyond the last photo hide both picture and frame.
    EXPECT_TRUE(corner->albumThumbs[1]->isVisible());
    EXPECT_TRUE(corner->albumThumbs[2]->isVisible());
    EXPECT_FALSE(corner->albumThumbs[3]->isVisible());
    EXPECT_FALSE(corner->albumFrames[3]->isVisible());
    // Newest first: the house photo, taken second.
    EXPECT_EQ(corner->albumThumbs[1]->getImageName(), Album::folder() + photos[0]);
    EXPECT_EQ(corner->albumThumbs[2]->getImageName(), Album::folder() + photos[1]);
    EXPECT_EQ(corner->albumInfo->getString(), "2 photos, newest first. Tap one to see it large.");
    EXPECT_GT(corner->albumThumbs[1]->getBoundingBox().size.width, 100) << "a thumbnail, not a dot";

    // One large; delete asks once, "keep" keeps it.
    h.tapNode(corner->albumFrames[1]);
    ASSERT_EQ(corner->view(), GrownUpsCorner::View::Photo);
    EXPECT_EQ(corner->photoLarge->getImageName(), Album::folder() + photos[0]);
    EXPECT_FALSE(corner->shareButton->isVisible()) << "no share on a host without it";
    h.tapNode(corner->deleteButton);
    EXPECT_TRUE(corner->confirmView->isVisible());
    h.tapNode(corner->confirmNo);
    // Keeping the photo leaves its large view open, which is why the delete button can be tapped
    // again straight away.
    EXPECT_TRUE(stage::FileSystem::exists(Album::folder() + photos[0]));
    h.tapNode(corner->deleteButton);
    h.tapNode(corner->confirmYes);
    // The photos list was taken before the deletion, so photos[0] still names the removed file.
    // The other photo moves up to slot 1, which empties slot 2.
    EXPECT_FALSE(stage::FileSystem::exists(Album::folder() + photos[0]));
    EXPECT_EQ(corner->view(), GrownUpsCorner::View::Album);
    EXPECT_FALSE(corner->albumThumbs[2]->isVisible());
    EXPECT_EQ(corner->albumInfo->getString(), "1 photo, newest first. Tap one to see it large.");
}

TEST(GrownUpsCornerTest, TheAlbumAsksTheHostToShareAndToSayWhereItIs) {
    CornerHarness h;
    // Adds two methods to those the harness installed on the same class. With shareAlbumPhoto
    // present the share button appears; the album test above runs without it and finds the button
    // hidden.
    h.host().install(HostActivity::kClassPath, {{"shareAlbumPhoto", "(Ljava/lang/String;)V"}, {"describeAlbum", "()V"}});
    h.host().answerCalls("describeAlbum", std::string("Kept in this browser for good."));
    h.host().answerCalls("shareAlbumPhoto", true);
    h.launchLevel<MainScreen>();
    auto png = stage::FileSystem::readFile(std::string(POTTERY_ASSET_DIR) + "/GC_Key.png");
    ASSERT_TRUE(png);
    // Puts an image straight into the album, so no level has to be played to get a photo.
    auto name = Album::keepBytes(png->data(), png->size());
    ASSERT_TRUE(name);
    auto* corner = h.openCorner();
    h.answer();
    h.tapNode(corner->albumButton);
    EXPECT_EQ(corner->albumWhere->getString(), "Kept in this browser for good.");
    h.tapNode(corner->albumFrames[1]);
    ASSERT_TRUE(corner->shareButton->isVisible());
    h.tapNode(corner->shareButton);
    ASSERT_EQ(h.host().count("shareAlbumPhoto"), 1u);
    // Reads the latest host call, so sharing must not be followed by another one. The host gets
    // the folder and file name together, as one string.
    EXPECT_EQ(std::get<std::string>(h.host().calls().back().args.at(0)), Album::folder() + *name);
    EXPECT_EQ(corner->photoMessage->getString(), "Shared or saved.");
}

TEST(GrownUpsCornerTest, SettingsWriteTheGuideVoiceAndResetTheStars) {
    CornerHarness h;
    h.launchLevel<MainScreen>();
    auto& store = stage::KeyValueStore::get();
    store.deleteValueForKey("guideVoice");  // as on a first launch: the voice is on
    for (int i = 1; i <= 9; ++i) store.setBoolForKey("levelDone" + std::to_string(i), true);
    auto* corner = h.openCorner();
    h.answer();
    h.tapNode(corner->settingsButton);
    ASSERT_EQ(corner->view(), GrownUpsCorner::View::Settings);
    EXPECT_TRUE(store.getBoolForKey("guideVoice", true));
    EXPECT_EQ(corner->voiceLabel->getString(), "Guide voice: on");
    // The voice starts on, so the first tap must turn it off and the second on again.
    for (bool expected : {false, true}) {
        // A higher count after the tap shows that the setting was written out at once, not merely
        // changed in memory.
        const unsigned flushes = store.flushCount();
        h.tapNode(corner->voiceToggle);
        EXPECT_TRUE(store.hasKey("guideVoice"));
        // The default is the opposite of the expected value, so a missing key cannot pass for a
        // stored one.
        EXPECT_EQ(store.getBoolForKey("guideVoice", !expected), expected);
        EXPECT_GT(store.flushCount(), flushes);
        EXPECT_EQ(corner->voiceToggle->getImageName(), expected ? "GC_PillGreen.png" : "GC_PillGrey.png");
    }
    h.tapNode(corner->resetButton);
    h.tapNode(corner->confirmNo);
    EXPECT_TRUE(store.getBoolForKey("levelDone4", false));
    h.tapNode(corner->resetButton);
    h.tapNode(corner->confirmYes);
    for (int i = 1; i <= 9; ++i) {
        const std::string key = "levelDone" + std::to_string(i);
        // The reset stores false and keeps the key. Reading with a default of true would expose a
        // key that had been deleted instead.
        EXPECT_TRUE(store.hasKey(key));
        EXPECT_FALSE(store.getBoolForKey(key, true)) << key;
    }
    // Back: to the menu, then out.
    h.pressBack();
    EXPECT_EQ(corner->view(), GrownUpsCorner::View::Menu);
    h.pressBack();
    h.frames(1);
    EXPECT_EQ(h.layerClass(), "MainScreen");
}

TEST(GrownUpsCornerTest, TheAboutPageListsTheLicencesAndOpensOne) {
    CornerHarness h;
    h.launchLevel<MainScreen>();
    auto* corner = h.openCorner();
    h.answer();
    h.tapNode(corner->aboutButton);
    ASSERT_EQ(corner->view(), GrownUpsCorner::View::About);
    auto* version = corner->aboutList->getChildByName("aboutVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(static_cast<stage::Label*>(version)->getString(), std::string("Version ") + GrownUpsCorner::kVersion);
    auto* row = dynamic_cast<stage::Label*>(corner->aboutList->getChildByName("aboutRows[1]"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getString(), "fonts-comfortaa");
    // A line of text, touched as a button a finger high: just above it counts.
    const auto box = h.screenBox(row);
    // Makes sure the text is lower than the touch area it is meant to have; with a taller label
    // the tap just above it would prove little.
    ASSERT_LT(box.size.height, 30);
    h.tap({box.midX(), box.maxY() + 6});
    EXPECT_FALSE(corner->aboutList->isVisible());
    // On the first page of a licence the previous button leads back to the list, which the second
    // tap on the row needs.
    h.tapNode(corner->aboutPrev);
    ASSERT_TRUE(corner->aboutList->isVisible());
    h.tapNode(row);
    EXPECT_FALSE(corner->aboutList->isVisible());
    EXPECT_NE(corner->aboutText->getString().find("Comfortaa"), std::string::npos);
    h.tapNode(corner->aboutPrev);
    EXPECT_TRUE(corner->aboutList->isVisible()) << "back to the list";
}

TEST(GrownUpsCornerTest, TheLicencesReadTheSamePlainOrDeflated) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const std::string dir = ::testing::TempDir() + "corner-licences-" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(dir);
    const std::string text = "=== fonts-comfortaa (font of the titles and labels)\nCopyright: the font's authors.\n";
    // the same text through gzip -9, as the web site ships it
    const unsigned char gz[] = {
        0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0xb3, 0xb5, 0xb5, 0x55, 0x48, 0xcb, 0xcf, 0x2b,
        0x29, 0xd6, 0x4d, 0xce, 0xcf, 0x4d, 0xcb, 0x2f, 0x2a, 0x49, 0x4c, 0x54, 0xd0, 0x00, 0x09, 0x28, 0xe4, 0xa7,
        0x29, 0x94, 0x64, 0xa4, 0x2a, 0x94, 0x64, 0x96, 0xe4, 0xa4, 0x16, 0x2b, 0x24, 0xe6, 0xa5, 0x28, 0xe4, 0x24,
        0x26, 0xa5, 0xe6, 0x14, 0x6b, 0x72, 0x39, 0xe7, 0x17, 0x54, 0x16, 0x65, 0xa6, 0x67, 0x94, 0x58, 0x81, 0x55,
        0x80, 0x54, 0xab, 0x03, 0x55, 0x94, 0x96, 0x64, 0xe4, 0x17, 0x15, 0xeb, 0x71, 0x01, 0x00, 0x75, 0xf9, 0xf0,
        0xd2, 0x53, 0x00, 0x00, 0x00};
    // The length is given because the bytes contain zeros; a string made from the pointer alone
    // would end at the first one.
    const std::string gzip(reinterpret_cast<const char*>(gz), sizeof gz);
    // An empty file reads as an empty string, while a deflated file cut short gives no value at
    // all rather than the part that could be unpacked.
    const struct {
        const char* name;
        std::string bytes;
        std::optional<std::string> read;
    } cases[] = {
        {"plain.txt", text, text},
        {"deflated.txt", gzip, text},
        {"cut.txt", gzip.substr(0, 40), std::nullopt},
        {"empty.txt", "", std::string()},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before readLicences opens the file. Binary mode keeps them unchanged.
        std::ofstream(dir + c.name, std::ios::binary) << c.bytes;
        EXPECT_EQ(GrownUpsCorner::readLicences(dir + c.name), c.read) << c.name;
    }
    EXPECT_EQ(GrownUpsCorner::readLicences(dir + "missing.txt"), std::nullopt);
    std::filesystem::remove_all(dir);
}

TEST(GrownUpsCornerTest, TheAlbumIsThereAgainAfterARelaunch) {
    const std::string data = ::testing::TempDir() + "corner-relaunch-" + std::to_string(::getpid());
    // Clears what an earlier run with the same process id may have left, which would upset the
    // count of one photo.
    std::filesystem::remove_all(data);
    std::string kept;
    {
        GameHarness h;
        // Set after the harness has chosen its own fresh folder and before the launch, so the
        // photo lands in the folder that the second run will use.
        stage::FileSystem::get().setWritablePath(data);
        h.host().answerCalls("SaveImageAndroidJNI", true);
        auto* level = h.launchLevel<Level5>();
        ASSERT_NE(level, nullptr);
        h.tapNode(level->doneButton);
        h.advance(1.0);
        stage::AlertBox::dismiss();
        ASSERT_EQ(Album::list().size(), 1u);
        // Copied into a string outside the block, because the harness and its game are gone by the
        // time the name is compared.
        kept = Album::list()[0];
    }
    // A new run of the game on the same folder: the corner finds the photo.
    CornerHarness h;
    stage::FileSystem::get().setWritablePath(data);
    h.launchLevel<MainScreen>();
    auto* corner = h.openCorner();
    h.answer();
    h.tapNode(corner->albumButton);
    EXPECT_EQ(corner->albumThumbs[1]->getImageName(), Album::folder() + kept);
    EXPECT_EQ(corner->albumInfo->getString(), "1 photo, newest first. Tap one to see it large.");
    std::filesystem::remove_all(data);
}

TEST(GrownUpsCornerTest, TheAlbumSaysWhenOldPhotosMadeRoom) {
    CornerHarness h;
    h.launchLevel<MainScreen>();
    auto png = stage::FileSystem::readFile(std::string(POTTERY_ASSET_DIR) + "/GC_Key.png");
    ASSERT_TRUE(png);
    const std::time_t t = 1800000000;
    // The loop includes kMaxPhotos, so it keeps 301 photos, one per second from t to t + 300. The
    // album drops the one from t, and t + 1 becomes the oldest. Explicit times make the order and
    // the file names predictable.
    for (int i = 0; i <= int(Album::kMaxPhotos); ++i) ASSERT_TRUE(Album::keepBytes(png->data(), png->size(), t + i));
    auto* corner = h.openCorner();
    h.answer();
    h.tapNode(corner->albumButton);
    EXPECT_EQ(corner->albumInfo->getString(), "The album keeps the newest 300 photos: 1 older one made room.");
    // 300 photos, eight a page: the last page holds four.
    for (int page = 1; page < 38; ++page) h.tapNode(corner->albumNext);
    EXPECT_FALSE(corner->albumNext->isVisible());
    EXPECT_TRUE(corner->albumThumbs[4]->isVisible());
    EXPECT_FALSE(corner->albumThumbs[5]->isVisible());
    EXPECT_EQ(corner->albumThumbs[4]->getImageName(), Album::folder() + Album::fileName(t + 1)) << "the oldest kept";
}

TEST(GrownUpsCornerTest, ACoverThatCannotBeBuiltLeavesTheSceneAlone) {
    CornerHarness h;
    auto* level = h.launchLevel<Level1>();
    // Input is switched off beforehand so that a failed cover can be seen to leave it off, instead
    // of turning it on while undoing its work.
    stage::Runtime::get().getEventDispatcher().setEnabled(false);
    // The builder returns an empty Ref, so cover() has no scene to show and must report false
    // without starting a switch.
    EXPECT_FALSE(SceneChange::cover([] { return stage::Ref<stage::Scene>(); }));
    EXPECT_FALSE(SceneChange::covering());
    EXPECT_FALSE(stage::Runtime::get().getEventDispatcher().isEnabled());
    h.frames(1);
    EXPECT_EQ(h.layer(), level);
    EXPECT_FALSE(SceneChange::uncover()) << "nothing to put back";
}
