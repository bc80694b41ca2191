#pragma once

// A save name that is a chain of symbolic links.

#include <unistd.h>

#include <QFile>
#include <QString>

// `name` -> <dir>/l1 -> ... -> <dir>/l<links - 1> -> `end`: `links` links.
inline bool MakeLinkChain(const QString& name, const QString& dir, int links, const QString& end) {
  QString from = name;
  for (int i = 1; i <= links; ++i) {
    const QString to = i == links ? end : dir + QStringLiteral("/l%1").arg(i);
    if (symlink(QFile::encodeName(to).constData(), QFile::encodeName(from).constData()) != 0) return false;
    from = to;
  }
  return true;
}
