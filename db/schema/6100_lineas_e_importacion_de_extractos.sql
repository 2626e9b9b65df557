-- Statement lines entered by hand and statements taken from the bank's
-- statement file: what a line may hold once it is reconciled, and the four
-- import routines. The file formats are in docs/formatos-de-extracto.md.

-- A reconciled line ('M' alone, 'A' paired with a voucher) is what the
-- voucher side points at: it is not deleted, and its date and amounts do not
-- change while it stays reconciled. Renumbering, the statement's final
-- number and the annulment of the reconciliation still reach it. The
-- windows refuse first with their own message; this is the last word.
CREATE FUNCTION qmb_resumen_mov_conciliado() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF coalesce(OLD.estado, 'N') IN ('M', 'A') THEN
    IF TG_OP = 'DELETE' THEN
      RAISE EXCEPTION 'El ítem % del resumen bancario % está conciliado y no puede borrarse', OLD.orden, OLD.numero
        USING ERRCODE = 'QA175';
    END IF;
    IF (NEW.fecha, NEW.debito, NEW.credito) IS DISTINCT FROM (OLD.fecha, OLD.debito, OLD.credito) THEN
      RAISE EXCEPTION 'El ítem % del resumen bancario % está conciliado: no puede cambiarse su fecha ni su importe',
                      OLD.orden, OLD.numero
        USING ERRCODE = 'QA175';
    END IF;
  END IF;
  RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END
$$;
CREATE TRIGGER conciliado_no_cambia BEFORE UPDATE OR DELETE ON qmb_resumenes_bancarios_mov
  FOR EACH ROW EXECUTE FUNCTION qmb_resumen_mov_conciliado();

-- A line moves money on one side only. Rows written before this rule are
-- not checked again.
ALTER TABLE qmb_resumenes_bancarios_mov
  ADD CONSTRAINT qmb_resumenes_bancarios_mov_un_lado CHECK ((debito > 0) <> (credito > 0)) NOT VALID;

-- ---------------------------------------------------------------------------
-- Import of statement files. Every routine works on the caller's own rows of
-- the work tables (row security) and either does all its work or none: a
-- result code other than 0 leaves the statement as it was.

