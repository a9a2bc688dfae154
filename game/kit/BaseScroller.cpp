/*
 * Shows a row of tappable entries that scrolls sideways by dragging, by coasting after release, or
 * by a tween that centres one entry. These three ways share scrollAmount, which
 * updateItemLocations turns into entry positions, squeezing entries together near both ends of the
 * strip. populateScroller has to supply the entries first and decides whether the list scrolls at
 * all. After that, update must be called regularly: it follows the pointer, slows the coasting and
 * redraws the strip while a tween runs.
 */
#include "BaseScroller.h"

#include <cmath>

#include "framework/Lib.h"
#include "framework/display/MovieClip.h"
#include "framework/display/Stage.h"
#include "game/core/C.h"
#include "tween/Tweener.h"
#include "platform/runtime/DynamicObject.h"

namespace game {

using framework::Bitmap;
using runtime::Function;
using runtime::make;
using runtime::Ref;

BaseScroller::BaseScroller(int areaWidth, int scrollerHeight, double scrollWinSize, double scrollWinEdgeSize,
                           int itemSpacing, const Ref<Function>& tapItemFunction, const Ref<Function>& subDeselectItem,
                           bool translucentBack)
    : areaWidth(areaWidth), subDeselectItem(subDeselectItem), itemSpacing(itemSpacing),
      tapItemFunction(tapItemFunction), scrollerHeight(scrollerHeight), scrollWinSize(scrollWinSize),
      scrollWinEdgeSize(scrollWinEdgeSize) {
    iconHolder = make<BitmapSprite>();
    // How many entries fit the middle window: a width of 400, a window share of 0.75 and a spacing
    // of 50 give 300 / 60 = 5.
    itemsInWindow = areaWidth * scrollWinSize / (itemSpacing + 10);
    auto back = make<framework::BitmapData>(2, 2, true, translucentBack ? 0x22000000 : static_cast<int>(0xFF000000));
    set_bmd(back);
    // The stretched picture sits in a sprite of its own: a bitmap is never a pointer's target, so
    // its press and release reach the listeners on its holder.
    auto backPicture = make<Bitmap>(back);
    // The picture is 2 x 2 pixels, so half the wanted size is its scale: 200 for a width of 400.
    backPicture->set_scaleX(areaWidth / 2.0);
    backPicture->set_scaleY(scrollerHeight / 2.0);
    background = make<framework::Sprite>();
    background->addChild(backPicture);
    addChild(background);
    addChild(iconHolder);
    rightHiddenText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE);
    rightHiddenText->set_y(60);
    addChild(rightHiddenText);
    leftHiddenText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE);
    leftHiddenText->set_x(-8);
    leftHiddenText->set_y(60);
    addChild(leftHiddenText);
    nothingText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "Nothing Here!", false, -1, 2, true, 0, false,
                                   false, -5.0, 2, true);
    nothingText->set_x(static_cast<int>(areaWidth * 0.5));
    nothingText->set_y(static_cast<int>(scrollerHeight * 0.5 - 7));
    addChild(nothingText);
    addEventListener("mouseDown", Function::method<&BaseScroller::mouseDown>(this));
    // Listening on the background alone leaves taps on entries out of the deselect check.
    background->addEventListener("mouseDown", Function::method<&BaseScroller::backMouseDown>(this));
    background->addEventListener("mouseUp", Function::method<&BaseScroller::backMouseUp>(this));
}

// Replaces the entries and destroys the old ones, so the new list must not contain any of them.
// scrollAmount is kept and merely clamped; resetScrollAmount is there for going back to the start.
void BaseScroller::populateScroller(const std::vector<Ref<BitmapSprite>>& entries) {
    scrollSpeed = 0;
    mouseIsDown = false;
    // Both indices refer to the old list and would make the next scan start or end in the wrong
    // place.
    firstVisibleIndex = 0;
    lastShownIndex = -1;
    for (const Ref<BitmapSprite>& old : currentItems) {
        old->removeEventListener("click", tapItemFunction);
        if (old->get_parent().get() == iconHolder.get()) iconHolder->removeChild(old);
        old->destroy();
    }
    currentItems.clear();
    if (entries.empty()) {
        noScroll = true;
        nothingText->set_visible(true);
    } else {
        nothingText->set_visible(false);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Ref<BitmapSprite>& entry = entries[i];
            currentItems.push_back(entry);
            iconHolder->addChild(entry);
            // A list that does not scroll keeps these positions, since updateItemLocations leaves
            // its x values alone.
            entry->set_x(itemSpacing * static_cast<double>(i + 1) + areaWidth * scrollWinEdgeSize);
            entry->set_y(3);
            entry->addEventListener("click", tapItemFunction);
            entry->set_visible(false);
        }
        const double n = static_cast<double>(currentItems.size());
        // With a width of 400, a window share of 0.75 and a spacing of 50, 6 entries take 300
        // pixels and stay still, while 10 entries scroll with a maximum of 500.
        if (n * itemSpacing <= areaWidth * scrollWinSize) {
            noScroll = true;
        } else {
            maxScrollAmount = static_cast<int>(currentItems.size()) * itemSpacing;
            itemWindowPercent = std::min(itemsInWindow / n, scrollWinSize);
            noScroll = false;
        }
    }
    keepWithinBounds();
    updateItemLocations();
}

