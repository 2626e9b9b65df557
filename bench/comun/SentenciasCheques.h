#pragma once
// The duplicate-cheque check's statement as the program's trace shows it
// (Glob_QMB::ChequeDuplicado, working year 2026), for the benchmarks that
// send it through libpq beside the program.

namespace medicion {

inline constexpr const char* kChequeDuplicado =
    " SELECT banco,sucursal,cuenta_ban,origen_nro  FROM "
    "    (SELECT banco,sucursal,cuenta_ban,origen_tipo,origen_nro      FROM OWNER_NALVO.COMPROBANTES"
    "     WHERE NOT origen_tipo IS NULL        AND NOT origen_nro IS NULL "
    "       AND estado <> 3        AND estado <> 4        AND ejercicio = 2026"
    "     UNION ALL      SELECT banco,sucursal,cuenta_ban,origen_tipo,origen_nro      FROM OWNER_NALVO.COMPROBANTES_REIM"
    "     WHERE NOT origen_tipo IS NULL        AND NOT origen_nro IS NULL        AND ejercicio = 2026"
    "     UNION ALL      SELECT banco,sucursal,cuenta_ban,origen_tipo,origen_nro      FROM OWNER_NALVO.COMPROBANTES_TRAN"
    "     WHERE ejercicio = 2026) vales"
    " WHERE NOT origen_tipo IS NULL    AND NOT origen_nro IS NULL "
    " GROUP BY banco,sucursal,cuenta_ban,origen_tipo,origen_nro "
    " HAVING (substr(origen_tipo,1,2)='CM' or substr(origen_tipo,1,2)='CA')     AND COUNT(1) > 1 ";

}  // namespace medicion
