/*
 * Publishes the four channel selectors to the runtime as static fields under their own names, with
 * no constructor registered.
 */
#include "BitmapDataChannel.h"

namespace framework {

namespace {
// Variables initialised from the constants, whose addresses the registration below takes as
// template arguments.
int CHANNEL_RED_ = BitmapDataChannel::RED, CHANNEL_GREEN_ = BitmapDataChannel::GREEN,
    CHANNEL_BLUE_ = BitmapDataChannel::BLUE, CHANNEL_ALPHA_ = BitmapDataChannel::ALPHA;
}  // namespace

RUNTIME_DEFINE_CLASS(BitmapDataChannel, "framework._native.display.BitmapDataChannel", runtime::Object, (auto& b) {
    b.template staticField<&CHANNEL_RED_>("RED")
        .template staticField<&CHANNEL_GREEN_>("GREEN")
        .template staticField<&CHANNEL_BLUE_>("BLUE")
        .template staticField<&CHANNEL_ALPHA_>("ALPHA");
})

}  // namespace framework