// Takes the tap listener off the current entries; the press listeners on the strip and its
// background stay.
void BaseScroller::removeAllEventListeners() {
    for (const Ref<BitmapSprite>& entry : currentItems) entry->removeEventListener("click", tapItemFunction);
}

void BaseScroller::update() {
    if (mouseIsDown) {
        updateSwipe();
        updateItemLocations();
        return;
    }
    // The step comes before the damping and the cap, so the first step after a release uses the
    // full release speed.
    if (scrollSpeed != 0) {
        scrollAmount += static_cast<int>(scrollSpeed);
        keepWithinBounds();
        updateItemLocations();
    }
    // Stopping within one damping step of 0 keeps the speed from swinging back and forth across
    // it.
    if (std::abs(scrollSpeed) <= SCROLL_DAMP) scrollSpeed = 0;
    else if (scrollSpeed > 0) scrollSpeed = std::min(scrollSpeed - SCROLL_DAMP, SCROLL_SPEED_MAX.now());
    else scrollSpeed = std::max(scrollSpeed + SCROLL_DAMP, -SCROLL_SPEED_MAX.now());
    // The tween changes scrollAmount outside this method, so the entries have to be laid out again
    // here.
    if (scrollTweening) updateItemLocations();
}

// Lays out the entries for the current scrollAmount. A scrolling list is never empty, because
// populateScroller sets noScroll for an empty one, so the divisions by n below hold.
void BaseScroller::updateItemLocations() {
    if (noScroll) {
        for (const Ref<BitmapSprite>& entry : currentItems) {
            entry->set_visible(true);
            entry->updateAlphaForScroller(0.5, 100);
        }
        return;
    }
    const int n = static_cast<int>(currentItems.size());
    const int L = areaWidth - C::ITEM_SIZE;
    // start and end bound the part of the list shown in the middle window, as shares of the list.
    // With 10 entries, a maximum of 500 and a window share of 0.5, a scrollAmount of 250 gives 250
    // / 750 = 0.33 to 0.83.
    const double start = scrollAmount / (itemWindowPercent * maxScrollAmount + maxScrollAmount);
    const double end = start + itemWindowPercent;
    const double band = static_cast<double>(EDGE_ITEMS) / n;
    // Maps an entry index to a place on the strip, where 0 is the left end and 1 the right.
    // Entries before start or after end are squeezed into the edges, and results outside 0 to 1
    // are off the strip. The pieces meet without a jump when scrollWinSize plus twice
    // scrollWinEdgeSize is 1. With start 0, end 0.5, window 0.75 and edge 0.125, entry 0 of 10 has
    // p = 1/11 and lands at about 0.26.
    auto positionOf = [&](int i) {
        const double p = (i + 1.0) / (n + 1.0);
        if (p < start) return (p - (start - band)) / band * scrollWinEdgeSize;
        if (p <= end) return (p - start) / (end - start) * scrollWinSize + scrollWinEdgeSize;
        return (1 - scrollWinEdgeSize) + (p - end) / band * scrollWinEdgeSize;
    };
    // A strip moved back by more than a screen in one pass starts its scan where the entries on
    // the strip now begin, not past them.
    while (firstVisibleIndex > 0 && positionOf(firstVisibleIndex - 1) > 0) --firstVisibleIndex;
    bool found = false, stop = false;
    int lastShown = -1;
    // The scan stops past the right end, but not before the last entry the pass before showed: a
    // strip moved back by more than a place in one pass hides every entry it leaves.
    for (int i = firstVisibleIndex; i < n && (!stop || i <= lastShownIndex); ++i) {
        const double pos = positionOf(i);
        if (pos > 0 && pos < 1 && !found) {
            found = true;
            // The next scan starts five places earlier, so entries that have just left on the left
            // are still handled: a first entry of 12 gives 7.
            firstVisibleIndex = std::max(i - 5, 0);
        }
        if (pos >= 1) stop = true;
        const Ref<BitmapSprite>& entry = currentItems[static_cast<std::size_t>(i)];
        const double x = entry->get_x();
        // The second test catches an entry whose new place is off the strip while its old x is
        // still on it; without it the entry would stay where it was.
        if ((pos >= 0 && pos <= 1) || (x >= 0 && x <= L)) {
            entry->updateAlphaForScroller(pos, L);
            entry->set_x(std::floor(L * pos + 0.5));
        }
        if (entry->get_visible()) lastShown = i;
    }
    lastShownIndex = lastShown;
    // Stacks the entries so that those nearer the middle lie on top. With 0 and 1 in the left half
    // and 2 and 3 in the right, moving 2 and then 3 to the bottom gives the order 3, 2, 0, 1 from
    // back to front.
    for (int j = 0; j < iconHolder->get_numChildren() && j < n; ++j) {
        const Ref<BitmapSprite>& entry = currentItems[static_cast<std::size_t>(j)];
        iconHolder->setChildIndex(entry, entry->get_x() >= areaWidth * 0.5 ? 0 : j);
    }
}

