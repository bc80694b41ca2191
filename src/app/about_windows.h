#pragma once

#include "calc/common/about_windows.h"
