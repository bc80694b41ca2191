#pragma once

#include "platform/restyle.h"
