/*
 * Lays out one tall column on scrollSprite and moves it up and down behind a fixed Back button.
 * The constructor builds the column from top to bottom and works out from its length how far it
 * may travel. After that update drives the motion frame by frame: while mouseIsDown is set it
 * follows the pointer, otherwise it applies scrollSpeed and eases it back to the automatic speed.
 * mouseDown and mouseUp switch between the two modes and pass on lastY and scrollSpeed, and each
 * move of the column ends in keepWithinBounds.
 */
#include "UICredits.h"

#include <cmath>

#include "framework/Lib.h"
#include "framework/display/Bitmap.h"
#include "framework/display/MovieClip.h"
#include "framework/display/Stage.h"
#include "framework/events/MouseEvent.h"
#include "framework/net/URLRequest.h"
#include "framework/assets/Assets.h"
#include "game/kit/BasicButton.h"
#include "game/core/BMDCache.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/root/UI.h"

namespace game {

using framework::MouseEvent;
using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {

// The text is laid out around its own x, so set_x(gw * 0.5) puts its middle, not its left edge, on
// the middle of the screen.
Ref<TextSprite> centred(const Ref<SpriteFont>& font, const char* text) {
    return make<TextSprite>(font, text, false, -1, 2, true);
}

// Here and in pictureHeight a picture without bitmap data counts as 0, so the layout still adds up
// and the next piece is placed as if this one took no room.
double pictureWidth(const Ref<framework::Bitmap>& b) { return b->get_bitmapData() ? b->get_bitmapData()->get_width() : 0; }
double pictureHeight(const Ref<framework::Bitmap>& b) {
    return b->get_bitmapData() ? b->get_bitmapData()->get_height() : 0;
}

// The backers' lists are large (8.7 MB decoded) and seldom seen: they stay out of the asset cache
// and go with the screen.
Ref<framework::BitmapData> creditsPicture(const char* id) { return framework::Assets::getBitmapData(id, false); }

}  // namespace

// The orange text lies hidden over the normal one and is also handed back through overText, so the
// hover handlers can show it without searching the link's children.
Ref<BitmapSprite> UICredits::makeLink(const char* text, const Ref<SpriteFont>& font, const Ref<SpriteFont>& overFont,
                                      Ref<TextSprite>& overText) {
    auto link = make<BitmapSprite>();
    auto normal = centred(font, text);
    link->addChild(normal);
    overText = centred(overFont, text);
    overText->set_visible(false);
    link->addChild(overText);
    auto hit = make<framework::Bitmap>(BMDCache::invisPixel);
    // For a text 100 wide the area is 120 wide and starts at -50 - 10 = -60, so it reaches from
    // -60 to 60 and stays centred like the text.
    hit->set_width(normal->textWidth + 20);
    hit->set_height(normal->textHeight + 20);
    hit->set_x(-normal->textWidth * 0.5 - 10);
    hit->set_y(-10);
    link->addChild(hit);
    link->buttonMode = true;
    return link;
}

UICredits::UICredits() {
    const double gw = Game::gameWidth, gh = Game::gameHeight;
    const double cx = Game::gameCenter ? Game::gameCenter->x : gw * 0.5;

    // Stretched over the whole screen beneath everything else, it gives the page something to hit
    // between the texts, so a press on an empty spot also reaches mouseDown.
    auto cover = make<BitmapSprite>(BMDCache::blackSquare2x2);
    cover->set_alpha(0.01);
    cover->set_width(gw);
    cover->set_height(gh);
    addChild(cover);
    addEventListener(MouseEvent::MOUSE_DOWN, Function::method<&UICredits::mouseDown>(this));

    scrollSprite = make<BitmapSprite>();
    addChild(scrollSprite);

    auto back = make<BasicButton>(80, 40, 0, BasicButton::CORNER_SIZE_LARGE, BasicButton::COLOR_RED, true,
                                  make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Back", false, -1, 2, true, 0,
                                                   false, false, -5.0, 2, true));
    back->set_x(gw - 80);
    back->addEventListener(MouseEvent::CLICK, Function::method<&UICredits::closeClick>(this));
    addChild(back);

