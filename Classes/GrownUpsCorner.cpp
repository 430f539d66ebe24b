/*
 * Shows an area for adults behind a gate that asks for a number written in words to be typed as
 * digits. init() builds all the views once; show() then makes one of them visible and refreshes
 * its contents, and view_ tells onTouch() and onBack() how to act. The confirm question lies over
 * the views and takes every touch while it is open. The gate's tries and lock are kept outside the
 * object, so they outlast it, while photos and settings are read afresh from the folder and the
 * store. The corner is opened as a cover through SceneChange and closed by uncovering.
 */
#include "GrownUpsCorner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "layout/Place.h"
#include "Album.h"
#include "GameApplication.h"
#include "GuideVoice.h"
#include "HostActivity.h"
#include "SceneChange.h"
#include "SceneKit.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "core/Random.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "storage/FileSystem.h"
#include "storage/KeyValueStore.h"

using namespace stage;
using scenekit::addSprite;
using scenekit::indexedName;

namespace {

constexpr const char* kFont = "TT0144M_.TTF";
constexpr Color4B kInk{90, 58, 34, 255};     // the warm outline brown
constexpr Color4B kSoftInk{139, 90, 43, 255};
constexpr Color4B kWarn{200, 70, 50, 255};
// Besides the look, any opacity below 255 makes hit() refuse the node, so dimming a key also
// switches it off.
constexpr uint8_t kDimmed = 150;

// The gate's tries and lock live as long as the game runs, so that closing
// and opening the corner again does not skip a lock.
struct GateState {
    int wrong = 0;       // wrong tries since the last lock
    int locks = 0;       // locks so far
    double lockedUntil = 0;  // game time
};
GateState& gate() {
    static GateState g;
    return g;
}
// The current answer, for gateAnswerKeys().
int currentAnswer = 0;
// Counts complete four-digit tries for gateTries(); resetGate() leaves it as it is.
unsigned triesInProcess = 0;

double now() { return Runtime::get().getTotalTime(); }

Label* addLabel(Node* parent, const std::string& text, float size, Vec2 pos, const std::string& name,
                Color4B colour = kInk) {
    Ref<Label> l = Label::createWithTTF(text, kFont, size);
    l->setName(name);
    l->setAlignment(TextHAlign::Center, TextVAlign::Center);
    l->setTextColor(colour);
    l->setPosition(pos);
    parent->addChild(l.get(), 5);
    return l.get();
}

Node* addView(Node* parent, const std::string& name) {
    Ref<Node> v = Node::create();
    v->setName(name);
    parent->addChild(v.get(), 1);
    return v.get();
}

// Touchable: on screen (itself and every parent visible) and fully opaque.
bool hit(const Node* n, const Touch* t) {
    if (!n) return false;
    for (const Node* p = n; p; p = p->getParent())
        if (!p->isVisible()) return false;
    // This is how the dimmed keys of a locked gate stop answering.
    if (n->getOpacity() != 255) return false;
    const Node* parent = n->getParent();
    // The bounding box is in the parent's coordinates, so the touch is converted to those and not
    // to the node's own.
    const Vec2 q = parent ? parent->convertTouchToNodeSpace(t) : t->getLocation();
    return n->getBoundingBox().containsPoint(q);
}

// A line of text as a button: its box grown to a finger's height.
bool hitRow(const Node* n, const Touch* t) {
    if (!n) return false;
    for (const Node* p = n; p; p = p->getParent())
        if (!p->isVisible()) return false;
    Rect box = n->getBoundingBox();
    // A row 24 high grows by 10 below and 10 above, to 44. A box that is already taller grows by
    // 0.
    const float grow = std::max(0.0f, (44.0f - box.size.height) / 2);
    box.origin.y -= grow;
    box.size.height += 2 * grow;
    const Vec2 q = n->getParent() ? n->getParent()->convertTouchToNodeSpace(t) : t->getLocation();
    return box.containsPoint(q);
}

// A button: its image with a centred word on it.
Sprite* addButton(Node* parent, const std::string& image, const std::string& name, Vec2 pos,
                  const std::string& word = "", float size = 34) {
    Sprite* b = addSprite(parent, image, name, pos, 3);
    if (!word.empty()) {
        Ref<Label> l = Label::createWithTTF(word, kFont, size);
        // askConfirm() finds the word of the confirm button by this name, so the ".label" ending
        // has to stay the same in both.
        l->setName(name + ".label");
        l->setAlignment(TextHAlign::Center, TextVAlign::Center);
        l->setTextColor({255, 255, 255, 255});
        const Size s = b->getContentSize();
        l->setPosition(s.width / 2, s.height / 2 + 2);
        b->addChild(l.get(), 1);
    }
    return b;
}

const char* kOnes[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                       "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
                       "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit. The first two are blank because belowHundred() takes numbers under 20
// from kOnes.
const char* kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// Takes 0 to 99: 72 gives "seventy-two", 70 just "seventy" and 12 "twelve".
std::string belowHundred(int n) {
    if (n < 20) return kOnes[n];
    std::string s = kTens[n / 10];
    if (n % 10) s += std::string("-") + kOnes[n % 10];
    return s;
}

// The licences file split into pages of at most `lines` lines, each package
// starting a page of its own (page 0 is left for the list of packages).
struct Licences {
    std::vector<std::string> pages{std::string()};
    std::vector<std::pair<std::string, size_t>> packages;  // heading, first page
};
// Gathers lines in `current` and cuts them into pages whenever a heading or the end of the text is
// reached. Lines that start with "=== " are the headings. An empty text gives the blank page 0 and
// no packages.
Licences licencePages(const std::string& text, size_t lines, size_t width) {
    Licences out;
    std::vector<std::string> current;
    auto flush = [&] {
        // 45 lines at 20 to a page make pages of 20, 20 and 5. With nothing gathered no page is
        // added, so a heading on the first line leaves no blank page before it.
        for (size_t i = 0; i < current.size(); i += lines) {
            std::string page;
            for (size_t j = i; j < std::min(current.size(), i + lines); ++j) page += current[j] + "\n";
            out.pages.push_back(page);
        }
        current.clear();
    };
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("=== ", 0) == 0) {
            // The previous package has to be written out first: only then is out.pages.size() the
            // index of the page this heading will open. A heading on the first line gets page 1.
            flush();
            out.packages.emplace_back(line.substr(4), out.pages.size());
            current.push_back(line.substr(4));
            current.push_back("");
            continue;
        }
        // Long lines wrap at spaces, so the page stays inside the board.
        while (line.size() > width) {
            // Looks for the last space at or before index `width`, so a piece may fill the full
            // width. Without a space, or with one only at the very start, the line is cut hard at
            // `width`; a cut of 0 could leave the line as long as before.
            size_t cut = line.rfind(' ', width);
            if (cut == std::string::npos || cut == 0) cut = width;
            current.push_back(line.substr(0, cut));
            // The space at the cut is dropped. With one at index 80, the first 80 characters stay
            // and the rest starts at 81.
            line = line.substr(cut + (line[cut] == ' ' ? 1 : 0));
        }
        current.push_back(line);
    }
    // No heading follows the last package, so its lines are still waiting here.
    flush();
    return out;
}

