-- aplicar antes de: 3010_rutinas_confirmacion.sql

-- What the cancellation being entered still has to pay: that liquid total
-- less the vouchers in force it holds, those of kind p_excepto (the ones
-- the caller is about to replace) left aside.
CREATE OR REPLACE FUNCTION qb_saldo_de_la_entrada(p_ejercicio numeric, p_nro_cance numeric, p_tipo_cance text, p_excepto text)
  RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT qb_liquido_de_la_entrada(p_ejercicio, p_nro_cance, p_tipo_cance)
         - (SELECT coalesce(sum(c.importe), 0) FROM comprobantes c
             WHERE c.ejercicio = p_ejercicio AND c.nro_cance = p_nro_cance AND c.estado IN (1, 2)
               AND c.tipo_ben IS DISTINCT FROM p_excepto)
$$;
