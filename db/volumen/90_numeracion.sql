-- The program's numbering goes on after the generated rows: next-number
-- domains past the highest number, last-number domains at it, each bank
-- account's last cheque number at its highest cheque. Then every foreign
-- key of the schema is checked, since the rows were written with the
-- checks off, and the run is recorded. (scripts/db vacuums the database
-- once this transaction commits, as autovacuum would soon after.)

UPDATE secuencias SET valor = (SELECT max(nro_cance) + 1 FROM egresos WHERE ejercicio = 2026)
 WHERE dominio = 'CANC_OP\2026';
UPDATE secuencias SET valor = (SELECT max(docu_nro) + 1 FROM comprobantes WHERE ejercicio = 2026 AND docu_tipo = 'REPA')
 WHERE dominio = 'REPA\2026';
UPDATE secuencias SET valor = (SELECT max(asiento) + 1 FROM asientos WHERE ejercicio = 2026)
 WHERE dominio = 'ASIENTO_LUP\2026';
UPDATE secuencias SET valor = (SELECT max(numero) + 1 FROM qmb_resumenes_bancarios)
 WHERE dominio = 'MOV_BANCARIOS\';
UPDATE secuencias SET valor = (SELECT max(cod_ben) + 1 FROM beneficiarios)
 WHERE dominio = 'BENEFICIARIO\';
UPDATE secuencias SET valor = (SELECT max(origen_nro) FROM comprobantes WHERE ejercicio = 2026 AND origen_tipo = 'OB')
 WHERE dominio = 'OB\2026';
UPDATE lup_cuentas l SET nro_comprob = c.ultimo
  FROM (SELECT cuenta, max(origen_nro) AS ultimo FROM comprobantes
         WHERE ejercicio = 2026 AND substr(origen_tipo, 1, 2) IN ('CM', 'CA') AND cuenta LIKE '11129%'
         GROUP BY cuenta) c
 WHERE l.ejercicio = 2026 AND l.cuenta = c.cuenta;

-- Statistics of what grew, for the check below and for the program.
ANALYZE lup_cuentas;
ANALYZE proveedores;
ANALYZE beneficiarios;
ANALYZE cuentas_beneficiarios;
ANALYZE orden_pago;
ANALYZE orden_pago_deduc;
ANALYZE egresos;
ANALYZE egresos_pagado;
ANALYZE retenciones;
ANALYZE comprobantes;
ANALYZE formulario_otb;
ANALYZE asientos;
ANALYZE asientos_reng;
ANALYZE qmb_resumenes_bancarios;
ANALYZE qmb_resumenes_bancarios_mov;
ANALYZE jurisdicciones;
ANALYZE dependencias;

-- Every foreign key holds (a NULL in any of its columns exempts a row, as
-- the keys are MATCH SIMPLE).
DO $$
DECLARE
  v_clave record;
  v_huerfanos bigint;
BEGIN
  FOR v_clave IN
    SELECT c.conname, c.conrelid::regclass AS hija, c.confrelid::regclass AS madre,
           string_agg(format('h.%I IS NOT NULL', ah.attname), ' AND ' ORDER BY u.n) AS completas,
           string_agg(format('m.%I = h.%I', am.attname, ah.attname), ' AND ' ORDER BY u.n) AS iguales
      FROM pg_constraint c
     CROSS JOIN LATERAL unnest(c.conkey, c.confkey) WITH ORDINALITY AS u (hija, madre, n)
      JOIN pg_attribute ah ON ah.attrelid = c.conrelid AND ah.attnum = u.hija
      JOIN pg_attribute am ON am.attrelid = c.confrelid AND am.attnum = u.madre
     WHERE c.contype = 'f' AND c.connamespace = 'owner_nalvo'::regnamespace
     GROUP BY c.oid, c.conname, c.conrelid, c.confrelid
  LOOP
    EXECUTE format('SELECT count(*) FROM %s h WHERE %s AND NOT EXISTS (SELECT 1 FROM %s m WHERE %s)',
                   v_clave.hija, v_clave.completas, v_clave.madre, v_clave.iguales)
      INTO v_huerfanos;
    IF v_huerfanos > 0 THEN
      RAISE EXCEPTION 'El municipio de volumen rompe la clave % de %: % filas sin su fila en %',
        v_clave.conname, v_clave.hija, v_huerfanos, v_clave.madre;
    END IF;
  END LOOP;
END
$$;

INSERT INTO public.qb_volumen (n) SELECT n FROM vol_param;