// An album photo, `shrink` times smaller on each side (a box filter over
// the premultiplied pixels), named by its path; kept out of the texture
// cache, so that it goes with its sprite. Null when it cannot be read.
Ref<Texture> photoTexture(const std::string& path, int shrink) {
    // The same size limit as Album::keep() has, so a photo that was copied in is not refused here
    // for its size.
    auto file = FileSystem::readRegularFile(path, 64u << 20);
    if (file.status != FileSystem::ReadStatus::Ok) return nullptr;
    auto image = decodePng(file.bytes.data(), file.bytes.size());
    // A side shorter than `shrink` would come out as 0 pixels.
    if (!image || image->width < shrink || image->height < shrink) return nullptr;
    if (shrink > 1) {
        Image small;
        // Whole blocks only: a width of 1023 shrunk by 4 gives 255, and the last 3 columns are
        // left out.
        small.width = image->width / shrink;
        small.height = image->height / shrink;
        small.premultiplied = image->premultiplied;
        small.rgba.resize(size_t(small.width) * size_t(small.height) * 4);
        const unsigned n = unsigned(shrink * shrink);
        for (int y = 0; y < small.height; ++y)
            for (int x = 0; x < small.width; ++x)
                for (int c = 0; c < 4; ++c) {
                    unsigned sum = 0;
                    for (int dy = 0; dy < shrink; ++dy)
                        for (int dx = 0; dx < shrink; ++dx)
                            sum += image->rgba[(size_t(y * shrink + dy) * size_t(image->width) + size_t(x * shrink + dx)) * 4 + size_t(c)];
                    // Adding half of n rounds to the nearest value: a sum of 40 over 16 pixels is
                    // 2.5 and becomes 3, where plain division would give 2.
                    small.rgba[(size_t(y) * size_t(small.width) + size_t(x)) * 4 + size_t(c)] = uint8_t((sum + n / 2) / n);
                }
        image = std::move(small);
    }
    return Texture::fromImage(std::move(*image), path);
}

