/*
 * Builds a one-pixel sprite that does not scroll and, on draw, writes one stretched tile record
 * for it into a batch of each shown camera.
 */
#include "EngBGSprite.h"

#include "engine/EngCamera.h"
#include "engine/EngG.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"

namespace engine {

using runtime::Ref;

EngBGSprite::EngBGSprite() : EngSprite(0, 0) {
    makeGraphic(1, 1, 0, true, EngG::bitmap->getUniqueKey("bg_graphic_"));
    scrollFactor->set(0, 0);
}

void EngBGSprite::draw() {
    for (const Ref<EngCamera>& camera : get_cameras()) {
        if (!camera || !camera->visible || !camera->exists) continue;
        DrawStackItem* item = camera->getDrawStackItem(cachedGraphics, isColored, _blendInt, false);
        // The tile is placed by its centre and its single pixel scaled to the camera size: for 640
        // by 480 the record starts 320, 240, tile id, 640, 0, 0, 480.
        _point->set(camera->width * 0.5, camera->height * 0.5);
        int n = item->position;
        for (double v : {_point->x, _point->y, static_cast<double>(frame->tileID), static_cast<double>(camera->width), 0.0,
                         0.0, static_cast<double>(camera->height)})
            item->write(n++, v);
        if (isColored) {
            item->write(n++, _red);
            item->write(n++, _green);
            item->write(n++, _blue);
        }
        item->write(n++, alpha);
        // Moves the batch's end past the new record, by 8 values or by 11 when coloured; without
        // this the next tile would overwrite it.
        item->position = n;
    }
}

}  // namespace engine

using engine::EngBGSprite;

RUNTIME_DEFINE_CLASS(EngBGSprite, "engine.system.layer.EngBGSprite", engine::EngSprite, (auto& b) {
    b.emptyInstance();
})
