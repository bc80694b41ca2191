#include "calc/building/gb50007_window.h"
