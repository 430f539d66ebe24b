// The grown-ups' corner: behind a gate a young child does not pass, the
// child's album of photos, a few settings and the about page.
//
// Hosts without an app catalogue (the desktop, the browser) open it for the
// more-apps buttons; it is laid over the running scene (SceneChange::cover),
// and its close button or Back on its first page puts the child's scene back
// as it was.
//
// The gate asks for a number written in words ("six thousand, four hundred
// and twelve") to be typed on a keypad: a reader of ten does that at once; a
// child who taps around hits the right four digits one time in ten thousand,
// and after three wrong tries the keys lock for a minute (then two, four,
// up to ten), for as long as the game runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "scene/Label.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

class GrownUpsCorner : public stage::Layer {
public:
    static stage::Ref<stage::Scene> createScene();
    // Lays the corner over the running scene; false when it cannot (already open).
    static bool open();
    // The key names that type the gate's answer, in order (scripts and tests).
    static std::vector<std::string> gateAnswerKeys();

    bool init() override;
    const char* className() const override { return "GrownUpsCorner"; }

    static constexpr const char* kVersion = "1.0.0";
    static constexpr const char* kLicencesFile = "licences.txt";
    // The licences' text at `path`, inflated when the file is gzip (the web
    // site ships it so); nullopt when missing or spoilt.
    static std::optional<std::string> readLicences(const std::string& path);
    static constexpr const char* kGuideVoiceKey = "guideVoice";
    static constexpr int kLevels = 9;
    static constexpr int kTriesBeforeLock = 3;
    static constexpr double kFirstLockSeconds = 60, kLongestLockSeconds = 600;
    static constexpr int kThumbsPerPage = 8;
    static constexpr size_t kAboutRows = 16;

    // "six thousand, four hundred and twelve" (1000 to 9999).
    static std::string numberInWords(int n);
    // Seconds the gate stays locked from now (0: open to tries).
    static double lockedSeconds();
    // Forgets tries and lock (a new run of the app; tests).
    static void resetGate();
    // Four-digit tries at the gate in this process, right or wrong (the monkey tells).
    static unsigned gateTries();

    enum class View { Gate, Menu, Album, Photo, Settings, About };
    View view() const { return view_; }

    // Nodes by their names: gateView, gateNumber, gateDigits[1..4],
    // gateKeys[0..9], gateClear, gateMessage, closeButton, backButton,
    // menuView, albumButton, settingsButton, aboutButton, albumView,
    // albumThumbs[1..8], albumPrev, albumNext, albumInfo, albumWhere,
    // photoView, photoLarge, deleteButton, shareButton, photoMessage,
    // confirmView, confirmText, confirmYes, confirmNo, settingsView,
    // voiceToggle, resetButton, settingsMessage, aboutView, aboutText,
    // aboutList, aboutRows[1..], aboutPage, aboutPrev, aboutNext.
    stage::Sprite* closeButton = nullptr;
    stage::Sprite* backButton = nullptr;
    stage::Node* gateView = nullptr;
    stage::Label* gateNumber = nullptr;
    stage::Label* gateDigits[5] = {};  // 1 to 4
    stage::Sprite* gateKeys[10] = {};  // by digit
    stage::Sprite* gateClear = nullptr;
    stage::Label* gateMessage = nullptr;
    stage::Node* menuView = nullptr;
    stage::Sprite* albumButton = nullptr;
    stage::Sprite* settingsButton = nullptr;
    stage::Sprite* aboutButton = nullptr;
    stage::Node* albumView = nullptr;
    stage::Sprite* albumFrames[kThumbsPerPage + 1] = {};  // 1 to 8
    stage::Sprite* albumThumbs[kThumbsPerPage + 1] = {};  // 1 to 8
    stage::Sprite* albumPrev = nullptr;
    stage::Sprite* albumNext = nullptr;
    stage::Label* albumInfo = nullptr;
    stage::Label* albumWhere = nullptr;
    stage::Node* photoView = nullptr;
    stage::Sprite* photoLarge = nullptr;
    stage::Sprite* deleteButton = nullptr;
    stage::Sprite* shareButton = nullptr;
    stage::Label* photoMessage = nullptr;
    stage::Node* confirmView = nullptr;
    stage::Label* confirmText = nullptr;
    stage::Sprite* confirmYes = nullptr;
    stage::Sprite* confirmNo = nullptr;
    stage::Node* settingsView = nullptr;
    stage::Sprite* voiceToggle = nullptr;
    stage::Label* voiceLabel = nullptr;
    stage::Sprite* resetButton = nullptr;
    stage::Label* settingsMessage = nullptr;
    stage::Node* aboutView = nullptr;
    stage::Node* aboutList = nullptr;
    stage::Label* aboutText = nullptr;
    stage::Label* aboutPage = nullptr;
    stage::Sprite* aboutPrev = nullptr;
    stage::Sprite* aboutNext = nullptr;

private:
    void buildGate();
    void buildMenu();
    void buildAlbum();
    void buildPhoto();
    void buildSettings();
    void buildAbout();
    void show(View v);
    void onTouch(stage::Touch* t);
    void onBack();
    void close();

    void newGateNumber();
    void typeDigit(int d);
    void showGateState();
    void showAlbumPage();
    void openPhoto(size_t index);
    void askConfirm(const std::string& question, const std::string& yes, bool deleting);
    void showVoice();
    void showAboutPage();
    void albumWhereText();

    View view_ = View::Gate;
    int gateAnswer_ = 0;
    std::string typed_;
    std::vector<std::string> photos_;
    size_t albumPage_ = 0;
    size_t photoIndex_ = 0;
    bool confirmDeletes_ = false;
    std::vector<std::string> aboutPages_;
    size_t aboutIndex_ = 0;
    std::vector<std::pair<stage::Label*, size_t>> aboutRows_;  // a package's row, its first page
};
