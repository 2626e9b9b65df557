#pragma once
// The task dispatcher: a menu entry or a toolbar button hands it a task
// code, and it starts that task. One fixed table says, for each code, which
// launcher opens it and with what (task key, title, table, windows, kind
// letter, fiscal year and number). The launchers live in the subsystems
// above this library: each one registers itself here when the program
// starts, so access control never links the task windows.

#include <QString>
#include <functional>
#include <vector>

namespace Despachador {

// One row of the table, as the launcher receives it.
struct Pedido {
  int codigo = 0;
  QString tarea{};           // task key passed; empty when the launcher uses its own
  QString lanzador{};        // the launcher's name ("AbrirParametrica")
  QString titulo{};
  QString tabla{};           // code table or view
  QString ventana{};         // window the launcher opens (master or filter)
  QString ventanaDetalle{};  // line editor of a master/detail task
  QString tipo{};            // kind letter: cancellation kind, print kind, branch class
  QString campos{};          // column list of the income documents
  QString ejercicio{};       // fiscal year and number: "0" asks for no particular record
  QString numero{};
  bool enDesarrollo = false;  // the option exists in the menu but has no task yet
  bool sinEfecto = false;     // the launcher opens nothing (entries generated elsewhere)
};

using Lanzador = std::function<void(const Pedido&)>;

// The table's row for a code, or nullptr when the code has none.
const Pedido* FilaDe(int codigo);
// Every row, in code order.
const std::vector<Pedido>& Tabla();

// Puts `lanzador` behind one code of the table; false (nothing registered)
// for a code the table does not list. A later registration replaces an
// earlier one.
bool Registrar(int codigo, Lanzador lanzador);
// Puts `lanzador` behind every code whose row names `nombreLanzador`;
// answers how many codes it took.
int RegistrarLanzador(const QString& nombreLanzador, const Lanzador& lanzador);
// Forgets one code's launcher, or every launcher (tests).
void Olvidar(int codigo);
void OlvidarTodos();
bool EstaRegistrado(int codigo);

// The exit entry of the menu; the dispatcher does nothing with it.
inline constexpr int kCodigoSalir = 255;

// Starts the task of `codigo` and returns when it has closed. A code
// without a row, or whose launcher has not been registered, shows message
// 139 with the code; an option in development says so. A failure that
// escapes the task is shown and stops there: the caller always gets back.
// While one task runs, another request is ignored.
void Despachar(int codigo);

}  // namespace Despachador