    auto edition = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, EDITION_LABEL);
    edition->set_x(2);
    edition->set_y(2);
    scrollSprite->addChild(edition);

    auto logo = make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/ui/glv2logo.png"));
    logo->set_x(gw * 0.5 - pictureWidth(logo) * 0.5);
    // The logo's middle goes to 22% of the height, cut to a whole pixel: with gh 540 and a logo
    // 200 high, 118.8 - 100 = 18.8 gives 18.
    logo->set_y(std::trunc(gh * 0.22 - pictureHeight(logo) * 0.5));
    scrollSprite->addChild(logo);

    quorvaneSprite = makeLink("A game by quorvane, LLC", TextSprite::MEDIEVAL_SANS_14_OUTLINE,
                              TextSprite::MEDIEVAL_SANS_14_OUTLINE_ORANGE, quorvaneOverText);
    quorvaneSprite->set_x(gw * 0.5);
    // Each y from here on is taken from the piece above, so shifting one piece moves all that
    // follow. The steps add up to 390 from the logo's top to the first picture.
    quorvaneSprite->set_y(logo->get_y() + 170);
    scrollSprite->addChild(quorvaneSprite);

    auto createdBy = centred(TextSprite::MEDIEVAL_SANS_20_OUTLINE_YELLOW, "CREATED BY:");
    createdBy->set_x(gw * 0.5);
    createdBy->set_y(quorvaneSprite->get_y() + 50);
    scrollSprite->addChild(createdBy);

    taloranSprite = makeLink("Taloran Mevrick", TextSprite::MEDIEVAL_SANS_20_OUTLINE,
                             TextSprite::MEDIEVAL_SANS_20_OUTLINE_ORANGE, taloranOverText);
    taloranSprite->set_x(gw * 0.5);
    taloranSprite->set_y(createdBy->get_y() + 30);
    scrollSprite->addChild(taloranSprite);

    auto musicBy = centred(TextSprite::MEDIEVAL_SANS_20_OUTLINE_YELLOW, "MUSIC BY:");
    musicBy->set_x(gw * 0.5);
    musicBy->set_y(taloranSprite->get_y() + 50);
    scrollSprite->addChild(musicBy);

    holwenSprite = makeLink("Holwen Stavrin", TextSprite::MEDIEVAL_SANS_20_OUTLINE,
                            TextSprite::MEDIEVAL_SANS_20_OUTLINE_ORANGE, holwenOverText);
    holwenSprite->set_x(gw * 0.5);
    holwenSprite->set_y(musicBy->get_y() + 30);
    scrollSprite->addChild(holwenSprite);

    auto tested = make<framework::Bitmap>(creditsPicture("assets/ui/creditsTested.png"));
    tested->set_x(std::trunc(cx - pictureWidth(tested) * 0.5));
    tested->set_y(holwenSprite->get_y() + 60);
    scrollSprite->addChild(tested);
    auto itemBackers = make<framework::Bitmap>(creditsPicture("assets/ui/creditsItemBackers.png"));
    itemBackers->set_x(std::trunc(cx - pictureWidth(itemBackers) * 0.5) + 35);
    itemBackers->set_y(tested->get_y() + pictureHeight(tested) + 20);
    scrollSprite->addChild(itemBackers);
    auto otherBackers = make<framework::Bitmap>(creditsPicture("assets/ui/creditsOtherBackers.png"));
    otherBackers->set_x(std::trunc(cx - pictureWidth(otherBackers) * 0.5));
    otherBackers->set_y(itemBackers->get_y() + pictureHeight(itemBackers) + 20);
    scrollSprite->addChild(otherBackers);

    // The MOUSE_OUT listeners are added by the over handlers, so on mobile neither kind is set and
    // the orange texts stay hidden.
    if (!Game::mobile) {
        quorvaneSprite->addEventListener(MouseEvent::MOUSE_OVER, Function::method<&UICredits::quorvaneOver>(this));
        taloranSprite->addEventListener(MouseEvent::MOUSE_OVER, Function::method<&UICredits::taloranOver>(this));
        holwenSprite->addEventListener(MouseEvent::MOUSE_OVER, Function::method<&UICredits::holwenOver>(this));
    }
    // The maker line and the creator's name share one handler and so open the same site.
    quorvaneSprite->addEventListener(MouseEvent::CLICK, Function::method<&UICredits::taloranClick>(this));
    taloranSprite->addEventListener(MouseEvent::CLICK, Function::method<&UICredits::taloranClick>(this));
    holwenSprite->addEventListener(MouseEvent::CLICK, Function::method<&UICredits::holwenClick>(this));

    // At full scroll the last picture ends 100 pixels above the screen's lower edge: with its
    // bottom at 3000 and gh 540 the limit is 2560, and 3000 - 2560 = 440. This has to wait until
    // the last picture is placed.
    maxScrollAmount = static_cast<int>(std::trunc(otherBackers->get_y() + pictureHeight(otherBackers) - gh + 100));
}

void UICredits::closeClick(const EventRef&) {
    if (Game::ui) Game::ui->closeCredits();
}

// The column first moves by the present speed, and only then does the speed come one SCROLL_DAMP
// nearer to the automatic one. A positive speed moves the column up, since it is subtracted from
// y.
void UICredits::update() {
    if (mouseIsDown) {
        updateSwipe();
        return;
    }
    if (scrollSpeed != 0) {
        // Whole pixels only: a speed of 1.5 moves the column by 1 and 0.5 not at all, while
        // scrollSpeed keeps its fraction.
        scrollSprite->set_y(scrollSprite->get_y() - std::trunc(scrollSpeed));
        keepWithinBounds();
    }
    // Within one step of the target the speed snaps to it; otherwise a difference that is no
    // multiple of the step would make it swing around the target for good.
    if (std::abs(scrollSpeed - SCROLL_SPEED_AUTO) <= SCROLL_DAMP) {
        scrollSpeed = SCROLL_SPEED_AUTO;
    } else if (scrollSpeed > SCROLL_SPEED_AUTO) {
        // The limit takes hold after the move: at the 60 frame values a release at 80 moves the
        // column by 80 once, then the speed goes to 50, 49.5 and so on.
        scrollSpeed = std::min(scrollSpeed - SCROLL_DAMP, SCROLL_SPEED_MAX.now());
    } else {
        // From the opening -50, in steps of 0.5, the speed needs 51 / 0.5 = 102 frames to reach 1.
        scrollSpeed = std::max(scrollSpeed + SCROLL_DAMP, -SCROLL_SPEED_MAX.now());
    }
}

