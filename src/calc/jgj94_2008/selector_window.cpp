#include "calc/jgj94_2008/selector_window.h"

TKRV_FRM_GBZJ0::TKRV_FRM_GBZJ0(QWidget* parent) : QWidget(parent) {}
