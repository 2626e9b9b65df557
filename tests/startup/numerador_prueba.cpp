// One workstation of the ten-session numbering test: connects as DEMO,
// says "listo", waits for a line on its input, then takes `cantidad`
// numbers from `dominio` as a document would (number, use, increment,
// commit), recording each in prueba_numeros. With "sinespera" it reads
// without waiting and tries again when the row is busy (message 59 and
// nothing else); it ends by printing how many times it was refused.
//   numerador_prueba <dominio> <cantidad> <sesion> [sinespera]

#include "platform/Interaccion.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4 && args.size() != 5) return 64;
  const QString dominio = args[1];
  const int cantidad = args[2].toInt();
  const QString sesion = args[3];
  const bool sinEspera = args.size() == 5 && args[4] == QLatin1String("sinespera");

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
  const ModoLectura modo = sinEspera ? ModoLectura::ParaActualizarSinEspera : ModoLectura::ParaActualizarConEspera;
  int rechazos = 0;
  for (int i = 0; i < cantidad; ++i) {
    const QString n = ObtenerSecuencia(dominio, modo, AltaDominio{1, QStringLiteral("Prueba de diez sesiones")});
    if (sinEspera && n == QLatin1String("-1") && UltimoErrorNativo == 54) {
      ++rechazos;
      mensajes->registros.clear();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      --i;
      continue;
    }
    if (!EsNumeroValido(n)) return fallar(2);
    if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("INSERT INTO owner_nalvo.prueba_numeros (numero, sesion) VALUES (") + n +
                                ", " + sesion + ')'))
      return fallar(3);
    if (!IncrementarSecuencia(dominio)) return fallar(4);
    if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) return fallar(5);
  }
  std::printf("%d\n", rechazos);
  return mensajes->textos().isEmpty() ? 0 : fallar(6);
}
