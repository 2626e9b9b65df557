-- aplicar antes de: 6000_resumenes_bancarios.sql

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
CREATE OR REPLACE FUNCTION qmb_numerar_resumen_bancario(p_provisorio numeric) RETURNS numeric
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