-- The lines in qmb_tmp_extracto_banc_imp of user p_usuario added to
-- statement p_numero of ledger account p_cuenta: the header is written (or
-- rewritten, when this transaction holds it already) and the lines follow
-- the statement's last one in file order, not reconciled, with the file's
-- balance in saldo. A line's movement type is its abbreviation (abrev, or
-- else the longest abbreviation of the account's bank that opens its
-- concept) among the bank's movement types. Result codes, as the import
-- shows them: 2 a date outside the period, 3 an abbreviation without a
-- movement type (texto: it), p_sin_tipo a movement type without voucher type
-- (texto: its code), 5 the ledger account is not in the year, 12 a line
-- without exactly one amount on its voucher type's side (texto: its item),
-- 10 the header refused, 13 the lines refused. The work rows are consumed:
-- a user's committed statement never leaves rows for his next import.
CREATE FUNCTION qb_extracto_a_resumen(p_usuario numeric, p_ejercicio numeric, p_numero numeric, p_cuenta text,
                                      p_desde timestamp, p_hasta timestamp, p_saldo_ant numeric, p_sin_tipo integer,
                                      OUT codigo integer, OUT texto text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_cta  record;
  v_mal  record;
  v_base integer;
BEGIN
  codigo := 0;
  texto := NULL;
  SELECT l.nro_cuenta, l.cod_banco, l.num_sucursal INTO v_cta
    FROM lup_cuentas l
   WHERE l.ejercicio = p_ejercicio AND l.cuenta = p_cuenta;
  IF NOT FOUND THEN
    codigo := 5;
    RETURN;
  END IF;

  CREATE TEMP TABLE IF NOT EXISTS pg_temp.qb_extracto_en_curso (
    item bigint, fecha timestamp(0), abrev text, comprobante text, debito numeric, credito numeric,
    saldo numeric, cod_mov text, comprob_tipo text, lado text
  ) ON COMMIT DROP;
  TRUNCATE pg_temp.qb_extracto_en_curso;
  INSERT INTO pg_temp.qb_extracto_en_curso (item, fecha, abrev, comprobante, debito, credito, saldo, cod_mov, comprob_tipo, lado)
  SELECT row_number() OVER (ORDER BY t.item, t.ctid), t.fecha, a.abrev, t.comprobante, coalesce(t.debito, 0), coalesce(t.credito, 0), t.saldo,
         m.codigo, m.comprob_tipo, c.concepto_ban
    FROM qmb_tmp_extracto_banc_imp t
    LEFT JOIN LATERAL (
      SELECT coalesce(upper(btrim(t.abrev)),
                      (SELECT upper(x.abrev_bancaria) FROM qmb_tipo_movimientos_conc x
                        WHERE x.codbanco = v_cta.cod_banco AND x.abrev_bancaria IS NOT NULL
                          AND (upper(btrim(t.concepto)) = upper(x.abrev_bancaria)
                               OR upper(btrim(t.concepto)) LIKE upper(x.abrev_bancaria) || ' %')
                        ORDER BY length(x.abrev_bancaria) DESC LIMIT 1),
                      upper(left(btrim(t.concepto), 20))) AS abrev) a ON true
    LEFT JOIN qmb_tipo_movimientos_conc m ON m.codbanco = v_cta.cod_banco AND upper(m.abrev_bancaria) = a.abrev
    LEFT JOIN qmb_tipos_comprob_banco c ON c.comprob_tipo = m.comprob_tipo
   WHERE t.usuario = p_usuario;

  SELECT * INTO v_mal FROM pg_temp.qb_extracto_en_curso
   WHERE fecha IS NULL OR fecha < date_trunc('day', p_desde) OR fecha >= date_trunc('day', p_hasta) + interval '1 day'
   ORDER BY item LIMIT 1;
  IF FOUND THEN
    codigo := 2;
    RETURN;
  END IF;
  SELECT * INTO v_mal FROM pg_temp.qb_extracto_en_curso WHERE cod_mov IS NULL ORDER BY item LIMIT 1;
  IF FOUND THEN
    codigo := 3;
    texto := coalesce(v_mal.abrev, '');
    RETURN;
  END IF;
  SELECT * INTO v_mal FROM pg_temp.qb_extracto_en_curso WHERE comprob_tipo IS NULL ORDER BY item LIMIT 1;
  IF FOUND THEN
    codigo := p_sin_tipo;
    texto := v_mal.cod_mov;
    RETURN;
  END IF;
  SELECT * INTO v_mal FROM pg_temp.qb_extracto_en_curso
   WHERE NOT ((debito > 0 AND credito = 0 AND lado = 'Débito') OR (credito > 0 AND debito = 0 AND lado = 'Crédito'))
   ORDER BY item LIMIT 1;
  IF FOUND THEN
    codigo := 12;
    texto := v_mal.item::text;
    RETURN;
  END IF;

  BEGIN
    UPDATE qmb_resumenes_bancarios
       SET periodo1 = p_desde, periodo2 = p_hasta, cuenta_ban = v_cta.nro_cuenta, banco = v_cta.cod_banco,
           sucursal = v_cta.num_sucursal, cuenta = p_cuenta, saldo_ant = p_saldo_ant
     WHERE numero = p_numero;
    IF NOT FOUND THEN
      INSERT INTO qmb_resumenes_bancarios (numero, fecha, periodo1, periodo2, cuenta_ban, banco, sucursal, cuenta,
                                           saldo_ant)
      VALUES (p_numero, localtimestamp(0)::date, p_desde, p_hasta, v_cta.nro_cuenta, v_cta.cod_banco,
              v_cta.num_sucursal, p_cuenta, p_saldo_ant);
    END IF;
  EXCEPTION WHEN OTHERS THEN
    codigo := 10;
    RETURN;
  END;

  BEGIN
    SELECT coalesce(max(orden), 0) INTO v_base FROM qmb_resumenes_bancarios_mov WHERE numero = p_numero;
    INSERT INTO qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, comprob_nro, cod_mov, debito, credito,
                                             estado, saldo)
    SELECT p_numero, v_base + row_number() OVER (ORDER BY item), fecha, comprob_tipo, nullif(btrim(comprobante), ''),
           cod_mov, debito, credito, 'N', saldo
      FROM pg_temp.qb_extracto_en_curso;
    -- The lines are the statement's now: none stays to be committed with it
    -- and read by the user's next import.
    DELETE FROM qmb_tmp_extracto_banc_imp WHERE usuario = p_usuario;
  EXCEPTION WHEN OTHERS THEN
    -- The header goes with the lines: a statement is imported whole or not at all.
    codigo := 13;
  END;
  IF codigo = 13 THEN
    RAISE EXCEPTION USING ERRCODE = 'QA176';
  END IF;