// Listens on the stage so that a release outside the strip still ends the drag. Without a stage it
// does nothing.
void BaseScroller::listenStageUp(bool on) {
    auto root = framework::Lib::get_current();
    Ref<framework::Stage> stage = root ? root->get_stage() : nullptr;
    if (!stage) return;
    auto handler = Function::method<&BaseScroller::mouseUp>(this);
    if (on) stage->addEventListener("mouseUp", handler);
    else stage->removeEventListener("mouseUp", handler);
}

// A press halts both a running tween and the coasting, so that nothing but the pointer moves the
// strip.
void BaseScroller::mouseDown(const Ref<framework::Event>&) {
    ::tween::Tweener::stop(Ref<BaseScroller>(this));
    scrollStart = scrollAmount;
    scrollTweening = false;
    mouseIsDown = true;
    scrollSpeed = 0;
    if (maxScrollAmount > 0) {
        lastX = static_cast<int>(get_mouseX());
        listenStageUp(true);
    }
}

void BaseScroller::mouseUp(const Ref<framework::Event>&) {
    mouseIsDown = false;
    // The speed is the distance moved since the last updateSwipe, positive for a move to the left:
    // from 200 to 188 gives 12, which scrolls towards later entries.
    scrollSpeed = static_cast<int>(lastX - get_mouseX());
    listenStageUp(false);
}

void BaseScroller::keepWithinBounds() {
    if (scrollAmount > maxScrollAmount) scrollAmount = maxScrollAmount;
    if (scrollAmount < 0) scrollAmount = 0;
}

void BaseScroller::updateSwipe() {
    const double x = get_mouseX();
    // Moves of up to 2 pixels are ignored as jitter, and they do not add up because lastX is
    // refreshed either way.
    if (std::abs(lastX - x) > 2) {
        scrollAmount += static_cast<int>(lastX - x);
        keepWithinBounds();
    }
    lastX = static_cast<int>(x);
}

// entry must be one of currentItems, since k stays -1 otherwise.
void BaseScroller::centerSelectedItem(const Ref<BitmapSprite>& entry) {
    if (noScroll) return;
    int k = -1;
    for (std::size_t i = 0; i < currentItems.size(); ++i)
        if (currentItems[i].get() == entry.get()) k = static_cast<int>(i);
    // Entry 4 of 10 with a maximum of 500 gives 200.
    const int target = static_cast<int>(static_cast<double>(k) / currentItems.size() * maxScrollAmount);
    auto props = make<runtime::DynamicObject>();
    props->setField("scrollAmount", runtime::Value(target));
    ::tween::Tweener::tween(Ref<BaseScroller>(this), 0.8, props);
    keepWithinBounds();
    updateItemLocations();
    scrollTweening = true;
}

void BaseScroller::resetScrollAmount() { scrollAmount = 0; }

void BaseScroller::backMouseDown(const Ref<framework::Event>&) { backClickStartScroll = scrollAmount; }

void BaseScroller::backMouseUp(const Ref<framework::Event>&) {
    // A scroll of less than 5 between press and release counts as a tap on the empty strip, a
    // longer one as a drag.
    if (std::abs(scrollAmount - backClickStartScroll) < 5) (*subDeselectItem)();
}

}  // namespace game

using game::BaseScroller;

// The tween in centerSelectedItem names scrollAmount by string, so the registered name and the one
// used there must agree.
RUNTIME_DEFINE_CLASS(BaseScroller, "BaseScroller", game::BitmapSprite, (auto& b) {
    b.template field<&BaseScroller::areaWidth>("areaWidth")
        .template field<&BaseScroller::scrollAmount>("scrollAmount")
        .template field<&BaseScroller::maxScrollAmount>("maxScrollAmount")
        .template field<&BaseScroller::scrollSpeed>("scrollSpeed")
        .template field<&BaseScroller::mouseIsDown>("mouseIsDown")
        .template field<&BaseScroller::noScroll>("noScroll")
        .template field<&BaseScroller::scrollTweening>("scrollTweening")
        .template method<&BaseScroller::update>("update")
        .template method<&BaseScroller::removeAllEventListeners>("removeAllEventListeners")
        .emptyInstance();
})
