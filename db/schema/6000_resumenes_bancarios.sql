-- Bank statements: the running balance of a line, the numbering of a new
-- statement and the deletion of a statement, each one step the statement
-- window calls inside its own transaction.

-- The balance after line p_orden of statement p_numero: the balance before
-- the statement plus its credits less its debits up to that line, in line
-- order; null when the statement has no line up to p_orden. The statement
-- window reads the balances of a whole statement from
-- qmb_vis_resumenes_saldo in one windowed sum; this serves single lines
-- (the balance before a line being added).
CREATE FUNCTION QMB_SALDO_MOV_RESUMEN(p_numero numeric, p_orden numeric) RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT r.saldo_ant + sum(m.credito - m.debito)
    FROM qmb_resumenes_bancarios r
    JOIN qmb_resumenes_bancarios_mov m ON m.numero = r.numero AND m.orden <= p_orden
   WHERE r.numero = p_numero
   GROUP BY r.saldo_ant
$$;

-- Saves the new statement held under the provisional number p_provisorio:
-- takes the next number of "MOV_BANCARIOS\" (the domain is created at 1
-- when missing), copies the header under it, moves the lines, deletes the
-- provisional header and advances the domain. The domain row is waited for
-- a few seconds, so two users saving at once get consecutive numbers; when
-- it stays busy the call fails with the lock error (native 54). Every step
-- checks the rows it touched: a provisional header missing (QA172), a
-- statement without lines (QA173) or a domain row that did not advance
-- (QA174) fail the whole call, so nothing of it remains and the caller's
-- statement stays under its provisional number. Returns the new number.
CREATE FUNCTION qmb_numerar_resumen_bancario(p_provisorio numeric) RETURNS numeric
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
  SET lock_timeout = '5s'
AS $$
DECLARE
  v_numero numeric;
  v_filas  bigint;
BEGIN
  INSERT INTO secuencias (dominio, valor, descripcion)
  VALUES ('MOV_BANCARIOS\', 1, 'Nro. de Resumen Bancario')
  ON CONFLICT (dominio) DO NOTHING;
  SELECT valor INTO v_numero FROM secuencias WHERE dominio = 'MOV_BANCARIOS\' FOR UPDATE;

  INSERT INTO qmb_resumenes_bancarios (numero, fecha, periodo1, periodo2, cuenta_ban, banco, sucursal, cuenta,
                                       saldo_ant)
  SELECT v_numero, fecha, periodo1, periodo2, cuenta_ban, banco, sucursal, cuenta, saldo_ant
    FROM qmb_resumenes_bancarios
   WHERE numero = p_provisorio;
  GET DIAGNOSTICS v_filas = ROW_COUNT;
  IF v_filas <> 1 THEN
    RAISE EXCEPTION 'No existe el resumen bancario provisorio %', p_provisorio
      USING ERRCODE = 'QA172', DETAIL = 'Resumen Bancario';
  END IF;

  UPDATE qmb_resumenes_bancarios_mov SET numero = v_numero WHERE numero = p_provisorio;
  GET DIAGNOSTICS v_filas = ROW_COUNT;
  IF v_filas = 0 THEN
    RAISE EXCEPTION 'El resumen bancario provisorio % no tiene ítems', p_provisorio
      USING ERRCODE = 'QA173', DETAIL = 'ítems de Resumen Bancario';
  END IF;

  DELETE FROM qmb_resumenes_bancarios WHERE numero = p_provisorio;
  GET DIAGNOSTICS v_filas = ROW_COUNT;
  IF v_filas <> 1 THEN
    RAISE EXCEPTION 'No se pudo quitar el resumen provisorio %', p_provisorio USING ERRCODE = 'QA172';
  END IF;

  UPDATE secuencias SET valor = valor + 1 WHERE dominio = 'MOV_BANCARIOS\';
  GET DIAGNOSTICS v_filas = ROW_COUNT;
  IF v_filas <> 1 THEN
    RAISE EXCEPTION 'No se pudo incrementar la numeración MOV_BANCARIOS\' USING ERRCODE = 'QA174';
  END IF;
  RETURN v_numero;
END
$$;

-- Deletes statement p_numero with its lines when it has lines and none is
-- reconciled. The header is taken without waiting (a statement another user
-- is modifying is busy: native 54) and the lines are locked before they are
-- looked at, so a line reconciled meanwhile by another user is seen as
-- reconciled and nothing is deleted. Returns the number of lines deleted, or
-- 0 when the statement may not be deleted (missing, without lines, or with
-- a line not 'N'); then nothing was deleted.
CREATE FUNCTION qmb_borrar_resumen_bancario(p_numero numeric) RETURNS integer
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
  SET lock_timeout = '5s'
AS $$
DECLARE
  v_lineas     integer;
  v_conciliadas integer;
  v_filas      integer;
BEGIN
  PERFORM 1 FROM qmb_resumenes_bancarios WHERE numero = p_numero FOR UPDATE NOWAIT;
  IF NOT FOUND THEN
    RETURN 0;
  END IF;
  SELECT count(*), count(*) FILTER (WHERE coalesce(estado, 'N') <> 'N')
    INTO v_lineas, v_conciliadas
    FROM (SELECT estado FROM qmb_resumenes_bancarios_mov WHERE numero = p_numero FOR UPDATE) l;
  IF v_lineas = 0 OR v_conciliadas > 0 THEN
    RETURN 0;
  END IF;
  DELETE FROM qmb_resumenes_bancarios_mov WHERE numero = p_numero;
  GET DIAGNOSTICS v_filas = ROW_COUNT;
  IF v_filas <> v_lineas THEN
    RAISE EXCEPTION 'Los ítems del resumen % cambiaron mientras se borraba', p_numero USING ERRCODE = 'QA101';
  END IF;
  DELETE FROM qmb_resumenes_bancarios WHERE numero = p_numero;
  RETURN v_lineas;
END
$$;