// "YYYYMMDD-HHMMSS..." as "2 January 2027, 16:14".
std::string takenAt(const std::string& name) {
    static const char* months[] = {"January", "February", "March", "April", "May", "June", "July",
                                   "August", "September", "October", "November", "December"};
    if (name.size() < 15) return name;
    const int month = std::atoi(name.substr(4, 2).c_str());
    // keyOf() in the album checks for digits only, so a file named with month 00 or 13 can get
    // here; it must not index the table.
    if (month < 1 || month > 12) return name;
    // The day goes through a number to lose its leading zero, "02" to "2"; hours and minutes keep
    // theirs.
    return std::to_string(std::atoi(name.substr(6, 2).c_str())) + " " + months[month - 1] + " " + name.substr(0, 4) +
           ", " + name.substr(9, 2) + ":" + name.substr(11, 2);
}

}  // namespace

Ref<Scene> GrownUpsCorner::createScene() { return scenekit::wrapInScene<GrownUpsCorner>(); }

bool GrownUpsCorner::open() {
    return SceneChange::cover([] { return createScene(); });
}

std::vector<std::string> GrownUpsCorner::gateAnswerKeys() {
    std::vector<std::string> keys;
    // 0 means that no number is set: none was drawn yet, or resetGate() cleared it.
    if (!currentAnswer) return keys;
    const std::string digits = std::to_string(currentAnswer);
    // One name per digit in typing order, repeats included: 4072 gives the keys 4, 0, 7 and 2.
    for (char c : digits) keys.push_back(indexedName("gateKeys", c - '0'));
    return keys;
}

std::string GrownUpsCorner::numberInWords(int n) {
    // Keeps the thousands digit between 1 and 9, so it can index kOnes.
    n = std::clamp(n, 1000, 9999);
    std::string s = std::string(kOnes[n / 1000]) + " thousand";
    const int hundreds = (n / 100) % 10, rest = n % 100;
    if (hundreds) s += std::string(", ") + kOnes[hundreds] + " hundred";
    // 4372 reads "four thousand, three hundred and seventy-two", 4072 "four thousand and
    // seventy-two", and 4000 just "four thousand".
    if (rest) s += " and " + belowHundred(rest);
    return s;
}

// Once the lock has run out the difference is negative; callers get 0 and need no separate test.
double GrownUpsCorner::lockedSeconds() { return std::max(0.0, gate().lockedUntil - now()); }

unsigned GrownUpsCorner::gateTries() { return triesInProcess; }

void GrownUpsCorner::resetGate() {
    gate() = GateState{};
    currentAnswer = 0;
}

bool GrownUpsCorner::init() {
    if (!Layer::init()) return false;
    setName("GrownUpsCorner");
    addSprite(this, "GC_Background.png", "cornerBackground", layout::vec(layout::kCentre));
    addSprite(this, "GC_Board.png", "cornerBoard", {512, 372});
    closeButton = addButton(this, "GC_Close.png", "closeButton", {952, 694});
    // Above the views, which addView() puts at 1, and below the confirm question at 30.
    closeButton->setLocalZOrder(20);
    backButton = addButton(this, "GC_Back.png", "backButton", {72, 694});
    backButton->setLocalZOrder(20);

    buildGate();
    buildMenu();
    buildAlbum();
    buildPhoto();
    buildSettings();
    buildAbout();
    // Must follow all the build methods, since show() sets the visibility of every view and of the
    // confirm question.
    show(View::Gate);

    scenekit::listenToFirstTouch(this, [this](Touch* t) { onTouch(t); });
    scenekit::listenToKeys(this, [this](KeyCode k) {
        if (k == KeyCode::Back) onBack();
    });
    // The lock's countdown.
    schedule([this](float) { if (view_ == View::Gate) showGateState(); }, "gateClock", 0.5f);

    // A single squeeze, without the repeated check that StartBannerSqueeze() adds.
    GameApplication::GetBannerHeight(this);
    Runtime::get().getEventDispatcher().setEnabled(true);
    return true;
}

// --- the gate -------------------------------------------------------------------------