EXCEPTION WHEN SQLSTATE 'QA176' THEN
  codigo := 13;
END
$$;

-- IMP_EXT, IMP_EXT_V2, IMP_EXT_TXT_V2 and IMP_EXT_TABLA: the lines already
-- in qmb_tmp_extracto_banc_imp.
CREATE PROCEDURE QMB_IMPORTAR_EXTRACTO_BANC(p_usuario numeric, p_ejercicio numeric, p_numero numeric, p_cuenta text,
                                            p_desde timestamp, p_hasta timestamp, p_saldo_ant numeric,
                                            INOUT p_codigo text, INOUT p_texto text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  r record;
BEGIN
  r := qb_extracto_a_resumen(p_usuario, p_ejercicio, p_numero, p_cuenta, p_desde, p_hasta, p_saldo_ant, 4);
  p_codigo := r.codigo::text;
  p_texto := left(r.texto, 20);
END
$$;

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
CREATE PROCEDURE QMB_IMPORTAR_EXTRACTO_BANC_BIP(p_usuario numeric, p_extension text, INOUT p_resultado text)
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

-- IMP_EXT_BIPI, first step: the fixed-length records of the file (200
-- characters, the last one '*') in qmb_tmp_ext_banc_imp_v3: a header ('1'),
-- the details ('2') and a trailer ('9') with the count of details. The
-- details go to qmb_tmp_ext_banc_imp_v3_d. Codes: 0; 2 a record of another
-- length; 3 the trailer's count differs (or no trailer); 4 no header, a
-- record of another kind, or a field that does not read.
CREATE PROCEDURE QMB_IMPORTAEXTRACTO_ATMP(p_usuario numeric, INOUT p_codigo text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_detalles integer;
  v_informados integer;
BEGIN
  DELETE FROM qmb_tmp_ext_banc_imp_v3_d WHERE usuario = p_usuario;
  IF EXISTS (SELECT 1 FROM qmb_tmp_ext_banc_imp_v3
              WHERE usuario = p_usuario AND (length(registro) <> 200 OR right(registro, 1) <> '*')) THEN
    p_codigo := '2';
    RETURN;
  END IF;
  IF EXISTS (SELECT 1 FROM qmb_tmp_ext_banc_imp_v3
              WHERE usuario = p_usuario AND left(registro, 1) NOT IN ('1', '2', '9'))
     OR (SELECT count(*) FROM qmb_tmp_ext_banc_imp_v3 WHERE usuario = p_usuario AND left(registro, 1) = '1') <> 1 THEN
    p_codigo := '4';
    RETURN;
  END IF;
  SELECT count(*) FILTER (WHERE left(registro, 1) = '2'),
         max(CASE WHEN left(registro, 1) = '9' AND substr(registro, 2, 6) ~ '^[0-9]{6}$'
                  THEN substr(registro, 2, 6)::integer END)
    INTO v_detalles, v_informados
    FROM qmb_tmp_ext_banc_imp_v3 WHERE usuario = p_usuario;
  IF v_informados IS DISTINCT FROM v_detalles
     OR (SELECT count(*) FROM qmb_tmp_ext_banc_imp_v3 WHERE usuario = p_usuario AND left(registro, 1) = '9') <> 1 THEN
    p_codigo := '3';
    RETURN;
  END IF;
  BEGIN
    INSERT INTO qmb_tmp_ext_banc_imp_v3_d (usuario, item, fecha, abrev, descripcion, comprob_nro, importe, saldo)
    SELECT p_usuario, row_number() OVER (ORDER BY item), to_date(substr(registro, 2, 8), 'YYYYMMDD'),
           upper(btrim(substr(registro, 10, 20))), nullif(btrim(substr(registro, 30, 60)), ''),
           nullif(btrim(substr(registro, 90, 15)), ''),
           CASE substr(registro, 105, 1) WHEN 'D' THEN -1 WHEN 'C' THEN 1 END
             * (substr(registro, 106, 15)::numeric / 100),
           CASE substr(registro, 121, 1) WHEN '-' THEN -1 ELSE 1 END * (substr(registro, 122, 15)::numeric / 100)
      FROM qmb_tmp_ext_banc_imp_v3
     WHERE usuario = p_usuario AND left(registro, 1) = '2';
    IF EXISTS (SELECT 1 FROM qmb_tmp_ext_banc_imp_v3_d WHERE usuario = p_usuario AND (importe IS NULL OR importe = 0)) THEN
      RAISE EXCEPTION USING ERRCODE = 'QA176';
    END IF;
  EXCEPTION WHEN OTHERS THEN
    p_codigo := '4';
    RETURN;
  END;
  p_codigo := '0';
END
$$;

-- IMP_EXT_BIPI, second step: the details of qmb_tmp_ext_banc_imp_v3_d added
-- to the statement, once the file's header names the account's bank account
-- (code 5 otherwise) and branch (6). A movement type without voucher type
-- is code 7 here.
CREATE PROCEDURE QMB_IMPORTAR_EXTRACTO_BANC_BP(p_usuario numeric, p_ejercicio numeric, p_numero numeric,
                                               p_cuenta text, p_desde timestamp, p_hasta timestamp,
                                               p_saldo_ant numeric, INOUT p_codigo text, INOUT p_texto text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_cabecera text;
  v_cta      record;
  r          record;
BEGIN
  p_texto := NULL;
  SELECT registro INTO v_cabecera FROM qmb_tmp_ext_banc_imp_v3 WHERE usuario = p_usuario AND left(registro, 1) = '1';
  SELECT l.nro_cuenta, l.num_sucursal INTO v_cta FROM lup_cuentas l
   WHERE l.ejercicio = p_ejercicio AND l.cuenta = p_cuenta;
  IF v_cabecera IS NULL OR NOT FOUND OR btrim(substr(v_cabecera, 2, 20)) IS DISTINCT FROM btrim(v_cta.nro_cuenta) THEN
    p_codigo := '5';
    RETURN;
  END IF;
  IF btrim(substr(v_cabecera, 22, 4)) IS DISTINCT FROM btrim(v_cta.num_sucursal) THEN
    p_codigo := '6';
    RETURN;
  END IF;

  DELETE FROM qmb_tmp_extracto_banc_imp WHERE usuario = p_usuario;
  INSERT INTO qmb_tmp_extracto_banc_imp (usuario, item, fecha, concepto, comprobante, debito, credito, saldo, abrev)
  SELECT p_usuario, item, fecha, descripcion, comprob_nro, greatest(-importe, 0), greatest(importe, 0), saldo, abrev
    FROM qmb_tmp_ext_banc_imp_v3_d WHERE usuario = p_usuario;
  r := qb_extracto_a_resumen(p_usuario, p_ejercicio, p_numero, p_cuenta, p_desde, p_hasta, p_saldo_ant, 7);
  IF r.codigo = 0 THEN
    DELETE FROM qmb_tmp_ext_banc_imp_v3_d WHERE usuario = p_usuario;
    DELETE FROM qmb_tmp_ext_banc_imp_v3 WHERE usuario = p_usuario;
  END IF;
  p_codigo := r.codigo::text;
  p_texto := left(r.texto, 20);
END
$$;
