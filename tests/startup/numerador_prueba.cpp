// One workstation of the numbering tests: connects as DEMO, says "listo",
// waits for a line on its input, then takes `cantidad` numbers from
// `dominio` as a document would (number, use, increment, commit),
// recording each in prueba_numeros with its domain and session.
//   numerador_prueba <dominio> <cantidad> <sesion> [espera|sinespera|muere]
// "sinespera" reads the domain with FOR UPDATE NOWAIT and tries again while
// another session holds it (message 59 each time); "muere" takes one
// number, says "tomado <n>" and waits, uncommitted, to be killed.

#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4 && args.size() != 5) return 64;
  const QString dominio = args[1];
  const int cantidad = args[2].toInt();
  const QString sesion = args[3];
  const QString modo = args.size() == 5 ? args[4] : QStringLiteral("espera");

  auto guion = std::make_unique<plataforma::InteraccionGuionada>();
  auto* mensajes = guion.get();
  plataforma::instalarInteraccion(std::move(guion));
  auto fallar = [&](int codigo) {
    std::fprintf(stderr, "sesión %s: %s\n", qPrintable(sesion), qPrintable(mensajes->textos().join(" | ")));
    return codigo;
  };

  if (!Func_NalvoGeneral::ConectarBase(ConexionPrincipal, QStringLiteral("DEMO"), QStringLiteral("demo"))) return fallar(1);
  OwnerBase = QStringLiteral("OWNER_NALVO");
  std::printf("listo\n");
  std::fflush(stdout);
  std::string linea;
  std::getline(std::cin, linea);

  using namespace Func_NalvoSecuencias;
  const bool sinEspera = modo == QLatin1String("sinespera");
  const QString ocupado =
      Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT mensaje FROM owner_nalvo.errores_vb WHERE codigo_error = 59"))
          .texto();
  for (int i = 0; i < cantidad; ++i) {
    QString n;
    for (;;) {
      n = ObtenerSecuencia(dominio, sinEspera ? ModoLectura::ParaActualizarSinEspera : ModoLectura::ParaActualizarConEspera,
                           AltaDominio{1, QStringLiteral("Prueba de numeración")});
      if (EsNumeroValido(n) || !sinEspera) break;
      // Taken by another workstation: the one message says so; try again.
      if (mensajes->textos() != QStringList{ocupado}) return fallar(7);
      mensajes->registros.clear();
    }
    if (!EsNumeroValido(n)) return fallar(2);
    if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("INSERT INTO owner_nalvo.prueba_numeros (dominio, numero, sesion) VALUES (") +
                                plataforma::literalTextoSiempre(dominio) + ", " + n + ", " + sesion + ')'))
      return fallar(3);
    if (!IncrementarSecuencia(dominio)) return fallar(4);
    if (modo == QLatin1String("muere")) {
      std::printf("tomado %s\n", qPrintable(n));
      std::fflush(stdout);
      std::getline(std::cin, linea);  // killed before it commits
      return fallar(8);
    }
    if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) return fallar(5);
  }
  return mensajes->textos().isEmpty() ? 0 : fallar(6);
}