void GrownUpsCorner::buildGate() {
    gateView = addView(this, "gateView");
    addSprite(gateView, "GC_TitleGate.png", "gateTitle", {512, 668}, 4);
    addLabel(gateView, "Type this number with the keys:", 30, {512, 576}, "gateQuestion", kSoftInk);
    gateNumber = addLabel(gateView, "", 34, {512, 522}, "gateNumber");
    for (int i = 1; i <= 4; ++i) {
        // Centres the four boxes on 512: x is 356, 460, 564 and 668.
        const Vec2 p{512 + (i - 2.5f) * 104, 440};
        addSprite(gateView, "GC_DigitBox.png", indexedName("gateBoxes", i), p, 2);
        gateDigits[i] = addLabel(gateView, "", 50, p, indexedName("gateDigits", i));
    }
    // 1 to 5 above, 6 to 9 and 0 below, as on a phone's keypad turned sideways.
    for (int d = 0; d <= 9; ++d) {
        // The place on the keypad, counted from 0: digit 1 takes slot 0, digit 6 slot 5 (the first
        // of the lower row) and digit 0 slot 9.
        const int slot = d == 0 ? 9 : d - 1;
        const Vec2 p{292 + float(slot % 5) * 110, slot < 5 ? 320.0f : 208.0f};
        gateKeys[d] = addButton(gateView, "GC_Key.png", indexedName("gateKeys", d), p, std::to_string(d), 46);
    }
    gateClear = addButton(gateView, "GC_KeyClear.png", "gateClear", {852, 264});
    gateMessage = addLabel(gateView, "", 28, {512, 132}, "gateMessage", kWarn);
    // Comes last, because it writes to the number, the boxes, the keys and the message made above.
    newGateNumber();
}

void GrownUpsCorner::newGateNumber() {
    // Starting at 1000 leaves no leading zero, so the answer has as many digits as there are
    // boxes.
    gateAnswer_ = randomInt(1000, 9999);
    currentAnswer = gateAnswer_;
    typed_.clear();
    gateNumber->setString(numberInWords(gateAnswer_));
    showGateState();
}

// Redraws the digits, keys and message from the gate's state. The clock in init() calls it every
// half second, so the countdown moves and the keys light up again without a touch.
void GrownUpsCorner::showGateState() {
    const double locked = lockedSeconds();
    for (int i = 1; i <= 4; ++i) gateDigits[i]->setString(i <= int(typed_.size()) ? typed_.substr(i - 1, 1) : "");
    const uint8_t keys = locked > 0 ? kDimmed : 255;
    for (Sprite* k : gateKeys) k->setOpacity(keys);
    gateClear->setOpacity(keys);
    if (locked > 0) {
        // Rounded up, so the last fraction of a second reads "1 s" and not "0 s".
        gateMessage->setString("Too many wrong tries. Try again in " + std::to_string(int(std::ceil(locked))) + " s.");
    } else if (gate().wrong > 0) {
        gateMessage->setString("Not quite: check the number and try again.");
    } else {
        gateMessage->setString("");
    }
}

void GrownUpsCorner::typeDigit(int d) {
    // Tests the lock itself rather than relying on the dimmed keys, whose look is refreshed just
    // twice a second.
    if (lockedSeconds() > 0 || typed_.size() >= 4) return;
    typed_ += char('0' + d);
    if (typed_.size() < 4) {
        showGateState();
        return;
    }
    // Reached with the fourth digit only, so a half-typed number costs no try.
    ++triesInProcess;
    if (std::stoi(typed_) == gateAnswer_) {
        // The number of locks is kept, so a right answer does not make the next lock short again.
        gate().wrong = 0;
        typed_.clear();
        Audio::playEffect("blub.mp3");
        show(View::Menu);
        return;
    }
    // After a plain wrong try the boxes empty but the number asked for stays the same.
    typed_.clear();
    if (++gate().wrong >= kTriesBeforeLock) {
        gate().wrong = 0;
        // Each lock lasts twice as long as the one before: the first length times 1, 2, 4 and so
        // on, up to the longest allowed.
        const double seconds = std::min(kLongestLockSeconds, kFirstLockSeconds * std::pow(2.0, gate().locks));
        ++gate().locks;
        // Set before newGateNumber(), whose redraw then shows the keys dimmed and the waiting
        // time.
        gate().lockedUntil = now() + seconds;
        // A new number after a lock: nothing learnt from the tries carries over.
        newGateNumber();
        gate().wrong = 0;
    }
    showGateState();
}

// --- the menu -------------------------------------------------------------------------

void GrownUpsCorner::buildMenu() {
    menuView = addView(this, "menuView");
    addSprite(menuView, "GC_TitleMenu.png", "menuTitle", {512, 668}, 4);
    albumButton = addButton(menuView, "GC_TileAlbum.png", "albumButton", {242, 392});
    settingsButton = addButton(menuView, "GC_TileSettings.png", "settingsButton", {512, 392});
    aboutButton = addButton(menuView, "GC_TileAbout.png", "aboutButton", {782, 392});
    addLabel(menuView, "The photos your child took, a few settings, and the licences.", 26, {512, 150},
             "menuHint", kSoftInk);
}

// --- the album ------------------------------------------------------------------------

