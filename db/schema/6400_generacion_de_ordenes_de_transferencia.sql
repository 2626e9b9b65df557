-- Transfer-order batches: the generators the batch window calls per bank
-- export code, the loaders a code names in st_carga, the accumulation the
-- note to the bank reads, and the long date of the note.
--
-- Every generator works inside the caller's open transaction and either
-- writes one whole batch or nothing:
--   * it takes the year's numbering lock (an advisory lock of the
--     transaction, so the batch number is free until the window commits or
--     rolls back); another generation of the same year waits for it up to
--     five seconds and then answers that the numbering is busy;
--   * it locks the paying account's pending transfer vouchers of its
--     origin type: in no batch (nro_otb NULL), as the treasury wrote them
--     (estado 1, so neither annulled nor replaced), their cancellation not
--     annulled, dated no later than the issue date;
--   * it writes the batch in formulario_otb numbered one above the year's
--     highest, stamps nro_otb on those vouchers, and answers 'N'.
-- Any other answer is a text for the clerk (no pending transfers, a bad
-- date, a busy numbering); then nothing was written.
--
-- Which vouchers each export code takes (origen_tipo of comprobantes):
--   OB_BP, OB_OB, OB_BLR, OB_BN  'OB'     (Qmb_Generar_OTB_V2_BP / _V2)
--   OBBPJ                        'OBBPJ'  (Qmb_Generar_OTB_V3, given the code)
--   OB_BSF                       'BSF'    (Qmb_Generar_OTB_BSF_V2)
--   OB_IN                        'INT'    (loader QMB_CARGA_EXPOR_INTER)
--   OB_BEC                       'BEC'    (loader QMB_CARGA_EXPOR_BECAS), and
--                                         only those dated inside the
--                                         payment period
-- The read-back views (qmb_vis_otb, _otb3, _otb_bsf, _otb_int, _otb_bec)
-- select the same origin types.

-- The loaders a bank export code may name in st_carga. The batch window
-- calls a code's loader only when its name is registered here and the
-- schema has a procedure of that name (compared without regard to case).
CREATE TABLE qmb_cargadores_otb (
  nombre      varchar(60)  PRIMARY KEY CHECK (nombre ~ '^[A-Za-z_][A-Za-z0-9_]*$'),
  descripcion varchar(100) NOT NULL
);
CREATE UNIQUE INDEX qmb_cargadores_otb_nombre ON qmb_cargadores_otb (lower(nombre));
INSERT INTO qmb_cargadores_otb (nombre, descripcion) VALUES
  ('QMB_CARGA_EXPOR_INTER', 'Transferencias interbancarias'),
  ('QMB_CARGA_EXPOR_BECAS', 'Transferencias de becas');

-- The procedure a code's st_carga names, as the catalogue writes it, when
-- it is a registered loader of this schema; NULL otherwise.
CREATE FUNCTION qb_cargador_otb(p_codigo text) RETURNS text
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT p.proname::text
    FROM qmb_ordenes_bancarias_config o
    JOIN qmb_cargadores_otb r ON lower(r.nombre) = lower(btrim(o.st_carga))
    JOIN pg_catalog.pg_proc p ON lower(p.proname) = lower(r.nombre) AND p.prokind = 'p'
    JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace AND n.nspname = 'owner_nalvo'
   WHERE o.codigo = p_codigo
   ORDER BY p.proname
   LIMIT 1
$$;

-- A date the window sends as text (dd/mm/yyyy; ISO also read).
CREATE FUNCTION qb_fecha_otb(p_texto text) RETURNS date
  LANGUAGE plpgsql IMMUTABLE
AS $$
BEGIN
  IF p_texto IS NULL OR btrim(p_texto) = '' THEN
    RETURN NULL;
  ELSIF btrim(p_texto) ~ '^\d{4}-\d{2}-\d{2}' THEN
    RETURN to_date(left(btrim(p_texto), 10), 'YYYY-MM-DD');
  END IF;
  RETURN to_date(btrim(p_texto), 'DD/MM/YYYY');
