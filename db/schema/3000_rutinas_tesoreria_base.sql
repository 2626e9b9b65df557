-- What the treasury's stored routines share: the accounts their entries
-- post to, the messages of their application errors, and the private
-- helpers (checks of a cancellation, dates, accounts, the posting of an
-- entry) that only the routines themselves run. The rules they follow are
-- written in docs/REGLAS_TESORERIA.md.

-- The one-row table the program's scalar queries select from ("SELECT
-- <function> FROM DUAL"). Created here only when no other script made it.
DO $$
BEGIN
  IF to_regclass('owner_nalvo.dual') IS NULL THEN
    CREATE VIEW owner_nalvo.dual AS SELECT 'X'::varchar(1) AS dummy;
  END IF;
END $$;

-- Where the routines' entries post, by concept. clave narrows a concept:
--   PROVEEDOR      the supplier type (tipos_proveedores.codigo): the debt a
--                  cancellation pays;
--   DEUDA_INTERNA  the transit account of internal-debt vouchers;
--   CAJA           the treasury's cash, debited by every income document;
--   RECURSO        a budget revenue code "tipo.clase.concepto.subconcepto"
--                  or a beginning of it ("12.1"): its revenue account;
--   RECURSO_AXT    an off-budget income code (codigo_axt).
-- '*' is the account of every key without a row of its own; the longest
-- clave that begins the key wins. Account codes are the chart's, the same
-- every fiscal year; a posting checks that the year's chart holds them.
CREATE TABLE qmb_cuentas_imputacion (
  concepto    varchar(20)  NOT NULL CHECK (concepto IN ('PROVEEDOR', 'DEUDA_INTERNA', 'CAJA', 'RECURSO', 'RECURSO_AXT')),
  clave       varchar(20)  NOT NULL,
  cuenta      varchar(9)   NOT NULL CHECK (cuenta ~ '^[0-9]{9}$'),
  descripcion varchar(100),
  PRIMARY KEY (concepto, clave)
);
REVOKE INSERT, UPDATE, DELETE ON qmb_cuentas_imputacion FROM quimbalda_usuarios;

-- The entries of one document are found by the reference their lines carry
-- (a cancellation's by its payment receipt, an income document's by its
-- type and number).
CREATE INDEX IF NOT EXISTS asientos_reng_referencia ON asientos_reng (ejercicio, tipo_ref, nro_ref);

