-- aplicar antes de: 6100_lineas_e_importacion_de_extractos.sql
-- comprobación de nombres: salvo pg_temp.qb_extracto_en_curso (tablas temporales que la rutina crea al correr)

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
-- 14 more lines than a statement keeps (texto: how many), 10 the header
-- refused, 13 the lines refused. The work rows are consumed:
-- a user's committed statement never leaves rows for his next import.
CREATE OR REPLACE FUNCTION qb_extracto_a_resumen(p_usuario numeric, p_ejercicio numeric, p_numero numeric, p_cuenta text,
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

  -- A statement numbers its lines up to 32767 (its line column): a file
  -- that would pass it is refused whole (texto: the lines it would have).
  SELECT coalesce(max(orden), 0) INTO v_base FROM qmb_resumenes_bancarios_mov WHERE numero = p_numero;
  IF v_base + (SELECT count(*) FROM pg_temp.qb_extracto_en_curso) > 32767 THEN
    codigo := 14;
    texto := (v_base + (SELECT count(*) FROM pg_temp.qb_extracto_en_curso))::text;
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
