// The program's version numbers, as the build gives them.
#pragma once
#include <QString>

#ifndef ZV_VERSION_MAJOR
#define ZV_VERSION_MAJOR 1
#define ZV_VERSION_MINOR 0
#define ZV_VERSION_PATCH 5
#endif

// "1.0.5": major, minor and revision in decimal without leading zeros.
inline QString VersionText() {
  return QStringLiteral("%1.%2.%3").arg(ZV_VERSION_MAJOR).arg(ZV_VERSION_MINOR).arg(ZV_VERSION_PATCH);
}