END
$$;

-- The common work of the generators. Returns the new batch's number in
-- p_nro_otb and 'N', or a text for the clerk (and no batch).
CREATE FUNCTION qb_generar_otb(p_ejercicio numeric, p_emision text, p_ejecucion text, p_cuenta text,
                               p_cuenta_ban text, p_codigo text, p_origen text, p_desde date, p_hasta date,
                               OUT p_nro_otb numeric, OUT p_resultado text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_emision   date;
  v_ejecucion date;
  v_cuenta    varchar := btrim(p_cuenta);
  l           vis_lup_cuentas;
  v_intentos  integer := 0;
  v_cantidad  numeric;
  v_importe   numeric;
BEGIN
  p_nro_otb := NULL;
  BEGIN
    v_emision := qb_fecha_otb(p_emision);
    v_ejecucion := qb_fecha_otb(p_ejecucion);
  EXCEPTION WHEN others THEN
    p_resultado := 'Las fechas de emisión y de ejecución no son válidas.';
    RETURN;
  END;
  IF v_emision IS NULL OR v_ejecucion IS NULL THEN
    p_resultado := 'Debe ingresar las fechas de emisión y de ejecución.';
    RETURN;
  ELSIF v_ejecucion < v_emision THEN
    p_resultado := 'La fecha de Ejecución NO puede ser MENOR que la fecha de Emisión.';
    RETURN;
  END IF;
  SELECT v.* INTO l FROM vis_lup_cuentas v WHERE v.ejercicio = p_ejercicio AND v.cuenta_hijo = v_cuenta;
  IF l.cuenta IS NULL THEN
    p_resultado := format('La cuenta %s no existe en el ejercicio %s.', v_cuenta, p_ejercicio);
    RETURN;
  END IF;

  -- One numbering per year: a second generation waits for the first to
  -- end (commit or rollback), five seconds at most.
  WHILE NOT pg_try_advisory_xact_lock(hashtext('formulario_otb'), p_ejercicio::integer) LOOP
    v_intentos := v_intentos + 1;
    IF v_intentos > 100 THEN
      p_resultado := 'Otro usuario está generando Ordenes de Transferencia del ejercicio. Intente nuevamente en unos minutos.';
      RETURN;
    END IF;
    PERFORM pg_sleep(0.05);
  END LOOP;

  CREATE TEMP TABLE IF NOT EXISTS qb_otb_pendientes (nro_orden numeric PRIMARY KEY, importe numeric) ON COMMIT DROP;
  TRUNCATE qb_otb_pendientes;
  INSERT INTO qb_otb_pendientes (nro_orden, importe)
  SELECT c.nro_orden, c.importe
    FROM comprobantes c
    JOIN egresos e ON e.ejercicio = c.ejercicio AND e.nro_cance = c.nro_cance
   WHERE c.ejercicio = p_ejercicio
     AND c.cuenta = v_cuenta
     AND c.origen_tipo = p_origen
     AND c.nro_otb IS NULL
     AND c.estado = 1
     AND e.estado = 'N'
     AND c.fecha < v_emision + 1
     AND (p_desde IS NULL OR c.fecha >= p_desde)
     AND (p_hasta IS NULL OR c.fecha < p_hasta + 1)
     FOR UPDATE OF c;
  SELECT count(*), coalesce(sum(importe), 0) INTO v_cantidad, v_importe FROM qb_otb_pendientes;
  IF v_cantidad = 0 THEN
    p_resultado := format('No hay Ordenes Bancarias Pendientes para la cuenta %s.', v_cuenta);
    RETURN;
  END IF;

  SELECT coalesce(max(f.nro_otb), 0) + 1 INTO p_nro_otb FROM formulario_otb f WHERE f.ejercicio = p_ejercicio;
  INSERT INTO formulario_otb (ejercicio, nro_otb, fecha_emision, fecha_ejecucion, codigo, origen_tipo, cuenta, banco,
                              sucursal, cuenta_ban, cantidad, importe, usuario, estado)
  VALUES (p_ejercicio, p_nro_otb, v_emision, v_ejecucion, p_codigo, p_origen, v_cuenta, l.cod_banco, l.num_sucursal,
          coalesce(nullif(btrim(p_cuenta_ban), ''), l.nro_cuenta), v_cantidad, v_importe, qb_cod_usuario_actual(), 'N');
  UPDATE comprobantes c SET nro_otb = p_nro_otb
    FROM qb_otb_pendientes p
   WHERE c.nro_orden = p.nro_orden;
  p_resultado := 'N';
END
$$;

-- The generators of the named export codes. The code of V2 and V2_BP is
-- the optional last argument (the window passes it, so the batch keeps its
-- bank); the origin type is 'OB' for all of them.
CREATE PROCEDURE Qmb_Generar_OTB_V2(p_ejercicio text, p_emision text, p_ejecucion text, p_cuenta text,
                                    p_cuenta_ban text, INOUT p_resultado varchar DEFAULT 'N',
                                    p_codigo text DEFAULT NULL)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  SELECT g.p_resultado INTO p_resultado
    FROM qb_generar_otb(p_ejercicio::numeric, p_emision, p_ejecucion, p_cuenta, p_cuenta_ban, p_codigo, 'OB',
                        NULL, NULL) g;
END
$$;

CREATE PROCEDURE Qmb_Generar_OTB_V2_BP(p_ejercicio text, p_emision text, p_ejecucion text, p_cuenta text,
                                       p_cuenta_ban text, INOUT p_resultado varchar DEFAULT 'N',
                                       p_codigo text DEFAULT 'OB_BP')
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  SELECT g.p_resultado INTO p_resultado
    FROM qb_generar_otb(p_ejercicio::numeric, p_emision, p_ejecucion, p_cuenta, p_cuenta_ban,
                        coalesce(p_codigo, 'OB_BP'), 'OB', NULL, NULL) g;
END
$$;

CREATE PROCEDURE Qmb_Generar_OTB_BSF_V2(p_ejercicio text, p_emision text, p_ejecucion text, p_cuenta text,
                                        p_cuenta_ban text, INOUT p_resultado varchar DEFAULT 'N')
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  SELECT g.p_resultado INTO p_resultado
    FROM qb_generar_otb(p_ejercicio::numeric, p_emision, p_ejecucion, p_cuenta, p_cuenta_ban, 'OB_BSF', 'BSF',
                        NULL, NULL) g;
END
$$;

CREATE PROCEDURE Qmb_Generar_OTB_V3(p_ejercicio text, p_emision text, p_ejecucion text, p_cuenta text,
                                    p_cuenta_ban text, p_codigo text, INOUT p_resultado varchar DEFAULT 'N')
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  SELECT g.p_resultado INTO p_resultado
    FROM qb_generar_otb(p_ejercicio::numeric, p_emision, p_ejecucion, p_cuenta, p_cuenta_ban, p_codigo,
                        left(btrim(p_codigo), 6), NULL, NULL) g;
END
$$;

-- The user's prepared transfers of a new batch, as the interbank and grants
-- files read them (qmb_tmp_expor_transferencias), replacing the user's
-- earlier rows of that kind.
CREATE FUNCTION qb_preparar_expor_otb(p_usuario numeric, p_tipo text, p_ejercicio numeric, p_nro_otb numeric)
  RETURNS void
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qb_exigir_usuario_exportacion(p_usuario);
  DELETE FROM qmb_tmp_expor_transferencias WHERE usuario = p_usuario AND tipo = p_tipo;
  INSERT INTO qmb_tmp_expor_transferencias (usuario, tipo, item, ejercicio, nro_otb, fecha_ejecucion, cuenta_ban, cbu,
                                            cuit, apynom, importe, nro_cance)
  SELECT p_usuario, p_tipo, row_number() OVER (ORDER BY v.ob_nro, v.nro_cance), v.ejercicio, v.nro_otb,
         v.fecha_ejecucion, f.cuenta_ban, v.cbu, v.cuit, v.beapynom, v.importe, v.nro_cance
    FROM qmb_vis_otb3 v
    JOIN formulario_otb f ON f.ejercicio = v.ejercicio AND f.nro_otb = v.nro_otb
   WHERE v.ejercicio = p_ejercicio AND v.nro_otb = p_nro_otb;
END
$$;

-- Loader of the interbank code (OB_IN): the batch of the account's 'INT'
-- transfers, the interbank file's header row, and the user's prepared rows.
CREATE PROCEDURE QMB_CARGA_EXPOR_INTER(p_usuario numeric, p_ejercicio numeric, p_emision text, p_ejecucion text,
                                       p_cuenta text, p_cuenta_ban text, INOUT p_resultado varchar DEFAULT 'N')
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  g record;
BEGIN
  PERFORM qb_exigir_usuario_exportacion(p_usuario);
  SELECT * INTO g FROM qb_generar_otb(p_ejercicio, p_emision, p_ejecucion, p_cuenta, p_cuenta_ban, 'OB_IN', 'INT',
                                      NULL, NULL);
  p_resultado := g.p_resultado;
  IF p_resultado <> 'N' THEN
    RETURN;
  END IF;
  INSERT INTO qmb_tmp_expor_inter_cab (ejercicio, fecha, nro_sec)
  VALUES (p_ejercicio, qb_fecha_otb(p_emision), g.p_nro_otb);
  PERFORM qb_preparar_expor_otb(p_usuario, 'IN', p_ejercicio, g.p_nro_otb);
END
$$;

-- Loader of the grants code (OB_BEC): the account's 'BEC' transfers of the
-- payment period (p_desde to p_hasta; month and year name the period), the
-- grants file's header row and the user's prepared rows. The dispatch
-- number must be a positive number.
CREATE PROCEDURE QMB_CARGA_EXPOR_BECAS(p_usuario numeric, p_ejercicio numeric, p_mes numeric, p_anio numeric,
                                       p_desde text, p_hasta text, p_emision text, p_ejecucion text,
                                       p_cuenta text, p_cuenta_ban text, p_nro_envio text,
                                       INOUT p_resultado varchar DEFAULT 'N')
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  g       record;
  v_desde date;
  v_hasta date;
BEGIN
  PERFORM qb_exigir_usuario_exportacion(p_usuario);
  IF coalesce(btrim(p_nro_envio), '') !~ '^\d{1,3}$' OR btrim(p_nro_envio)::integer = 0 THEN
    p_resultado := 'Debe ingresar Nro de Envío para el lote de Becas.';
    RETURN;
  END IF;
  BEGIN
    v_desde := qb_fecha_otb(p_desde);
    v_hasta := qb_fecha_otb(p_hasta);
  EXCEPTION WHEN others THEN
    v_desde := NULL;
  END;
  IF v_desde IS NULL OR v_hasta IS NULL OR v_hasta < v_desde THEN
    p_resultado := 'El período de los pagos de becas no es válido.';
    RETURN;
  END IF;
  SELECT * INTO g FROM qb_generar_otb(p_ejercicio, p_emision, p_ejecucion, p_cuenta, p_cuenta_ban, 'OB_BEC', 'BEC',
                                      v_desde, v_hasta);
  p_resultado := g.p_resultado;
  IF p_resultado <> 'N' THEN
    RETURN;
  END IF;
  INSERT INTO qmb_tmp_expor_becas_cab (ejercicio, fecha_emi, nro_otb)
  VALUES (p_ejercicio, qb_fecha_otb(p_emision), g.p_nro_otb);
  PERFORM qb_preparar_expor_otb(p_usuario, 'BEC', p_ejercicio, g.p_nro_otb);
END
$$;

-- The batches of this user's last generation, accumulated for the note to
-- the bank and the salary listing: one row per batch of the year from
-- p_nro_otb down to the first of the run (the user's print rows), each with
-- the running total. The user's earlier rows go.
CREATE PROCEDURE QMB_OTB_ACUMULA(p_usuario text, p_nro_otb numeric, p_ejercicio numeric, p_codigo text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_usuario numeric := btrim(p_usuario)::numeric;
BEGIN
  PERFORM qb_exigir_usuario_exportacion(v_usuario);
  IF p_nro_otb IS NULL THEN
    RAISE EXCEPTION 'No hay órdenes de transferencia para acumular' USING ERRCODE = 'QA441';
  END IF;
  DELETE FROM qmb_tmp_otb_rpt_v2 WHERE usuario = v_usuario;
  INSERT INTO qmb_tmp_otb_rpt_v2 (usuario, nro_otb, acumulado)
  SELECT v_usuario, t.nro_otb, sum(sum(t.importe)) OVER (ORDER BY t.nro_otb)
    FROM tmp_qmb_otb_rpt t
   WHERE t.usuario = v_usuario AND t.ejercicio = p_ejercicio AND t.nro_otb <= p_nro_otb
   GROUP BY t.nro_otb;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La orden de transferencia % no está en el listado del usuario', p_nro_otb USING ERRCODE = 'QA441';
  END IF;
END
$$;

-- A date written out in Spanish ("14 de diciembre de 2026"); with 'S' the
-- weekday first ("lunes, 14 de diciembre de 2026").
CREATE FUNCTION QMB_GET_FECHA_LARGA(p_fecha text, p_con_dia text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
  v date := qb_fecha_otb(p_fecha);
  v_meses text[] := ARRAY['enero', 'febrero', 'marzo', 'abril', 'mayo', 'junio', 'julio', 'agosto', 'septiembre',
                          'octubre', 'noviembre', 'diciembre'];
  v_dias text[] := ARRAY['domingo', 'lunes', 'martes', 'miércoles', 'jueves', 'viernes', 'sábado'];
  v_texto text;
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  v_texto := extract(day FROM v)::integer || ' de ' || v_meses[extract(month FROM v)::integer] || ' de ' ||
             extract(year FROM v)::integer;
  IF upper(coalesce(p_con_dia, 'N')) = 'S' THEN
    v_texto := v_dias[extract(dow FROM v)::integer + 1] || ', ' || v_texto;
  END IF;
  RETURN v_texto;
END
$$;

-- The read-back views take the origin types above.
CREATE OR REPLACE VIEW qmb_vis_otb AS
SELECT ejercicio, nro_otb, fecha_emision, fecha_ejecucion, mbanco, mcodsuc, mdescsuc, ob_nro, nro_cance,
       importe, cuenta_ban, beapynom, benumcuenta, besucursal, bebanco, bdescbanco, bdescsuc, codi_bene
  FROM qmb_vis_otb3 WHERE origen_tipo LIKE 'OB%';

-- The batch print's and the listing's rows: this user's print rows with the
-- accumulated batches of the note (security invoker: the work tables'
-- row security applies).
CREATE VIEW qmb_vis_otb_pago_haberes WITH (security_invoker = true) AS
SELECT a.usuario, a.nro_otb, a.acumulado, t.ejercicio, t.fecha_emision, t.fecha_ejecucion, t.ob_nro, t.nro_cance,
       t.importe, t.cuenta_ban, t.beapynom, t.benumcuenta, t.besucursal, t.bebanco, t.bdescbanco, t.bdescsuc
  FROM qmb_tmp_otb_rpt_v2 a
  JOIN tmp_qmb_otb_rpt t ON t.usuario = a.usuario AND t.nro_otb = a.nro_otb;

-- The banks' own identification of the municipality in the names of their
-- files: each installation sets its client code and prefix.
INSERT INTO config (sistema, nombre_parametro, contenido, descripcion, modificable) VALUES
  ('Quimbalda', 'OTB_BSF_CODIGO_CLIENTE', 'KT7720593R',
   'Código de cliente del banco en el nombre del archivo de transferencias OB_BSF', 'S'),
  ('Quimbalda', 'OTB_BLR_PREFIJO_ARCHIVO', 'RWQ518',
   'Prefijo del nombre del archivo de transferencias OB_BLR', 'S');
