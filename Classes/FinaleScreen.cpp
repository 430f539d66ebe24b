/*
 * Builds a closing screen out of what earlier levels left behind: the pot globals,
 * guide::journey() and pictures written to the writable folder. init() puts everything on one
 * content node laid out on a 1024 x 768 grid, buildJourney() hangs the pictures in four frames,
 * and celebrate() queues the voice and the fireworks. The timing comes from delayed actions
 * started together, so the delays in the three methods have to be tuned as a set. The button and
 * the Back key both end in goHome(), and neither acts while a scene change is under way.
 */
#include "FinaleScreen.h"

#include <string>

#include <algorithm>

#include "layout/Place.h"
#include "GameApplication.h"
#include "GameState.h"
#include "GuideVoice.h"
#include "MainScreen.h"
#include "SceneChange.h"
#include "SceneKit.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "scene/ParticleSystem.h"
#include "storage/FileSystem.h"

using namespace stage;

namespace {

// Frame centres along the road, on the 1024 x 768 grid, left to right.
constexpr Vec2 kFrames[FinaleScreen::kMoments + 1] = {{}, {150, 420}, {390, 440}, {634, 420}, {874, 440}};
// The picture sits in the frame's cream face, a little above its centre.
constexpr float kPictureRise = 8, kPictureBox = 150;

// A picture the game wrote this play (the cut-out, the photo), or null.
Ref<Texture> writtenPicture(const std::string& name) {
    const std::string path = FileSystem::get().getWritablePath() + name;
    // A cached texture serves only while it still holds its pixels, because cropToPot() reads
    // them; otherwise the file is decoded again.
    if (Texture* kept = TextureCache::instance().find(path))
        if (!kept->pixels().empty()) return kept;
    auto bytes = FileSystem::readFile(path);
    if (!bytes) return nullptr;
    auto image = decodePng(bytes->data(), bytes->size());
    if (!image) return nullptr;
    return Texture::fromImage(std::move(*image), name);
}

// The cut-out fills a whole photo with the pot somewhere in it: just the pot.
Ref<Texture> cropToPot(const Ref<Texture>& t, const std::string& name) {
    // Null passes straight through, so the caller can test the result once for both a missing and
    // an unreadable picture.
    if (!t) return t;
    const auto& px = t->pixels();
    const int w = t->width(), h = t->height();
    // Four bytes per pixel. With fewer than that the texture is returned uncropped, since the
    // loops below would read past the end.
    if (px.size() < size_t(w) * size_t(h) * 4) return t;
    // The box starts inside out, so the first pixel that counts sets all four sides. Pixels with
    // an alpha of 8 or less are ignored, so a faint haze does not widen the box.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] > 8) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    // No pixel counted: x1 is still -1, and there is nothing to crop to.
    if (x1 < x0) return t;
    Image img;
    // Both edges belong to the box: columns 10 to 19 make a width of 10.
    img.width = x1 - x0 + 1;
    img.height = y1 - y0 + 1;
    img.premultiplied = true;
    img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
    for (int y = 0; y < img.height; ++y)
        std::copy_n(px.begin() + long((size_t(y0 + y) * size_t(w) + size_t(x0)) * 4), size_t(img.width) * 4,
                    img.rgba.begin() + long(size_t(y) * size_t(img.width) * 4));
    return Texture::fromImage(std::move(img), name);
}

// Fits a sprite into a square box of `side` points.
void fitInto(Sprite* s, float side) {
    const Size c = s->getContentSize();
    // A sprite without a size would make the divisions below give infinity.
    if (c.width <= 0 || c.height <= 0) return;
    // The smaller ratio keeps the whole picture inside: 300 x 200 in a box of 150 gives min(0.5,
    // 0.75), so 150 x 100.
    s->setScale(std::min(side / c.width, side / c.height));
}

}  // namespace

Ref<Scene> FinaleScreen::createScene() { return scenekit::wrapInScene<FinaleScreen>(); }

bool FinaleScreen::init() {
    if (!Layer::init()) return false;
    storeRectAds(false);
    scenekit::listenToKeys(this, [this](KeyCode k) {
        if (k == KeyCode::Back && !SceneChange::underWay()) goHome();
    });

    const Size win = Runtime::get().getWinSize();
    scaleX = win.width / 1024.0f;
    scaleY = win.height / 768.0f;
    // The squeeze sets the scale of this layer, while content carries the window's scale, so
    // neither overwrites the other.
    GameApplication::StartBannerSqueeze(this);
    Audio::get().stopAllEffects();

    Ref<Node> picture = Node::create();
    content = picture.get();
    content->setName("finaleContent");
    content->setScale(scaleX, scaleY);
    addChild(content);
    backgroundSprite = scenekit::addSprite(content, "FinaleScreen_Bg.png", "backgroundSprite", layout::vec(layout::kCentre));
    buildJourney();

    playAgainButton = scenekit::addSprite(content, "FinaleScreen_Play.png", "playAgainButton", {512, 150}, 10);
    playAgainButton->setScale(0);
    // The last frame starts at 1.9 s and is full size at 2.3 s, so the button pops up as the road
    // is completed. The repeat count is the largest 32-bit number, in effect an endless pulse.
    playAgainButton->runAction(Sequence::create(
        DelayTime::create(2.2f), EaseBackOut::create(ScaleTo::create(0.4f, 1.0f)),
        Repeat::create(Sequence::create(ScaleTo::create(0.6f, 1.08f), ScaleTo::create(0.6f, 1.0f)), 4294967295u)));

    celebrate();

    scenekit::listenToFirstTouch(this, [this](Touch* t) {
        // Under half its size the button is still popping up and does not take a touch yet.
        if (SceneChange::underWay() || playAgainButton->getScaleX() < 0.5f) return;
        // The button's bounding box is in the coordinates of content, its parent, so the touch has
        // to be converted to them.
        const Vec2 p = content->convertToNodeSpace(t->getLocation());
        if (!playAgainButton->getBoundingBox().containsPoint(p)) return;
        Audio::playEffect("blub.mp3");
        // The endless pulse also drives the scale and would fight with the press animation.
        playAgainButton->stopAllActions();
        playAgainButton->runAction(scenekit::pressPulse());
        goHome();
    });
    Runtime::get().getEventDispatcher().setEnabled(true);
    SceneChange::landed();
    return true;
}

