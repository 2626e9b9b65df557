#pragma once
// The demo as the retention document suites start from it: REIM 1 the
// year's last document and REPAD 4 in no document, as before the clerk
// generated REIM 2. The demo's REIM 2 (REPAD 4, its two vouchers waiting
// for their deposit, its entry) is taken out of the suite's database, and
// the line numbers it used are free again.

namespace pruebas {

inline const char* kDemoSinREIM2 =
    "DELETE FROM owner_nalvo.comprobantes_reim WHERE ejercicio = 2026 AND docu_tipo = 'REIM' AND docu_nro = 2;"
    "DELETE FROM owner_nalvo.reim_composicion WHERE ejercicio = 2026 AND docu_tipo = 'REIM' AND docu_nro = 2;"
    "DELETE FROM owner_nalvo.reim_quimbalda WHERE ejercicio = 2026 AND docu_tipo = 'REIM' AND docu_nro = 2;"
    "UPDATE owner_nalvo.ingresos SET reim_nro = NULL WHERE ejercicio = 2026 AND docu_tipo = 'REPAD' AND "
    "reim_nro = 2;"
    "DELETE FROM owner_nalvo.asientos_reng WHERE ejercicio = 2026 AND tipo_ref = 'REIM' AND nro_ref = '2';"
    "DELETE FROM owner_nalvo.asientos a WHERE a.ejercicio = 2026 AND NOT EXISTS (SELECT 1 FROM "
    "owner_nalvo.asientos_reng r WHERE r.ejercicio = a.ejercicio AND r.asiento = a.asiento);"
    "SELECT setval('owner_nalvo.nroorden_reim_seq', 2)";

}  // namespace pruebas
