#pragma once

// The code's tables of qsik (5.3.5-1) and ξn (5.4.4-1) as the layer screens show them.

#include "calc/common/layer_reference.h"

namespace korvane::jgj94 {

LayerReference SideResistanceReference();
LayerReference DowndragReference();

}  // namespace korvane::jgj94
