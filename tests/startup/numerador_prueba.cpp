// One workstation of the ten-session numbering test: connects as DEMO,
// says "listo", waits for a line on its input, then takes `cantidad`
// numbers from `dominio` as a document would (number, use, increment,
// commit), recording each in prueba_numeros.
//   numerador_prueba <dominio> <cantidad> <sesion>

#include "platform/Interaccion.h"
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
  if (args.size() != 4) return 64;
  const QString dominio = args[1];
  const int cantidad = args[2].toInt();
  const QString sesion = args[3];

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
  for (int i = 0; i < cantidad; ++i) {
    const QString n = ObtenerSecuencia(dominio, ModoLectura::ParaActualizarConEspera,
                                       AltaDominio{1, QStringLiteral("Prueba de diez sesiones")});
    if (!EsNumeroValido(n)) return fallar(2);
    if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("INSERT INTO owner_nalvo.prueba_numeros (numero, sesion) VALUES (") + n +
                                ", " + sesion + ')'))
      return fallar(3);
    if (!IncrementarSecuencia(dominio)) return fallar(4);
    if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) return fallar(5);
  }
  return mensajes->textos().isEmpty() ? 0 : fallar(6);
}
