#pragma once
// Opening a file, a folder, a web page or a program as the desktop does
// (its associated application), or bringing to the front a window of ours
// that already shows it; the user is told why it could not be opened.

#include <QString>
#include <functional>

namespace AperturaArchivos {

// Results keep the shell's numbering, which the messages are keyed by:
// above 32 it opened; 2 file not found, 3 path not found, 5 access denied,
// 31 no application for it...
inline constexpr int kAbierto = 33;

// Opens `archivo` (a path, absolute or under `carpeta`, or a URL such as
// "https://..." or "mailto:..."). An executable file is started with
// `parametros` split as a command line would be, in `carpeta`, without a
// shell between; anything else goes to the desktop's opener.
int AbrirConElEscritorio(const QString& archivo, const QString& parametros, const QString& carpeta);

using Abridor = std::function<int(const QString& archivo, const QString& parametros, const QString& carpeta)>;
// Replaces the opener (tests); an empty one restores AbrirConElEscritorio.
void FijarAbridor(Abridor abridor);

// The text for a result, empty when it says nothing to the user.
QString TextoResultado(int resultado);

// Opens `archivo`, or with `buscarVentana` first looks among the program's
// windows for one titled exactly `tituloVentana` (archivo when empty,
// written back) and brings it to the front. A failure is shown ("Error");
// nothing is returned. `modo` and `reservado` are accepted and unused: the
// window always opens normally.
void EjecutarArchivo(const QString& archivo, const QString& parametros, const QString& carpeta, int modo,
                     int reservado, bool buscarVentana, QString& tituloVentana);

}  // namespace AperturaArchivos
