-- aplicar antes de: 7300_documentos_de_retenciones.sql

-- The accounts and signed amounts of a document's entry: the retentions it
-- grouped to the debit, by their account; each line paid by a live voucher
-- (estado other than 'D') to the credit of the voucher's account. A line
-- whose voucher was annulled and replaced counts once, by its live voucher.
CREATE OR REPLACE FUNCTION qb_reim_movimientos(p_ejercicio numeric, p_nro numeric)
  RETURNS TABLE (cuenta varchar, importe numeric)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT r.cuenta::varchar, sum(r.importe)
    FROM ingresos i
    JOIN retenciones r ON r.ejercicio = i.ejercicio AND r.nro_cance = i.nro_cance
   WHERE i.ejercicio = p_ejercicio AND i.docu_tipo = 'REPAD' AND i.reim_nro = p_nro
   GROUP BY r.cuenta
  UNION ALL
  SELECT c.cuenta::varchar, -sum(l.importe)
    FROM reim_composicion l
    JOIN comprobantes_reim c ON c.ejercicio = l.ejercicio AND c.docu_tipo = l.docu_tipo AND c.docu_nro = l.docu_nro
                            AND c.cod_ret = l.cod_ret AND c.cuenta = l.cuenta AND c.orden = l.orden
   WHERE l.ejercicio = p_ejercicio AND l.docu_tipo = 'REIM' AND l.docu_nro = p_nro AND c.estado <> 'D'
   GROUP BY c.cuenta
$$;
