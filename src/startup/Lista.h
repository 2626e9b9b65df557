#pragma once
// A text with separators used as a numbered list of items.

#include <QString>
#include <QStringList>
#include <QVariant>

class Lista {
 public:
  QString Separador = QStringLiteral(",");
  int count = 0;
  QString pfsCadena;

  void Init(const QString& sCadena, const QString& sSeparador = QString());
  // Item ItemN counted from 1; an empty variant (after the internal-error
  // message) when out of range.
  QVariant GetItemArray(int ItemN) const;
  QStringList GetArray() const { return items_; }
  QString GetCadena() const { return items_.join(Separador); }

 private:
  QStringList items_;
};
