#pragma once

// The failure types live in the platform layer that catches them.
#include "platform/failures.h"
