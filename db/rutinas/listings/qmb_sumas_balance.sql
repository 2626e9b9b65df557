-- aplicar antes de: 7920_balance_y_mayor.sql

-- The treasury balance sheet's sums on a large municipality: the pass over
-- the year's entry lines kept every line in a materialized list (2.8
-- million rows of 250 bytes, written to disk), grouped that list by entry
-- to decide which entries enter and met it again with those entries; that
-- took longer than the whole set-based sum of the same sections. Restated
-- whole with the same rows (see 7920_balance_y_mayor.sql for the rules):
-- what an entry's lines say of it (an opening or a closing line, a line on
-- a treasury account) is taken as the lines stream past, partitioned by
-- entry, and the state and kind of the entry are read from its header, the
-- same for all its lines. One change: an entry none of whose lines
-- carries a reference (a manual entry) was left out whenever the closing
-- movements were excluded (its "has a closing line" was unknown, not
-- false); it now enters like any other entry without a closing line.
CREATE OR REPLACE FUNCTION qmb_sumas_balance(p_ejercicio numeric, p_desde date, p_hasta date, p_excluir_cierre text,
                                             p_manuales text, p_incluir_apertura text)
  RETURNS TABLE (seccion text, clave text, debe numeric, haber numeric)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  WITH tesoreria AS (
    SELECT l.cuenta, CASE WHEN l.cuenta LIKE '1111%' THEN 'CAJA' ELSE 'BANCOS' END AS grupo
      FROM lup_cuentas l
     WHERE l.ejercicio = p_ejercicio AND l.totalizadora = 'N'
       AND (l.cuenta LIKE '1111%' OR (l.cta_fisica = 'S' AND l.cta_banco = 'S' AND l.cod_banco IS NOT NULL))
  ), recursos AS (
    SELECT i.cuenta, min(i.clave) AS clave FROM qmb_cuentas_imputacion i WHERE i.concepto = 'RECURSO' GROUP BY i.cuenta
  ), proveedores AS (
    SELECT DISTINCT i.cuenta FROM qmb_cuentas_imputacion i WHERE i.concepto = 'PROVEEDOR'
  ), lineas AS (
    -- Each line with what its entry says of all its lines (whether one is
    -- an opening or a closing line, whether one moves a treasury account),
    -- read in the order of the entries.
    SELECT r.asiento, a.fech_asien, r.cuenta, r.importe_debe, r.importe_haber, r.tipo_ref, r.nro_ref, t.grupo,
           a.est_asien, a.tipo_asien,
           bool_or(r.tipo_ref = 'APERT') OVER e AS apertura,
           coalesce(bool_or(r.tipo_ref = 'CIERR') OVER e, false) AS cierre,
           bool_or(t.grupo IS NOT NULL) OVER e AS tesoreria
      FROM asientos a
      JOIN asientos_reng r ON r.ejercicio = a.ejercicio AND r.asiento = a.asiento
      LEFT JOIN tesoreria t ON t.cuenta = r.cuenta
     WHERE a.ejercicio = p_ejercicio AND a.fech_asien < p_hasta + 1
    WINDOW e AS (PARTITION BY a.asiento)
  ), clasificadas AS (
    SELECT CASE WHEN l.grupo IS NOT NULL THEN 'T'
                WHEN l.apertura THEN NULL
                WHEN l.fech_asien < p_desde THEN NULL
                WHEN rc.cuenta IS NOT NULL OR l.cuenta LIKE '4%' THEN 'R'
                WHEN pv.cuenta IS NOT NULL OR l.cuenta LIKE '5%' THEN 'G'
                ELSE 'X' END AS seccion,
           CASE WHEN l.grupo IS NOT NULL THEN l.grupo
                WHEN rc.cuenta IS NOT NULL OR l.cuenta LIKE '4%' THEN coalesce(rc.clave, '')
                WHEN pv.cuenta IS NOT NULL OR l.cuenta LIKE '5%' THEN
                  CASE WHEN l.tipo_ref = 'REPA' AND l.nro_ref ~ '^[0-9]{1,8}$' THEN l.nro_ref ELSE '' END
                ELSE l.cuenta END AS clave,
           l.grupo IS NOT NULL AND (l.fech_asien < p_desde OR l.apertura) AS inicial,
           l.importe_debe, l.importe_haber
      FROM lineas l
      LEFT JOIN recursos rc ON rc.cuenta = l.cuenta
      LEFT JOIN proveedores pv ON pv.cuenta = l.cuenta
     WHERE (l.est_asien = 'C' OR (l.apertura AND p_incluir_apertura = 'S'))
       AND NOT (l.cierre AND p_excluir_cierre = 'S')
       AND (l.tesoreria OR (l.tipo_asien = 'M' AND p_manuales = 'S'))
  ), sumas AS (
    SELECT c.seccion, c.clave, sum(c.importe_debe) FILTER (WHERE c.inicial) AS debe_inicial,
           sum(c.importe_haber) FILTER (WHERE c.inicial) AS haber_inicial,
           sum(c.importe_debe) AS debe, sum(c.importe_haber) AS haber
      FROM clasificadas c
     WHERE c.seccion IS NOT NULL
     GROUP BY c.seccion, c.clave
  )
  SELECT 'SI', s.clave, coalesce(s.debe_inicial, 0), coalesce(s.haber_inicial, 0) FROM sumas s WHERE s.seccion = 'T'
  UNION ALL
  SELECT 'SF', s.clave, s.debe, s.haber FROM sumas s WHERE s.seccion = 'T'
  UNION ALL
  SELECT s.seccion, s.clave, s.debe, s.haber FROM sumas s WHERE s.seccion <> 'T'
$$;