void GrownUpsCorner::buildAlbum() {
    albumView = addView(this, "albumView");
    addSprite(albumView, "GC_TitleAlbum.png", "albumTitle", {512, 668}, 4);
    for (int i = 1; i <= kThumbsPerPage; ++i) {
        // Four to a row: i = 6 gives column 1 of row 1, at (402, 290).
        const int c = (i - 1) % 4, r = (i - 1) / 4;
        const Vec2 p{182 + float(c) * 220, r == 0 ? 478.0f : 290.0f};
        albumFrames[i] = addSprite(albumView, "GC_Frame.png", indexedName("albumFrames", i), p, 2);
        Ref<Sprite> thumb = Sprite::create();
        thumb->setName(indexedName("albumThumbs", i));
        thumb->setPosition(p);
        albumView->addChild(thumb.get(), 3);
        albumThumbs[i] = thumb.get();
    }
    albumPrev = addButton(albumView, "GC_Prev.png", "albumPrev", {58, 384});
    albumNext = addButton(albumView, "GC_Next.png", "albumNext", {966, 384});
    albumInfo = addLabel(albumView, "", 28, {512, 160}, "albumInfo");
    albumWhere = addLabel(albumView, "", 22, {512, 112}, "albumWhere", kSoftInk);
}

void GrownUpsCorner::albumWhereText() {
    // Cleared first, so that an old text does not stand there while the host's answer is awaited.
    albumWhere->setString("");
    // Where the desktop copies each photo, or how much the browser keeps.
    Ref<Label> keep = albumWhere;
    // The callback holds a counted reference to the label and not `this`, so an answer that comes
    // after the corner has closed still finds a live label.
    HostActivity::describeAlbum([keep](const std::string& text) {
        // A long folder keeps its end, where its name is.
        constexpr size_t kFits = 76;
        if (text.size() <= kFits) {
            keep->setString(text);
            return;
        }
        // Keeps the last 73 bytes, which with the three dots makes 76. The loop after it skips
        // UTF-8 continuation bytes (binary 10xxxxxx), so the text does not start in the middle of
        // a character.
        size_t from = text.size() - (kFits - 3);
        while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
        keep->setString("..." + text.substr(from));
    });
}

void GrownUpsCorner::showAlbumPage() {
    // Read from the folder each time, because a deletion or a new photo changes both the indexes
    // and the number of pages.
    photos_ = Album::list();
    // Rounds up so that a part-filled page counts. An empty album still has one page, which keeps
    // pages - 1 from wrapping round below zero.
    const size_t pages = std::max<size_t>(1, (photos_.size() + kThumbsPerPage - 1) / kThumbsPerPage);
    // Deleting the last photo of the last page leaves albumPage_ one too high; this steps it back.
    albumPage_ = std::min(albumPage_, pages - 1);
    for (int i = 1; i <= kThumbsPerPage; ++i) {
        const size_t k = albumPage_ * kThumbsPerPage + size_t(i - 1);
        Sprite* thumb = albumThumbs[i];
        const bool has = k < photos_.size();
        albumFrames[i]->setVisible(has);
        thumb->setVisible(has);
        if (!has) {
            // These textures are not in the texture cache, so letting go of one here frees its
            // memory.
            thumb->setTexture(Ref<Texture>());
            continue;
        }
        // A quarter of the photo each way is plenty for a thumbnail.
        thumb->setTexture(photoTexture(Album::folder() + photos_[k], 4));
        const Size s = thumb->getContentSize();
        // Fits the thumbnail into 180 x 135. A photo of 1024 x 768 arrives as 256 x 192 and is
        // scaled by about 0.70. Without a size the scale is 1, which avoids dividing by zero.
        const float scale = s.width > 0 && s.height > 0 ? std::min(180.0f / s.width, 135.0f / s.height) : 1.0f;
        thumb->setScale(scale);
    }
    // Hiding the arrows also switches them off, since hit() refuses invisible nodes.
    albumPrev->setVisible(albumPage_ > 0);
    albumNext->setVisible(albumPage_ + 1 < pages);
    std::string info;
    if (photos_.empty()) info = "No photos yet. Photos taken in the game appear here.";
    else if (photos_.size() == 1) info = "1 photo, newest first. Tap one to see it large.";
    else info = std::to_string(photos_.size()) + " photos, newest first. Tap one to see it large.";
    // Overrides the text chosen above: photos that had to go matter more than the count or a full
    // album.
    if (Album::dropped() > 0)
        info = "The album keeps the newest " + std::to_string(Album::kMaxPhotos) + " photos: " +
               std::to_string(Album::dropped()) + " older " + (Album::dropped() == 1 ? "one" : "ones") + " made room.";
    else if (photos_.size() >= Album::kMaxPhotos)
        info = "The album is full (" + std::to_string(Album::kMaxPhotos) + "): a new photo replaces the oldest.";
    albumInfo->setString(info);
}

