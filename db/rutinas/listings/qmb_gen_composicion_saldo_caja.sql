-- aplicar antes de: 7950_composicion_y_resumen_diario.sql

-- qmb_gen_composicion_saldo_caja(usuario, ejercicio, desde, hasta,
-- excluir cierre 'S'/'N', incluir apertura no confirmada 'S'/'N'). Rules:
--   * Replaces every row of p_usuario (row security lets a user write only
--     his own); the caller commits.
--   * The cash balance at p_hasta is split into the documents that make it:
--     the movements of the cash accounts up to p_hasta grouped by document
--     (tipo_ref, nro_ref), each with its net (debit minus credit); a
--     document whose movements cancel out is no part of the balance and
--     gets no row.
--   * orden 0: the balance before p_desde (when p_desde is not January 1
--     and there are movements before it); 1: the opening (APERT); 2: the
--     documents that brought money in (net above zero); 3: those that took
--     it out (net below zero); 4: the closing (CIERR).
--   * fecha is the document's first movement in the period, descripcion
--     that movement's entry heading; cantidad the document's entry lines.
--   * The sum of importe over the user's rows is the cash accounts' balance
--     at p_hasta.
--   * Missing dates, p_desde after p_hasta or dates of another year raise
--     application error 20150 and change nothing.
CREATE OR REPLACE PROCEDURE qmb_gen_composicion_saldo_caja(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                                p_excluir_cierre text, p_incluir_apertura text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  -- The user's own work rows, written with the owner's rights: program
  -- users only read work tables, so a user who may not write holds no
  -- lock on them that a writer's statement waits for.
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
  IF p_desde IS NULL OR p_hasta IS NULL OR p_desde > p_hasta
     OR extract(year FROM p_desde) <> p_ejercicio OR extract(year FROM p_hasta) <> p_ejercicio THEN
    RAISE EXCEPTION 'El rango de fechas de la composición del saldo de caja no es válido' USING ERRCODE = 'QA150';
  END IF;
  DELETE FROM qmb_tmp_composicion_saldo_caja WHERE usuario = p_usuario;
  WITH movs AS (
    SELECT m.*, row_number() OVER (ORDER BY m.fecha, m.asiento, m.asiento_reng) AS n
      FROM qmb_movimientos_caja(p_ejercicio, p_excluir_cierre, p_incluir_apertura) m
     WHERE m.cuenta LIKE '1111%' AND m.fecha < p_hasta + 1
  ), docs AS (
    SELECT CASE WHEN coalesce(m.tipo_ref, '') = 'APERT' THEN 1
                WHEN coalesce(m.tipo_ref, '') = 'CIERR' THEN 4
                WHEN sum(m.ingreso - m.egreso) > 0 THEN 2 ELSE 3 END AS orden,
           min(m.fecha) AS fecha, m.tipo_ref, m.nro_ref,
           (array_agg(m.descripcion ORDER BY m.n))[1] AS descripcion,
           sum(m.ingreso - m.egreso) AS importe, count(*) AS cantidad
      FROM movs m
     WHERE m.fecha >= p_desde
     GROUP BY m.tipo_ref, m.nro_ref
    HAVING sum(m.ingreso - m.egreso) <> 0
    UNION ALL
    SELECT 0, p_desde::timestamp, NULL, NULL, 'Saldo al ' || to_char(p_desde - 1, 'DD/MM/YYYY'),
           sum(m.ingreso - m.egreso), count(*)
      FROM movs m
     WHERE m.fecha < p_desde
    HAVING count(*) > 0
  )
  INSERT INTO qmb_tmp_composicion_saldo_caja (usuario, ejercicio, orden, fecha, docu_tipo, docu_nro, nro_ref,
                                              descripcion, importe, cantidad)
  SELECT p_usuario, p_ejercicio, d.orden, d.fecha, d.tipo_ref,
         CASE WHEN d.nro_ref ~ '^[0-9]{1,10}$' THEN d.nro_ref::numeric END, d.nro_ref,
         substr(d.descripcion, 1, 200), d.importe, d.cantidad
    FROM docs d;
END;
$$;
