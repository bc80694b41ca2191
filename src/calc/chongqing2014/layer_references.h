#pragma once

// The code's tables of qsik and ξn as the layer screens show them.

#include "calc/common/layer_reference.h"

namespace korvane::cq2014 {

LayerReference SideResistanceReference();
LayerReference DowndragReference();

}  // namespace korvane::cq2014