// --- one photo ------------------------------------------------------------------------

void GrownUpsCorner::buildPhoto() {
    photoView = addView(this, "photoView");
    addSprite(photoView, "GC_FrameLarge.png", "photoFrame", {512, 448}, 2);
    Ref<Sprite> large = Sprite::create();
    large->setName("photoLarge");
    large->setPosition(512, 452);
    photoView->addChild(large.get(), 3);
    photoLarge = large.get();
    // Where the host cannot share, the share button is hidden and Delete moves to the middle.
    const bool share = HostActivity::canShareAlbumPhoto();
    deleteButton = addButton(photoView, "GC_PillCoralSmall.png", "deleteButton", {share ? 352.0f : 512.0f, 162}, "Delete");
    shareButton = addButton(photoView, "GC_PillBlueSmall.png", "shareButton", {672, 162}, "Share or save", 30);
    shareButton->setVisible(share);
    photoMessage = addLabel(photoView, "", 26, {512, 228}, "photoMessage", kSoftInk);

    confirmView = addView(this, "confirmView");
    // Above the close and back buttons at 20, so that the veil covers them too.
    confirmView->setLocalZOrder(30);
    addSprite(confirmView, "GC_Veil.png", "confirmVeil", layout::vec(layout::kCentre));
    addSprite(confirmView, "GC_ConfirmBoard.png", "confirmBoard", layout::vec(layout::kCentre), 1);
    confirmText = addLabel(confirmView, "", 34, {512, 440}, "confirmText");
    confirmYes = addButton(confirmView, "GC_PillCoralSmall.png", "confirmYes", {356, 318}, "Yes");
    confirmNo = addButton(confirmView, "GC_PillGreenSmall.png", "confirmNo", {668, 318}, "Keep");
    confirmView->setVisible(false);
}

// Fills the picture and its date before show(), which has no refresh step of its own for this
// view.
void GrownUpsCorner::openPhoto(size_t index) {
    if (index >= photos_.size()) return;
    // Delete and share look up the photo by this index later.
    photoIndex_ = index;
    // Half the photo each way: it shows at about that size.
    photoLarge->setTexture(photoTexture(Album::folder() + photos_[index], 2));
    const Size s = photoLarge->getContentSize();
    // Fits the photo into 492 x 369: one of 1024 x 768 arrives as 512 x 384 and is scaled by about
    // 0.96.
    photoLarge->setScale(s.width > 0 && s.height > 0 ? std::min(492.0f / s.width, 369.0f / s.height) : 1.0f);
    photoMessage->setString(takenAt(photos_[index]));
    show(View::Photo);
}

void GrownUpsCorner::askConfirm(const std::string& question, const std::string& yes, bool deleting) {
    // One dialog serves both questions; onTouch() reads this flag to know what a yes means.
    confirmDeletes_ = deleting;
    confirmText->setString(question);
    if (auto* l = dynamic_cast<Label*>(confirmYes->getChildByName("confirmYes.label"))) l->setString(yes);
    confirmView->setVisible(true);
}

// --- settings -------------------------------------------------------------------------

void GrownUpsCorner::buildSettings() {
    settingsView = addView(this, "settingsView");
    addSprite(settingsView, "GC_TitleSettings.png", "settingsTitle", {512, 668}, 4);
    addLabel(settingsView, "The voice that tells the child what to do next:", 26, {512, 560}, "voiceHint", kSoftInk);
    voiceToggle = addButton(settingsView, "GC_PillGreen.png", "voiceToggle", {512, 480});
    // The label is a child of the button, so its position is measured inside the button.
    voiceLabel = addLabel(voiceToggle, "", 34, {voiceToggle->getContentSize().width / 2,
                                                 voiceToggle->getContentSize().height / 2 + 2}, "voiceLabel",
                          {255, 255, 255, 255});
    addLabel(settingsView, "The stars of the levels the child has finished:", 26, {512, 360}, "resetHint", kSoftInk);
    resetButton = addButton(settingsView, "GC_PillCoral.png", "resetButton", {512, 282}, "Reset the stars");
    settingsMessage = addLabel(settingsView, "", 28, {512, 170}, "settingsMessage");
}

void GrownUpsCorner::showVoice() {
    const bool on = guideVoiceOn();
    voiceToggle->setTexture(on ? "GC_PillGreen.png" : "GC_PillGrey.png");
    voiceLabel->setString(on ? "Guide voice: on" : "Guide voice: off");
}

// --- about ----------------------------------------------------------------------------