-- Messages of the routines' application errors. The error's DETAIL carries
-- the "@" values separated by "|" (docs/ARCHITECTURE.md, "The database
-- layer"); some errors lead to messages the windows already use.
INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (3000, 'No se puede operar sobre un documento anulado: @.', 0, 0, 48, 'Aviso'),
  (3001, 'La cancelación @ del ejercicio @ no corresponde @.', 0, 0, 48, 'Aviso'),
  (3002, 'La cancelación @ del ejercicio @ tiene el pagado registrado: anule primero la registración del pagado.',
   0, 0, 48, 'Aviso'),
  (3003, 'El importe @ no es válido para @.', 0, 0, 48, 'Aviso'),
  (3004, 'La fecha @ no es válida: debe escribirse como día/mes/año (DD/MM/AAAA).', 0, 0, 48, 'Aviso'),
  (3005, 'Falta la cuenta contable @ en las imputaciones de la Tesorería, o no existe en el plan de cuentas '
         'del ejercicio @.' || chr(13) || 'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (3006, 'El asiento @ no balancea: debe @, haber @.', 0, 0, 16, 'Error'),
  (3007, 'Ya se registró @.', 0, 0, 48, 'Aviso'),
  (3008, 'El beneficiario @ no está habilitado @.', 0, 0, 48, 'Aviso'),
  (3009, 'Valor no admitido para @: @.', 0, 0, 16, 'Error'),
  (3010, 'El catálogo Nro. @ ya fue importado en el @ @ del ejercicio @.', 0, 0, 48, 'Importación'),
  (3011, 'El pago supera el saldo adeudado @.', 0, 0, 48, 'Aviso'),
  (3012, 'No se pueden importar los cheques: @.', 0, 0, 48, 'Aviso'),
  (3013, 'El pagado de la cancelación @ del ejercicio @ no está registrado.', 0, 0, 48, 'Aviso')
ON CONFLICT (codigo_error) DO NOTHING;

-- A date written day/month/year (one or two digits for the day and the
-- month, four for the year), as the program writes dates into its calls; a
-- time after it is ignored. Anything else is application error 20177.
CREATE FUNCTION qb_fecha_dmy(p_texto text) RETURNS date
  LANGUAGE plpgsql IMMUTABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_partes text[];
BEGIN
  v_partes := regexp_match(p_texto, '^\s*(\d{1,2})/(\d{1,2})/(\d{4})(\s.*)?$');
  IF v_partes IS NOT NULL THEN
    BEGIN
      RETURN make_date(v_partes[3]::integer, v_partes[2]::integer, v_partes[1]::integer);
    EXCEPTION WHEN datetime_field_overflow THEN
      NULL;
    END;
  END IF;
  RAISE EXCEPTION 'Fecha no válida: %', coalesce(p_texto, 'nula')
    USING ERRCODE = 'QA177', DETAIL = format('"%s"', coalesce(p_texto, ''));
END
$$;

-- The cancellation (year, number) as its routines may use it. A missing
-- one is error 20170, an annulled one 20171; with a kind letter or a
-- supplier, a cancellation of another kind or supplier is error 20172. With
-- p_provisoria, a cancellation already recorded (its vouchers have their
-- entry or its retentions are registered) is error 20180: the confirmation
-- routines work only on the cancellation being entered.
CREATE FUNCTION qb_cancelacion(p_ejercicio numeric, p_nro_cance numeric, p_tipo text DEFAULT NULL,
                               p_cod_prov numeric DEFAULT NULL, p_provisoria boolean DEFAULT false)
  RETURNS egresos
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  v_tipo text := upper(btrim(p_tipo, ' '''));
BEGIN
  SELECT * INTO e FROM egresos WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % no existe', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA170', DETAIL = format('La cancelación Nro. %s|el ejercicio %s', p_nro_cance, p_ejercicio);
  END IF;
  IF e.estado = 'A' THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % está anulada', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA171', DETAIL = format('la cancelación %s del ejercicio %s', p_nro_cance, p_ejercicio);
  END IF;
  IF coalesce(v_tipo, '') <> '' AND v_tipo IS DISTINCT FROM e.tipo_cance THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % es de tipo %, no %', p_nro_cance, p_ejercicio, e.tipo_cance, v_tipo
      USING ERRCODE = 'QA172',
            DETAIL = format('%s|%s|a %s', p_nro_cance, p_ejercicio,
                            CASE v_tipo WHEN 'P' THEN 'Órdenes de Pago' WHEN 'A' THEN 'Deudas de Ejercicios Anteriores'
                                        WHEN 'D' THEN 'Órdenes de Devolución'
                                        WHEN 'R' THEN 'Regularizaciones Presupuestarias'
                                        WHEN 'E' THEN 'Regularizaciones Extrapresupuestarias'
                                        ELSE 'cancelaciones de tipo ' || v_tipo END);
  END IF;
  IF p_cod_prov IS NOT NULL AND p_cod_prov IS DISTINCT FROM e.cod_prov THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % es del proveedor %, no del %', p_nro_cance, p_ejercicio,
      e.cod_prov, p_cod_prov
      USING ERRCODE = 'QA172', DETAIL = format('%s|%s|al proveedor %s', p_nro_cance, p_ejercicio, p_cod_prov);
  END IF;
  IF p_provisoria AND (EXISTS (SELECT 1 FROM comprobantes c
                                WHERE c.ejercicio = p_ejercicio AND c.nro_cance = p_nro_cance AND c.asiento IS NOT NULL)
                       OR EXISTS (SELECT 1 FROM retenciones r
                                   WHERE r.ejercicio = p_ejercicio AND r.nro_cance = p_nro_cance)) THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % ya está registrada', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA180', DETAIL = format('la cancelación %s del ejercicio %s', p_nro_cance, p_ejercicio);
  END IF;
  RETURN e;
END
$$;

-- The account of a concept and key for an entry of the year (see
-- qmb_cuentas_imputacion). With p_exigir a missing account, or one the
-- year's chart does not hold, is error 20178; without it the answer is NULL.
CREATE FUNCTION qb_cuenta_imputacion(p_concepto text, p_clave text, p_ejercicio numeric, p_exigir boolean DEFAULT true)
  RETURNS varchar
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_cuenta varchar;
BEGIN
  SELECT i.cuenta INTO v_cuenta
    FROM qmb_cuentas_imputacion i
   WHERE i.concepto = p_concepto
     AND (i.clave = '*' OR coalesce(p_clave, '') || '.' LIKE i.clave || '.%')
   ORDER BY i.clave = '*', length(i.clave) DESC
   LIMIT 1;
  IF v_cuenta IS NOT NULL
     AND EXISTS (SELECT 1 FROM lup_cuentas l WHERE l.ejercicio = p_ejercicio AND l.cuenta = v_cuenta) THEN
    RETURN v_cuenta;
  END IF;
  IF NOT p_exigir THEN
    RETURN NULL;
  END IF;
  RAISE EXCEPTION 'Sin cuenta contable para % % en el ejercicio %', p_concepto, coalesce(p_clave, ''), p_ejercicio
    USING ERRCODE = 'QA178',
          DETAIL = format('%s|%s', CASE p_concepto
                                     WHEN 'PROVEEDOR' THEN 'de deuda con proveedores de tipo ' || coalesce(p_clave, '')
                                     WHEN 'DEUDA_INTERNA' THEN 'de la deuda interna'
                                     WHEN 'CAJA' THEN 'de la caja de la Tesorería'
                                     WHEN 'RECURSO' THEN 'del recurso ' || coalesce(p_clave, '')
                                     ELSE 'del recurso extrapresupuestario ' || coalesce(p_clave, '') END,
                          p_ejercicio);
END
$$;

-- Posts one entry of the year: the accounts with their signed amounts
-- (positive to the debit, negative to the credit), netted by account; a
-- zero net leaves the account out. The entry is numbered from the domain
-- "ASIENTO_LUP\<year>" (created at 1), its lines carry the reference given,
-- debits first. Answers the entry's number, or NULL when nothing is left to
-- post. A posting that does not balance is error 20179 and writes nothing.
CREATE FUNCTION qb_asentar(p_ejercicio numeric, p_fecha date, p_encabezado text, p_tipo_ref text, p_nro_ref text,
                           p_cuentas text[], p_importes numeric[])
  RETURNS numeric
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_dominio text := 'ASIENTO_LUP\' || p_ejercicio;
  v_debe numeric;
  v_haber numeric;
  v_asiento numeric;
  v_sin_cuenta bigint;
BEGIN
  SELECT coalesce(sum(l.neto) FILTER (WHERE l.neto > 0), 0), coalesce(-sum(l.neto) FILTER (WHERE l.neto < 0), 0),
         count(*) FILTER (WHERE l.cuenta IS NULL)
    INTO v_debe, v_haber, v_sin_cuenta
    FROM (SELECT u.cuenta, sum(u.importe) AS neto FROM unnest(p_cuentas, p_importes) AS u (cuenta, importe)
           GROUP BY u.cuenta) l;
  IF v_debe <> v_haber OR v_sin_cuenta > 0 THEN
    RAISE EXCEPTION '"%" no balancea: debe %, haber %', p_encabezado, v_debe, v_haber
      USING ERRCODE = 'QA179', DETAIL = format('"%s"|%s|%s', p_encabezado, v_debe, v_haber);
  END IF;
  IF v_debe = 0 THEN
    RETURN NULL;
  END IF;

  INSERT INTO secuencias (dominio, valor, descripcion)
  VALUES (v_dominio, 1, 'Nro. de Asiento Contable ejercicio ' || p_ejercicio)
  ON CONFLICT (dominio) DO NOTHING;
  UPDATE secuencias SET valor = valor + 1 WHERE dominio = v_dominio RETURNING valor - 1 INTO v_asiento;

  INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
  VALUES (p_ejercicio, v_asiento, p_fecha, p_encabezado, 'Tesorería Municipal', 'C', 'A');
  INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
  SELECT p_ejercicio, v_asiento, row_number() OVER (ORDER BY l.neto < 0, l.cuenta), l.cuenta,
         greatest(l.neto, 0), greatest(-l.neto, 0), p_tipo_ref, p_nro_ref
    FROM (SELECT u.cuenta, sum(u.importe) AS neto FROM unnest(p_cuentas, p_importes) AS u (cuenta, importe)
           GROUP BY u.cuenta HAVING sum(u.importe) <> 0) l;
  RETURN v_asiento;
END
$$;

REVOKE EXECUTE ON FUNCTION qb_fecha_dmy(text) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_cancelacion(numeric, numeric, text, numeric, boolean) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_cuenta_imputacion(text, text, numeric, boolean) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_asentar(numeric, date, text, text, text, text[], numeric[])
  FROM PUBLIC, quimbalda_usuarios;
