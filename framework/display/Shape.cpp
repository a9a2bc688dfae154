/*
 * Registers Shape and gives it a plain native display node.
 */
#include "Shape.h"

namespace framework {

namespace {
// Runs as a base-class argument, before a constructor body could, so initClass is called here
// first.
runtime::Value newShapeNode() {
    DisplayObject::initClass();
    return DisplayObject::media_create_display_object();
}
}  // namespace

Shape::Shape() : DisplayObject(newShapeNode(), "Shape") {}

RUNTIME_DEFINE_CLASS(Shape, "framework._native.display.Shape", DisplayObject, (auto& b) {
    b.constructor([](const runtime::Value*, int) -> runtime::Ref<runtime::Object> { return runtime::make<Shape>(); });
})

}  // namespace framework
