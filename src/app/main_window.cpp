#include "app/main_window.h"

TKRV_FRM::TKRV_FRM(QWidget* parent) : QWidget(parent) { resize(400, 740); }
