// The program as the launcher loads it (Lanzador.cpp): its one entry, the
// only name the module shows.

#include "app/Programa.h"

extern "C" __attribute__((visibility("default"))) int quimbalda_correr(int argc, char** argv,
                                                                       arranque::ConexionesAdelantadas* adelantadas) {
  return Programa::Correr(argc, argv, adelantadas);
}
