-- aplicar antes de: 3010_rutinas_confirmacion.sql

-- Payees of one kind paid out of what is available, in the order given:
-- each up to what it is still owed, until nothing is left.
CREATE OR REPLACE FUNCTION qb_pagar_en_orden(p_fecha date, p_ejercicio numeric, p_nro_cance numeric, p_tipo_ben text,
                                  p_codigos numeric[], p_saldos numeric[], p_disponible numeric)
  RETURNS void
  LANGUAGE sql
  SET search_path = owner_nalvo, pg_temp
AS $$
  INSERT INTO comprobantes
  SELECT c.*
    FROM (SELECT u.codigo, u.saldo, u.orden,
                 coalesce(sum(u.saldo) OVER (ORDER BY u.orden ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)
                   AS antes
            FROM unnest(p_codigos, p_saldos) WITH ORDINALITY AS u (codigo, saldo, orden)) x
   CROSS JOIN LATERAL qb_comprobante_nuevo(p_fecha, p_ejercicio, p_nro_cance, p_tipo_ben, x.codigo,
                                           least(x.saldo, p_disponible - x.antes)) c
   WHERE x.antes < p_disponible
   ORDER BY x.orden;
$$;
