/*
 * Makes one point at (0, 0) during static initialisation.
 */
#include "C.h"

namespace game {

const runtime::Ref<framework::Point> C::POINT_0 = runtime::make<framework::Point>(0, 0);

}  // namespace game
