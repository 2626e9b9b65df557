-- aplicar antes de: 7600_programacion_de_caja.sql

-- Brings the headings and results of scheme (ejercicio, numero) up to date
-- with its detail lines, period by period. The changed line (seccion,
-- orden) is named by the window; the whole scheme is recomputed, which
-- costs the same and never leaves a total behind.
CREATE OR REPLACE PROCEDURE qmb_caif_actualizatotvb(p_ejercicio numeric, p_numero numeric, p_seccion numeric,
                                         p_orden numeric)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  c text;
BEGIN
  FOR k IN 1..12 LOOP
    c := qmb_caif_columna(k);
    EXECUTE format(
      'UPDATE qmb_ahorro_det d SET %1$I = x.importe
         FROM (SELECT array_agg(seccion) AS s, array_agg(orden) AS o, array_agg(%1$I) AS v
                 FROM qmb_ahorro_det WHERE ejercicio = $1 AND numero = $2) a,
              qmb_caif_totales(a.s, a.o, a.v) x
        WHERE d.ejercicio = $1 AND d.numero = $2 AND d.seccion = x.seccion AND d.orden = x.orden
          AND (d.orden = 1) AND d.%1$I IS DISTINCT FROM x.importe', c)
      USING p_ejercicio, p_numero;
  END LOOP;
END;
$$;
