#pragma once
// What the revenue classifier window decides without a screen: the level
// of an item code, which edit buttons an item offers, and the number a new
// child takes among its siblings.

#include <QString>
#include <QVector>

namespace ReglasRecursos {

// 1 tipo, 2 clase, 3 concepto, 4 subconcepto, from the seven-character
// code "TTCCCSS" (tipo 2, clase 1, concepto 2, subconcepto 2).
int NivelDeCodigo(const QString& codigo);

struct Botones {
  bool agregar = false;
  bool modificar = false;
  bool borrar = false;
};
// The edit buttons an item offers: nothing for an item the budget uses
// (formulario2) or a tipo; a clase takes children and is renamed while it
// is a detail item; a concepto takes children unless it is a summary item
// without any, and is deleted while it is a childless detail item; a
// subconcepto is renamed and deleted.
Botones BotonesSegunItem(int nivel, bool totalizadora, bool tieneHijos, bool usadoEnPresupuesto);

// The lowest number from 1 to 99 that no sibling has, or 0 when all 99
// are taken (the code would outgrow its two digits).
int ProximoNumeroLibre(const QVector<int>& usados);

// The code of a new child of `padre` (a clase or a concepto) numbered n.
QString CodigoHijo(const QString& padre, int n);

}  // namespace ReglasRecursos