void FinaleScreen::buildJourney() {
    const guide::Journey& j = guide::journey();
    for (int i = 1; i <= kMoments; ++i) {
        // Frames and pictures count from 1, as kFrames does; element 0 stays null.
        journeyFrames[i] = scenekit::addSprite(content, "FinaleScreen_Frame.png", scenekit::indexedName("journeyFrames", i),
                                               kFrames[i], 2);
        journeyFrames[i]->setScale(0);
        // One after another along the road, as the play went.
        journeyFrames[i]->runAction(Sequence::create(DelayTime::create(0.3f + 0.4f * float(i)),
                                                     EaseBackOut::create(ScaleTo::create(0.4f, 1.0f))));
    }
    // The four frames share one image, so the size of the first gives the centre for all the
    // pictures.
    const Size frame = journeyFrames[1]->getContentSize();
    const Vec2 centre(frame.width / 2, frame.height / 2 + kPictureRise);
    auto picture = [&](int i, const std::string& image) {
        // As a child of its frame, the picture grows and moves with it.
        Sprite* s = scenekit::addSprite(journeyFrames[i], image, scenekit::indexedName("journeyPictures", i), centre, 1);
        journeyPictures[i] = s;
        return s;
    };

    // 1: the decorated pot: its cut-out, else the photo, else the pot as fired.
    const std::string cutOut = scenekit::formatted("ClipPot%d.png", whichpot);
    // Null when there is no usable cut-out; both pictures of this pot then fall back to other
    // images.
    const Ref<Texture> pot = cropToPot(writtenPicture(cutOut), cutOut);
    Sprite* decorated = picture(1, "");
    if (pot) decorated->setTexture(pot);
    else if (auto photo = writtenPicture("Morvatti.png")) decorated->setTexture(photo);
    else decorated->setTexture(scenekit::formatted("L2_Pot%d_5.png", whichpot));
    // Fitted after the texture is chosen, because the scale is worked out from the sprite's size.
    fitInto(decorated, kPictureBox);

    // 2: the same pot sold at the auction, and its price.
    Sprite* sold = picture(2, "");
    if (pot) sold->setTexture(pot);
    else sold->setTexture(scenekit::formatted("L2_Pot%d_5.png", whichpot));
    fitInto(sold, kPictureBox * 0.75f);
    sold->setPositionY(centre.y + 20);
    // Without a sale the price is 0 and the label stays blank, rather than showing "$0".
    auto price = Label::createWithSystemFont(j.auctionPrice > 0 ? "$" + std::to_string(j.auctionPrice) : "", "Arial Bold", 40);
    price->setName("auctionPriceLabel");
    price->setColor(Color3B{90, 58, 34});
    price->setPosition(centre.x, 52);
    journeyFrames[2]->addChild(price.get(), 2);
    auctionPriceLabel = price.get();

    // 3: the shop pot standing in the house.
    houseRoomSprite = scenekit::addSprite(journeyFrames[3], "L7_House_1.png", "houseRoomSprite", centre, 0);
    fitInto(houseRoomSprite, kPictureBox + 20);
    Sprite* shopPot = picture(3, scenekit::formatted("PotterySelling_Pot_%d.png", whichSellingPot));
    fitInto(shopPot, kPictureBox * 0.6f);
    shopPot->setPositionY(centre.y - 20);

    // 4: the statue.
    Sprite* statue = picture(4, scenekit::formatted("Clay_Statue_Statue_%d.png", j.statue > 0 ? j.statue : 1));
    fitInto(statue, kPictureBox);
}

void FinaleScreen::celebrate() {
    runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([] { guide::say(kWellDone); })));
    // Three bursts of fireworks over the road.
    const Vec2 bursts[3] = {{260, 600}, {760, 620}, {512, 560}};
    // The bursts go off at 0.4, 1.6 and 2.8 s.
    for (int i = 0; i < 3; ++i) {
        const Vec2 at = bursts[i];
        // The position is captured by value, because the loop has long ended when the burst runs.
        runAction(Sequence::create(DelayTime::create(0.4f + 1.2f * float(i)), CallFunc::create([this, at] {
            if (auto fireworks = ParticleSystem::create("fireworksParticles.plist")) {
                fireworks->setName("fireworks");
                fireworks->setPosition(at);
                fireworks->setDuration(0.5f);
                content->addChild(fireworks.get(), 20);
            }
        })));
    }
}

void FinaleScreen::goHome() { SceneChange::replace([] { return MainScreen::createScene(); }, 0.5f); }