std::optional<std::string> GrownUpsCorner::readLicences(const std::string& path) {
    return FileSystem::readTextInflated(path);
}

void GrownUpsCorner::buildAbout() {
    aboutView = addView(this, "aboutView");
    addSprite(aboutView, "GC_TitleAbout.png", "aboutTitle", {512, 668}, 4);
    aboutText = addLabel(aboutView, "", 19, {512, 372}, "aboutText");
    aboutText->setAlignment(TextHAlign::Left, TextVAlign::Center);
    aboutPage = addLabel(aboutView, "", 22, {512, 122}, "aboutPage", kSoftInk);
    aboutPrev = addButton(aboutView, "GC_Prev.png", "aboutPrev", {58, 384});
    aboutNext = addButton(aboutView, "GC_Next.png", "aboutNext", {966, 384});
    auto text = readLicences(FileSystem::get().fullPathForAsset(kLicencesFile));
    // At most 20 lines of 84 characters to a page. A file that cannot be read counts as empty
    // text, which leaves just the list page and its message that the texts are missing.
    Licences licences = licencePages(text ? *text : std::string(), 20, 84);
    aboutPages_ = std::move(licences.pages);
    // The first page: the version, then one row per package that opens its text.
    aboutList = addView(aboutView, "aboutList");
    addLabel(aboutList, std::string("Version ") + kVersion, 32, {512, 580}, "aboutVersion");
    addLabel(aboutList, licences.packages.empty() ? "The licence texts are missing from this build."
                                                  : "Fonts, voice and libraries it ships or uses (tap one for its licence):",
             22, {512, 538}, "aboutListHint", kSoftInk);
    const size_t rows = std::min<size_t>(licences.packages.size(), kAboutRows);
    for (size_t i = 0; i < rows; ++i) {
        // Two columns, the first taking the odd row: 7 rows split into 4 and 3, and i = 4 starts
        // the second column at the top. With no rows the loop does not run, so the remainder by
        // zero below is not reached.
        const float x = i < (rows + 1) / 2 ? 300.0f : 724.0f;
        const float y = 488.0f - float(i % ((rows + 1) / 2)) * 48.0f;
        // The package's name; its page says what it gives.
        const std::string& heading = licences.packages[i].first;
        // Cuts the heading at its first space; a heading without one is shown whole.
        Label* row = addLabel(aboutList, heading.substr(0, heading.find(' ')), 24, {x, y},
                              indexedName("aboutRows", int(i) + 1), {40, 120, 170, 255});
        aboutRows_.emplace_back(row, licences.packages[i].second);
    }
}

void GrownUpsCorner::showAboutPage() {
    // There is at least page 0, so the subtraction cannot wrap round.
    aboutIndex_ = std::min(aboutIndex_, aboutPages_.size() - 1);
    // Page 0 has no text of its own; the list stands in its place.
    aboutList->setVisible(aboutIndex_ == 0);
    aboutText->setString(aboutPages_[aboutIndex_]);
    aboutPage->setString("Page " + std::to_string(aboutIndex_ + 1) + " of " + std::to_string(aboutPages_.size()));
    aboutPrev->setVisible(aboutIndex_ > 0);
    aboutNext->setVisible(aboutIndex_ + 1 < aboutPages_.size());
}

// --- moving about -----------------------------------------------------------------------

void GrownUpsCorner::show(View v) {
    // Set before the refresh below, so that the code it calls and the gate's clock see the new
    // view.
    view_ = v;
    gateView->setVisible(v == View::Gate);
    menuView->setVisible(v == View::Menu);
    albumView->setVisible(v == View::Album);
    photoView->setVisible(v == View::Photo);
    settingsView->setVisible(v == View::Settings);
    aboutView->setVisible(v == View::About);
    // Changing the view drops an open question, as if it had been answered with no.
    confirmView->setVisible(false);
    backButton->setVisible(v != View::Gate && v != View::Menu);
    switch (v) {
        case View::Gate: showGateState(); break;
        case View::Album: showAlbumPage(); albumWhereText(); break;
        case View::Settings: showVoice(); settingsMessage->setString(""); break;
        // The licences start at the list each time, whereas the album keeps its page, so coming
        // back from a photo lands where it was opened.
        case View::About: aboutIndex_ = 0; showAboutPage(); break;
        default: break;
    }
}

void GrownUpsCorner::onBack() {
    // Back answers an open question with no and leaves the view under it as it was.
    if (confirmView->isVisible()) {
        confirmView->setVisible(false);
        return;
    }
    switch (view_) {
        case View::Gate:
        // The gate and the menu have no view above them, so Back leaves the corner.
        case View::Menu: close(); break;
        case View::Photo: show(View::Album); break;
        default: show(View::Menu); break;
    }
}

