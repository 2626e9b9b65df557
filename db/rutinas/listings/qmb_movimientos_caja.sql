-- aplicar antes de: 7900_libro_caja.sql

CREATE OR REPLACE FUNCTION qmb_movimientos_caja(p_ejercicio numeric, p_excluir_cierre text, p_incluir_apertura text)
  RETURNS TABLE (fecha timestamp(0), asiento numeric, asiento_reng numeric, cuenta varchar, tipo_ref varchar,
                 nro_ref varchar, descripcion varchar, ingreso numeric, egreso numeric)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT a.fech_asien, r.asiento, r.asiento_reng, r.cuenta, r.tipo_ref, r.nro_ref,
         coalesce(substr(a.encabezado, 1, 200), 'Asiento ' || r.asiento)::varchar, r.importe_debe, r.importe_haber
    FROM asientos_reng r
    JOIN asientos a ON a.ejercicio = r.ejercicio AND a.asiento = r.asiento
    JOIN lup_cuentas l ON l.ejercicio = r.ejercicio AND l.cuenta = r.cuenta
   WHERE r.ejercicio = p_ejercicio AND l.totalizadora = 'N'
     AND (l.cuenta LIKE '1111%' OR (l.cta_fisica = 'S' AND l.cta_banco = 'S' AND l.cod_banco IS NOT NULL))
     AND qmb_movimiento_incluido(coalesce(r.tipo_ref, ''), CASE WHEN a.est_asien = 'C' THEN 'S' ELSE 'N' END,
                                 p_excluir_cierre, p_incluir_apertura)
$$;
