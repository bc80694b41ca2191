#include "tools/interpolation/interpolation_window.h"

TChaZhi_FRM::TChaZhi_FRM(QWidget* parent) : QWidget(parent) { setWindowTitle(QStringLiteral("插值计算")); }