void UICredits::mouseDown(const EventRef&) {
    mouseIsDown = true;
    scrollSpeed = SCROLL_SPEED_AUTO;
    // Measured on the page and not on scrollSprite, so moving the column does not disturb the next
    // reading.
    lastY = static_cast<int>(std::trunc(get_mouseY()));
    // Listening on the stage catches a release wherever the pointer has gone by then; a missed one
    // would leave mouseIsDown set and the column tied to the pointer.
    if (auto stage = framework::Lib::get_current()->get_stage())
        stage->addEventListener(MouseEvent::MOUSE_UP, Function::method<&UICredits::mouseUp>(this));
}

void UICredits::mouseUp(const EventRef&) {
    mouseIsDown = false;
    // updateSwipe renews lastY each frame, so this is the pointer's path since the last frame.
    // From 300 to 288 it gives 12, a fling upwards; a resting pointer gives 0, from which update
    // returns to the automatic speed.
    scrollSpeed = std::trunc(lastY - get_mouseY());
    if (auto stage = framework::Lib::get_current()->get_stage())
        stage->removeEventListener(MouseEvent::MOUSE_UP, Function::method<&UICredits::mouseUp>(this));
}

// Keeps y between -maxScrollAmount and 0, where 0 shows the top of the column. The speed is left
// alone, so it goes on easing while the column rests at an end.
void UICredits::keepWithinBounds() {
    if (scrollSprite->get_y() > 0) scrollSprite->set_y(0);
    if (scrollSprite->get_y() < -maxScrollAmount) scrollSprite->set_y(-maxScrollAmount);
}

void UICredits::updateSwipe() {
    const double mouseY = get_mouseY();
    // A pointer going from 300 to 290 shifts the column up by 10; steps of 2 pixels or less do not
    // move it.
    if (std::abs(lastY - mouseY) > 2) {
        scrollSprite->set_y(scrollSprite->get_y() - std::trunc(lastY - mouseY));
        keepWithinBounds();
    }
    // Renewed after ignored steps too, because mouseUp needs the position of the last frame.
    lastY = static_cast<int>(std::trunc(mouseY));
}

void UICredits::showOver(const Ref<TextSprite>& text, bool shown) {
    if (text) text->set_visible(shown);
}

void UICredits::taloranOver(const EventRef&) {
    showOver(taloranOverText, true);
    // taloranOut takes this listener off again, so it is in place only while the link is lit. The
    // other two links work the same way.
    taloranSprite->addEventListener(MouseEvent::MOUSE_OUT, Function::method<&UICredits::taloranOut>(this));
}

void UICredits::taloranOut(const EventRef&) {
    showOver(taloranOverText, false);
    taloranSprite->removeEventListener(MouseEvent::MOUSE_OUT, Function::method<&UICredits::taloranOut>(this));
}

void UICredits::quorvaneOver(const EventRef&) {
    showOver(quorvaneOverText, true);
    quorvaneSprite->addEventListener(MouseEvent::MOUSE_OUT, Function::method<&UICredits::quorvaneOut>(this));
}

void UICredits::quorvaneOut(const EventRef&) {
    showOver(quorvaneOverText, false);
    quorvaneSprite->removeEventListener(MouseEvent::MOUSE_OUT, Function::method<&UICredits::quorvaneOut>(this));
}

void UICredits::holwenOver(const EventRef&) {
    showOver(holwenOverText, true);
    holwenSprite->addEventListener(MouseEvent::MOUSE_OUT, Function::method<&UICredits::holwenOut>(this));
}

void UICredits::holwenOut(const EventRef&) {
    showOver(holwenOverText, false);
    holwenSprite->removeEventListener(MouseEvent::MOUSE_OUT, Function::method<&UICredits::holwenOut>(this));
}

void UICredits::taloranClick(const EventRef&) {
    framework::Lib::getURL(make<framework::URLRequest>(CREATOR_SITE));
}

void UICredits::holwenClick(const EventRef&) {
    framework::Lib::getURL(make<framework::URLRequest>(COMPOSER_SITE));
}

}  // namespace game

using game::UICredits;

// The registered names are strings written apart from the member pointers, so renaming a member in
// C++ does not change the name the runtime knows.
RUNTIME_DEFINE_CLASS(UICredits, "UICredits", game::BitmapSprite, (auto& b) {
    b.template field<&UICredits::scrollSprite>("scrollSprite")
        .template field<&UICredits::scrollSpeed>("scrollSpeed")
        .template method<&UICredits::update>("update")
        .template method<&UICredits::closeClick>("closeClick")
        .emptyInstance();
})