void GrownUpsCorner::close() {
    SceneChange::uncover();
}

void GrownUpsCorner::onTouch(Touch* t) {
    // While the question is open no touch gets past this block, so the buttons under it cannot
    // act.
    if (confirmView->isVisible()) {
        if (hit(confirmNo, t)) {
            confirmView->setVisible(false);
        } else if (hit(confirmYes, t)) {
            confirmView->setVisible(false);
            if (confirmDeletes_) {
                // Deletes before show(), which lists the folder again and so leaves the photo out.
                if (photoIndex_ < photos_.size()) Album::remove(photos_[photoIndex_]);
                // Lets go of the large picture, which is of no more use once its file is deleted.
                photoLarge->setTexture(Ref<Texture>());
                show(View::Album);
            } else {
                for (int i = 1; i <= kLevels; ++i) KeyValueStore::get().setBoolForKey("levelDone" + std::to_string(i), false);
                // One flush after the loop writes all the cleared flags together.
                KeyValueStore::get().flush();
                settingsMessage->setString("The stars are reset.");
            }
        }
        return;
    }
    if (hit(closeButton, t)) {
        close();
        return;
    }
    // On the gate and the menu this button is hidden, so the test fails there.
    if (hit(backButton, t)) {
        onBack();
        return;
    }
    switch (view_) {
        case View::Gate:
            for (int d = 0; d <= 9; ++d)
                if (hit(gateKeys[d], t)) {
                    gateKeys[d]->runAction(scenekit::pressPulse());
                    typeDigit(d);
                    return;
                }
            // Takes back the last digit only; a longer correction needs more taps. While the gate
            // is locked the key is dimmed and does not answer.
            if (hit(gateClear, t) && !typed_.empty()) {
                typed_.pop_back();
                showGateState();
            }
            break;
        case View::Menu:
            if (hit(albumButton, t)) show(View::Album);
            else if (hit(settingsButton, t)) show(View::Settings);
            else if (hit(aboutButton, t)) show(View::About);
            break;
        case View::Album:
            if (hit(albumPrev, t) && albumPage_ > 0) {
                --albumPage_;
                showAlbumPage();
            } else if (hit(albumNext, t)) {
                // Cannot run past the end: the arrow is hidden on the last page, and
                // showAlbumPage() limits the number as well.
                ++albumPage_;
                showAlbumPage();
            } else {
                // Frames without a photo are hidden, so a tap on an empty place does nothing.
                for (int i = 1; i <= kThumbsPerPage; ++i)
                    if (hit(albumFrames[i], t)) {
                        openPhoto(albumPage_ * kThumbsPerPage + size_t(i - 1));
                        return;
                    }
            }
            break;
        case View::Photo:
            if (hit(deleteButton, t)) {
                askConfirm("Delete this photo for good?", "Delete", true);
            } else if (hit(shareButton, t) && photoIndex_ < photos_.size()) {
                // A counted reference, as in albumWhereText(): the answer may come after the
                // corner has closed.
                Ref<Label> message = photoMessage;
                photoMessage->setString("Opening...");
                HostActivity::shareAlbumPhoto(Album::folder() + photos_[photoIndex_], [message](bool shared) {
                    message->setString(shared ? "Shared or saved." : "Not shared.");
                });
            }
            break;
        case View::Settings:
            if (hit(voiceToggle, t)) {
                // The store is the one place that holds this setting; showVoice() reads it back to
                // redraw the button.
                KeyValueStore::get().setBoolForKey(kGuideVoiceKey, !guideVoiceOn());
                KeyValueStore::get().flush();
                showVoice();
            } else if (hit(resetButton, t)) {
                askConfirm("Reset the stars of all nine levels?", "Reset", false);
            }
            break;
        case View::About:
            // The rows can be tested on any page: hitRow() checks the parents too, and the list is
            // hidden beyond page 0.
            for (auto& [row, page] : aboutRows_)
                if (hitRow(row, t)) {
                    aboutIndex_ = page;
                    showAboutPage();
                    return;
                }
            if (hit(aboutPrev, t) && aboutIndex_ > 0) {
                // Back to the list from a package's first page.
                --aboutIndex_;
                // If a package starts on page 5, going back from there gives 4, and 4 + 1 matches
                // its first page, so the list opens instead of the end of another package's text.
                // From page 6 the index becomes 5 and stays, unless a package starts on 6.
                for (auto& [row, page] : aboutRows_)
                    if (aboutIndex_ + 1 == page) aboutIndex_ = 0;
                showAboutPage();
            } else if (hit(aboutNext, t)) {
                ++aboutIndex_;
                showAboutPage();
            }
            break;
    }
}
