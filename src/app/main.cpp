// The program's entry: the family's launcher passes four words (user,
// password, installation folder, version).

#include "app/Programa.h"

int main(int argc, char** argv) { return Programa::Correr(argc, argv); }
