#pragma once

#include "calc/common/stored_texts.h"
