#pragma once
// What the treasury's filter windows lay out alike: the frame "Filtrado
// por:" with one check box per row, and below it the row of ChkMinMax and
// the window's buttons, then the status bar. Each filter window adds its
// own boxes to the frame's grid and registers its rows.

#include <QString>
#include <utility>
#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class VentanaFiltro;

namespace MarcoFiltro {

// The frame named `nombre`, with a check box per caption (named Check0,
// Check1...) in the first column of its grid, row by row, into `checks`.
// Columns 1 and 3 of the grid stretch (the "from" and "to" boxes).
QGroupBox* Crear(VentanaFiltro& ventana, const QString& nombre, const std::vector<const char*>& titulos,
                 std::vector<QCheckBox*>& checks);
QGridLayout* Grilla(QGroupBox& marco);

// Lays the frame out above ChkMinMax and the buttons (object name,
// caption) and the status bar.
void Terminar(VentanaFiltro& ventana, QGroupBox* marco,
              const std::vector<std::pair<const char*, const char*>>& botones);

}  // namespace MarcoFiltro
