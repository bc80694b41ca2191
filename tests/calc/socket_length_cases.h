#pragma once

// Socket lengths a result file writes as its grid shows them: an exponent
// form whole, the system's decimal separator swapped for a point.

#include <QLocale>

struct SocketLengthCase {
  QLocale locale;
  const char* typed;  // the sweep's socket row, in mm
  const char* shown;  // the grid's cell, in m
};

inline const SocketLengthCase kSocketLengthCases[] = {
    {QLocale::c(), "1.23456789E13", "1.23456789E10"},
    {QLocale::c(), "3E150", "3E147"},
    {QLocale::c(), "2500", "2.50"},
    {QLocale(QLocale::German), "1.23456789E13", "1.23456789E10"},
    {QLocale(QLocale::German), "2500", "2.50"},
};

// Sets a case's locale; the C locale again at the end of the scope.
class SocketLengthLocale {
 public:
  explicit SocketLengthLocale(const SocketLengthCase& c) { QLocale::setDefault(c.locale); }
  ~SocketLengthLocale() { QLocale::setDefault(QLocale::c()); }
  SocketLengthLocale(const SocketLengthLocale&) = delete;
  SocketLengthLocale& operator=(const SocketLengthLocale&) = delete;
};
