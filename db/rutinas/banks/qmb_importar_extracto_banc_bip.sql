-- aplicar antes de: 6100_lineas_e_importacion_de_extractos.sql
-- comprobación de nombres: salvo pg_temp.qb_extracto_cortes (tablas temporales que la rutina crea al correr)

-- IMP_EXT_V2 and IMP_EXT_TXT_V2: the movement type and the voucher number of
-- each line are cut out of its description (concepto) where the rows of
-- qmb_configura_conciliacion say: the row whose movement text stands at its
-- place (the longest when several do). The movement text is the line's bank
-- abbreviation. Answers '0'; '1' when a line matches no row (its
-- description's start is listed); '2' when an abbreviation is no movement
-- type of any bank (listed). The list is qmb_errores_ext_banc_imp_v2. The
-- extension says where the lines came from: the spreadsheet import numbers
-- a workbook's rows from the bottom, so they are numbered again from the
-- top, and the statement keeps the sheet's order.
CREATE OR REPLACE PROCEDURE QMB_IMPORTAR_EXTRACTO_BANC_BIP(p_usuario numeric, p_extension text, INOUT p_resultado text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  DELETE FROM qmb_errores_ext_banc_imp_v2 WHERE usuario = p_usuario;
  IF upper(btrim(p_extension)) IN ('XLS', 'XLSX') THEN
    UPDATE qmb_tmp_extracto_banc_imp t SET item = r.n
      FROM (SELECT ctid AS fila, row_number() OVER (ORDER BY item DESC) AS n
              FROM qmb_tmp_extracto_banc_imp WHERE usuario = p_usuario) r
     WHERE t.usuario = p_usuario AND t.ctid = r.fila;
  END IF;

  CREATE TEMP TABLE IF NOT EXISTS pg_temp.qb_extracto_cortes (item numeric, abrev text, comprobante text) ON COMMIT DROP;
  TRUNCATE pg_temp.qb_extracto_cortes;
  INSERT INTO pg_temp.qb_extracto_cortes (item, abrev, comprobante)
  SELECT t.item, left(upper(btrim(c.tipo_movimiento)), 20),
         CASE WHEN c.nro_pos_inicial IS NOT NULL
              THEN nullif(btrim(substr(t.concepto, c.nro_pos_inicial::integer, c.nro_cantidad::integer)), '') END
    FROM qmb_tmp_extracto_banc_imp t
    LEFT JOIN LATERAL (
      SELECT x.* FROM qmb_configura_conciliacion x
       WHERE upper(x.campo_archivo) = 'DESCRIPCION'
         AND upper(btrim(substr(t.concepto, x.tipo_pos_inicial::integer, x.tipo_cantidad::integer)))
             = upper(btrim(x.tipo_movimiento))
       ORDER BY x.tipo_cantidad DESC LIMIT 1) c ON true
   WHERE t.usuario = p_usuario;

  IF EXISTS (SELECT 1 FROM pg_temp.qb_extracto_cortes WHERE abrev IS NULL) THEN
    INSERT INTO qmb_errores_ext_banc_imp_v2 (usuario, abrev)
    SELECT DISTINCT p_usuario, left(upper(btrim(t.concepto)), 20)
      FROM pg_temp.qb_extracto_cortes k JOIN qmb_tmp_extracto_banc_imp t ON t.usuario = p_usuario AND t.item = k.item
     WHERE k.abrev IS NULL;
    p_resultado := '1';
    RETURN;
  END IF;

  INSERT INTO qmb_errores_ext_banc_imp_v2 (usuario, abrev)
  SELECT DISTINCT p_usuario, k.abrev FROM pg_temp.qb_extracto_cortes k
   WHERE NOT EXISTS (SELECT 1 FROM qmb_tipo_movimientos_conc m WHERE upper(m.abrev_bancaria) = k.abrev);
  IF FOUND THEN
    p_resultado := '2';
    RETURN;
  END IF;

  UPDATE qmb_tmp_extracto_banc_imp t
     SET abrev = k.abrev, comprobante = coalesce(k.comprobante, t.comprobante)
    FROM pg_temp.qb_extracto_cortes k
   WHERE t.usuario = p_usuario AND t.item = k.item;
  p_resultado := '0';
END
$$;
