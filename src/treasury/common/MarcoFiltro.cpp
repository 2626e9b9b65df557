/*
 * Builds the common frame of a filter window in steps: Crear makes the group box with a column of
 * check boxes, the caller can add its fields through Grilla, and Terminar adds the bottom row and
 * lays everything out.
 */
#include "treasury/common/MarcoFiltro.h"

#include "forms/VentanaFiltro.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace MarcoFiltro {

QGroupBox* Crear(VentanaFiltro& ventana, const QString& nombre, const std::vector<const char*>& titulos,
                 std::vector<QCheckBox*>& checks) {
  auto* marco = new QGroupBox(QStringLiteral("Filtrado por:"), &ventana);
  marco->setObjectName(nombre);
  auto* filas = new QGridLayout(marco);
  filas->setColumnStretch(1, 1);
  filas->setColumnStretch(3, 1);
  // The size of checks serves as both row and name suffix, so it must start empty: the first title
  // becomes Check0 in row 0.
  checks.clear();
  for (const char* t : titulos) {
    auto* c = new QCheckBox(QString::fromUtf8(t), marco);
    c->setObjectName(QStringLiteral("Check%1").arg(checks.size()));
    filas->addWidget(c, int(checks.size()), 0);
    checks.push_back(c);
  }
  return marco;
}

// The cast is unchecked and holds only for a box made by Crear, which installs a QGridLayout.
QGridLayout* Grilla(QGroupBox& marco) { return static_cast<QGridLayout*>(marco.layout()); }

void Terminar(VentanaFiltro& ventana, QGroupBox* marco,
              const std::vector<std::pair<const char*, const char*>>& botones) {
  ventana.ChkMinMax = new QCheckBox(QString::fromUtf8("A&plica mínimo y máximo"), &ventana);
  ventana.ChkMinMax->setObjectName(QStringLiteral("ChkMinMax"));
  auto* fila = new QHBoxLayout;
  fila->addWidget(ventana.ChkMinMax);
  fila->addStretch(1);
  for (const auto& [nombre, texto] : botones) {
    auto* b = new QPushButton(QString::fromUtf8(texto), &ventana);
    b->setObjectName(QString::fromLatin1(nombre));
    fila->addWidget(b);
  }
  // Becomes the window's own layout, so this runs once per window.
  auto* capa = new QVBoxLayout(&ventana);
  capa->addWidget(marco);
  capa->addLayout(fila);
  capa->addWidget(ventana.BarradeEstado());
}

}  // namespace MarcoFiltro
