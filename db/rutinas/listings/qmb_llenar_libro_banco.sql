-- aplicar antes de: 7800_libro_bancos_y_conciliacion.sql

-- The bank book of the user (both orders), by the rules of db 7800. The
-- statement is written for the date column of the book's order and for
-- one account or all of them, and planned for the values of the call: the
-- dates and the account then bound every branch of the view.
CREATE OR REPLACE FUNCTION qmb_llenar_libro_banco(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                                  p_cuenta text, p_excluir_sin_mov text, p_excluir_cierre text,
                                                  p_incluir_apertura text, p_por_documento boolean) RETURNS bigint
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
  SET work_mem = '64MB'
  SET random_page_cost = 1.1
AS $$
DECLARE
  v_cuenta text := coalesce(btrim(p_cuenta), '');
  v_dia    text := CASE WHEN p_por_documento THEN 'fecha_doc' ELSE 'fecha' END;
  v_filas  bigint;
BEGIN
  -- The user's own work rows, written with the owner's rights: program
  -- users only read work tables, so a user who may not write holds no
  -- lock on them that a writer's statement waits for.
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
  IF p_desde IS NULL OR p_hasta IS NULL OR p_desde > p_hasta THEN
    RAISE EXCEPTION 'El rango de fechas del libro banco no es válido' USING ERRCODE = 'QA150';
  END IF;
  -- The user's rows by the work table's index (the column is an integer).
  DELETE FROM qmb_tmp_libro_bcos WHERE usuario = p_usuario::integer;
  -- $1 user, $2 year, $3 from, $4 to, $5 account ('' for all), $6 exclude
  -- accounts without movements, $7 exclude closing, $8 include unconfirmed
  -- opening. The balance row of an account comes first in its order (the
  -- from-date, tipo 'S' before 'I' and 'E'), so it has movements in the
  -- period exactly when a row follows it. The running balance is kept by
  -- account (its place, an integer); the book of one account has no
  -- partition to keep, and its sort then begins with the date. The kind
  -- sorts as a small integer ('S', 'I', 'E': the order of tipo descending;
  -- an annulment, which gives back what a payment took, sorts with the
  -- payments, so the running balance never shows money the account did not
  -- yet have) and the origin and document numbers as bigint (their columns
  -- are integral numerics of at most ten digits): the same order, compared
  -- without text or numeric arithmetic. The sort keys are the rows' first
  -- columns, all of fixed width, so each comparison reads them at a known
  -- place instead of walking the row past its texts. A document annulled
  -- on a day it also pays (within its kind, a document is its number; an
  -- entry's lines are their entry) is listed whole at its first voucher:
  -- all of its vouchers, then their annulments in the reverse order, so the
  -- running balance goes back through the balances its payments left and
  -- never shows one the account did not have (one voucher given back while
  -- another still out). Such documents are few (one row in twenty of the
  -- busiest account's year): they are found from the annulments alone and
  -- numbered, the rows of each picked out by a hash join, and only their
  -- first voucher is looked for, by that number; sorting every row of the
  -- book by account, day, kind and document to find them cost more than
  -- the running balance's own sort. A voucher replaced on its own account
  -- books nothing: its return and its replacement's outflow are listed
  -- without amounts (the money left once, with the first voucher), so the
  -- columns add up to the ledger's debit and credit. Each row also gets its
  -- place in the report's order, which the report reads by: its account's
  -- place among the book's accounts (bank, branch, account number, then the
  -- ledger account) in the upper digits, its place in the account's window
  -- below them.
  EXECUTE format($sql$
    WITH cuentas AS MATERIALIZED (
      SELECT l.cuenta, l.cod_banco, l.num_sucursal, l.nro_cuenta,
             row_number() OVER (ORDER BY l.cod_banco, l.num_sucursal, l.nro_cuenta, l.cuenta) * 1000000000 AS lugar
        FROM lup_cuentas l
       WHERE l.ejercicio = $2 AND l.cta_fisica = 'S' AND l.cta_banco = 'S' AND l.cod_banco IS NOT NULL
         AND ($5 = '' OR l.cuenta = $5)
    ), anteriores AS (
      SELECT m.cuenta, sum(m.ingreso - m.egreso) AS saldo
        FROM qmb_vis_movimientos_banco m
       WHERE m.ejercicio = $2 %2$s AND m.%1$I < $3 AND NOT m.sin_movimiento
         AND qmb_movimiento_incluido(m.origen_tipo, m.confirmado, $7, $8)
       GROUP BY m.cuenta
    ), filas AS (
      SELECT c.cuenta, c.cod_banco, c.num_sucursal, c.nro_cuenta, c.lugar, $3::timestamp AS fecha, $3::timestamp AS fecha_doc,
             $3::timestamp AS dia, 'S' AS tipo, 0 AS orden_tipo, NULL::varchar AS origen_tipo,
             NULL::numeric AS origen_nro, NULL::varchar AS docu_tipo, NULL::numeric AS docu_nro,
             'Saldo anterior'::varchar AS descripcion, 0::numeric AS ingreso, 0::numeric AS egreso,
             coalesce(a.saldo, 0) AS importe, 0 AS anulacion
        FROM cuentas c
        LEFT JOIN anteriores a ON a.cuenta = c.cuenta
      UNION ALL
      SELECT c.cuenta, c.cod_banco, c.num_sucursal, c.nro_cuenta, c.lugar, m.fecha, m.fecha_doc, m.%1$I,
             CASE WHEN m.ingreso <> 0 THEN 'I' ELSE 'E' END, m.orden_tipo, m.origen_tipo, m.origen_nro,
             m.docu_tipo, m.docu_nro,
             CASE WHEN m.sin_movimiento
                  THEN left(m.descripcion || ' (reemplazo en la misma cuenta, sin movimiento de fondos)', 200)
                  ELSE m.descripcion END,
             CASE WHEN m.sin_movimiento THEN 0 ELSE m.ingreso END,
             CASE WHEN m.sin_movimiento THEN 0 ELSE m.egreso END,
             CASE WHEN m.sin_movimiento THEN 0 ELSE m.ingreso - m.egreso END, m.anulacion
        FROM qmb_vis_movimientos_banco m
        JOIN cuentas c ON c.cuenta = m.cuenta
       WHERE m.ejercicio = $2 %2$s AND m.%1$I >= $3 AND m.%1$I < $4 + 1
         AND qmb_movimiento_incluido(m.origen_tipo, m.confirmado, $7, $8)
    ), bloques AS (
      -- The documents annulled on a day they pay, each once, by the
      -- annulments alone (null type and number kept apart from '' and 0).
      SELECT m.cuenta, m.%1$I AS dia, m.orden_tipo, m.docu_tipo IS NULL AS sin_tipo, coalesce(m.docu_tipo, '') AS docu_tipo,
             (CASE WHEN m.docu_tipo = 'AS' THEN m.origen_nro ELSE m.docu_nro END)::bigint IS NULL AS sin_documento,
             coalesce((CASE WHEN m.docu_tipo = 'AS' THEN m.origen_nro ELSE m.docu_nro END)::bigint, 0) AS documento,
             row_number() OVER () AS bloque
        FROM qmb_vis_movimientos_banco m
       WHERE m.anulacion = 1 AND m.ejercicio = $2 %2$s AND m.%1$I >= $3 AND m.%1$I < $4 + 1
         AND qmb_movimiento_incluido(m.origen_tipo, m.confirmado, $7, $8)
       GROUP BY 1, 2, 3, 4, 5, 6, 7
    ), claves AS (
      SELECT f.lugar, f.dia, CASE WHEN f.tipo = 'S' THEN 0 WHEN f.tipo = 'I' AND f.anulacion = 0 THEN 1 ELSE 2 END AS clase,
             f.orden_tipo, f.docu_nro::bigint AS docu_n, f.anulacion,
             (CASE WHEN f.anulacion = 1 THEN -f.origen_nro ELSE f.origen_nro END)::bigint AS origen_n,
             f.origen_nro::bigint AS origen_o, b.bloque,
             f.cuenta, f.cod_banco, f.num_sucursal, f.nro_cuenta, f.fecha, f.fecha_doc, f.tipo, f.origen_tipo,
             f.origen_nro, f.docu_tipo, f.docu_nro, f.descripcion, f.ingreso, f.egreso, f.importe
        FROM filas f
        LEFT JOIN bloques b
          ON f.tipo <> 'S' AND NOT (f.tipo = 'I' AND f.anulacion = 0) AND b.cuenta = f.cuenta AND b.dia = f.dia
         AND b.orden_tipo = f.orden_tipo AND b.sin_tipo = (f.docu_tipo IS NULL) AND b.docu_tipo = coalesce(f.docu_tipo, '')
         AND b.sin_documento = ((CASE WHEN f.docu_tipo = 'AS' THEN f.origen_nro ELSE f.docu_nro END)::bigint IS NULL)
         AND b.documento = coalesce((CASE WHEN f.docu_tipo = 'AS' THEN f.origen_nro ELSE f.docu_nro END)::bigint, 0)
    ), documentos AS (
      SELECT f.lugar, f.dia, f.clase, f.orden_tipo,
             CASE WHEN f.bloque IS NULL THEN f.origen_o ELSE min(f.origen_o) OVER d END AS primero,
             f.docu_n, f.anulacion, f.origen_n,
             f.cuenta, f.cod_banco, f.num_sucursal, f.nro_cuenta, f.fecha, f.fecha_doc, f.tipo, f.origen_tipo,
             f.origen_nro, f.docu_tipo, f.docu_nro, f.descripcion, f.ingreso, f.egreso, f.importe
        FROM claves f
      WINDOW d AS (PARTITION BY f.bloque)
    ), libro AS (
      SELECT f.*,
             sum(f.importe) OVER w AS saldo,
             lead(f.tipo) OVER w AS siguiente,
             f.lugar + row_number() OVER w AS orden
        FROM documentos f
      WINDOW w AS (%3$s
                   ORDER BY f.dia, f.clase, f.orden_tipo, f.primero, f.docu_n, f.anulacion, f.origen_n
                   ROWS UNBOUNDED PRECEDING)
    )
    INSERT INTO qmb_tmp_libro_bcos (usuario, ejercicio, banco, sucursal, cuenta, cuenta_log, fecha, fecha_doc, tipo,
                                    origen_tipo_orden, origen_tipo, origen_nro, docu_tipo, docu_nro, descripcion,
                                    ingreso, egreso, saldo, orden)
    SELECT $1, $2, b.cod_banco, b.num_sucursal, b.nro_cuenta, b.cuenta, b.fecha, b.fecha_doc, b.tipo, b.orden_tipo,
           b.origen_tipo, b.origen_nro, b.docu_tipo, b.docu_nro, b.descripcion, b.ingreso, b.egreso, b.saldo, b.orden
      FROM libro b
     WHERE $6 <> 'S' OR b.tipo <> 'S' OR b.siguiente IS NOT NULL
    $sql$, v_dia, CASE WHEN v_cuenta = '' THEN '' ELSE 'AND m.cuenta = $5' END,
                  CASE WHEN v_cuenta = '' THEN 'PARTITION BY f.lugar' ELSE '' END)
    USING p_usuario, p_ejercicio, p_desde, p_hasta, v_cuenta, p_excluir_sin_mov, p_excluir_cierre, p_incluir_apertura;
  GET DIAGNOSTICS v_filas = ROW_COUNT;
  RETURN v_filas;
END;
$$;
