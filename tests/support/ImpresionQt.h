#pragma once
// Lets test failures print Qt texts readably.

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '[';
  for (const auto& s : l) *os << '"' << s.toStdString() << "\" ";
  *os << ']';
}
