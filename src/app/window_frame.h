#pragma once

#include "platform/window_frame.h"
