-- The routines the income documents call: their accounting registration,
-- the import of a collection catalogue into a collection receipt, the
-- documents related by regularisation and the rows of the printed
-- document. The document type may come with blanks after it ('DIN ').

-- Registration of an income document: 'A' when it is added, 'M' after it
-- was modified, 'B' when it is annulled, on the date given. The document's
-- entries are the ones whose lines carry its type and number; each act
-- posts what makes their sum equal to what the document says now: the cash
-- to the debit and each line's revenue account to the credit, or nothing
-- after an annulment. (An internal-debt document goes through the cash like
-- any other: its clearing line's direct deposit into the transit account
-- takes it out again.) So 'A' posts the whole document, 'M' only the difference, 'B'
-- the reversal; nothing to post, no entry. 'A' on a document already
-- registered is error 20180; 'A' or 'M' on an annulled one, error 20171.
CREATE PROCEDURE QMB_IP_ON_LINE_REGISTRACION(p_ejercicio numeric, p_docu_tipo text, p_docu_nro numeric,
                                            p_operacion text, p_fecha timestamp)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_tipo text := upper(rtrim(p_docu_tipo));
  v_op text := upper(btrim(coalesce(p_operacion, '')));
  d ingresos;
  v_actual boolean;
  v_cuentas text[];
  v_importes numeric[];
  v_asiento numeric;
BEGIN
  IF v_op NOT IN ('A', 'M', 'B') THEN
    RAISE EXCEPTION 'Operación de registración no válida: %', p_operacion
      USING ERRCODE = 'QA183', DETAIL = format('la operación de registración del ingreso|%s', p_operacion);
  END IF;
  SELECT * INTO d FROM ingresos WHERE ejercicio = p_ejercicio AND docu_tipo = v_tipo AND docu_nro = p_docu_nro;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El ingreso % % del ejercicio % no existe', v_tipo, p_docu_nro, p_ejercicio
      USING ERRCODE = 'QA170', DETAIL = format('El ingreso %s %s|el ejercicio %s', v_tipo, p_docu_nro, p_ejercicio);
  END IF;
  IF v_op IN ('A', 'M') AND d.estado = 'A' THEN
    RAISE EXCEPTION 'El ingreso % % del ejercicio % está anulado', v_tipo, p_docu_nro, p_ejercicio
      USING ERRCODE = 'QA171', DETAIL = format('el ingreso %s %s del ejercicio %s', v_tipo, p_docu_nro, p_ejercicio);
  END IF;
  v_actual := EXISTS (SELECT 1 FROM asientos_reng WHERE ejercicio = p_ejercicio AND tipo_ref = v_tipo
                                                    AND nro_ref = p_docu_nro::text);
  IF v_op = 'A' AND v_actual THEN
    RAISE EXCEPTION 'El ingreso % % del ejercicio % ya está registrado', v_tipo, p_docu_nro, p_ejercicio
      USING ERRCODE = 'QA180', DETAIL = format('el ingreso %s %s del ejercicio %s', v_tipo, p_docu_nro, p_ejercicio);
  END IF;

  SELECT array_agg(l.cuenta), array_agg(l.importe) INTO v_cuentas, v_importes
    FROM (-- What the entries of the document hold now, taken back.
          SELECT r.cuenta::text AS cuenta, r.importe_haber - r.importe_debe AS importe
            FROM asientos_reng r
           WHERE r.ejercicio = p_ejercicio AND r.tipo_ref = v_tipo AND r.nro_ref = p_docu_nro::text
          UNION ALL
          -- What the document says, unless it is being annulled.
          SELECT qb_cuenta_imputacion('CAJA', NULL, p_ejercicio), sum(x.importe)
            FROM recursos_percibidos x
           WHERE v_op <> 'B' AND x.ejercicio = p_ejercicio AND x.docu_tipo = v_tipo AND x.docu_nro = p_docu_nro
          HAVING count(*) > 0
          UNION ALL
          SELECT CASE WHEN g.tipo IS NULL THEN qb_cuenta_imputacion('RECURSO_AXT', g.codigo_axt, p_ejercicio)
                      ELSE qb_cuenta_imputacion('RECURSO', concat_ws('.', g.tipo, g.clase, g.concepto, g.subconcepto),
                                                p_ejercicio) END,
                 -g.importe
            FROM (SELECT x.tipo, x.clase, x.concepto, x.subconcepto, x.codigo_axt, sum(x.importe) AS importe
                    FROM recursos_percibidos x
                   WHERE v_op <> 'B' AND x.ejercicio = p_ejercicio AND x.docu_tipo = v_tipo
                     AND x.docu_nro = p_docu_nro
                   GROUP BY x.tipo, x.clase, x.concepto, x.subconcepto, x.codigo_axt) g) l;

  v_asiento := qb_asentar(p_ejercicio, p_fecha::date,
                          format('Para registrar %s %s %s/%s',
                                 CASE v_op WHEN 'A' THEN 'el' WHEN 'M' THEN 'la modificación del'
                                           ELSE 'la anulación del' END,
                                 v_tipo, p_docu_nro, p_ejercicio),
                          v_tipo, p_docu_nro::text, v_cuentas, v_importes);
  -- The document keeps the number of the entry that registered it.
  IF d.asiento IS NULL AND v_op <> 'B' AND v_asiento IS NOT NULL THEN
    UPDATE ingresos SET asiento = v_asiento WHERE ejercicio = p_ejercicio AND nro_orden = d.nro_orden;
  END IF;
END
$$;

CREATE PROCEDURE QMB_IP_ON_LINE_REGISTRACION(p_ejercicio numeric, p_docu_tipo text, p_docu_nro numeric,
                                            p_operacion text, p_fecha text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  CALL QMB_IP_ON_LINE_REGISTRACION(p_ejercicio, p_docu_tipo, p_docu_nro, p_operacion, qb_fecha_dmy(p_fecha)::timestamp);
END
$$;

-- Import of a collection catalogue into the income document being entered
-- (usually a collection receipt, possibly under its provisional number):
-- its resource lines and its clearing lines follow the document's own, in
-- 'N' state; resource lines take the catalogue's clearing code when it has
-- only one. The catalogue is marked imported into that document. A
-- catalogue already imported is error 20185; one of another budget year,
-- error 20183.
CREATE PROCEDURE QMB_IMPORTAR_INGRESO(p_ejercicio numeric, p_nro_cat numeric, p_docu_tipo text, p_docu_nro numeric)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_tipo text := upper(rtrim(p_docu_tipo));
  d ingresos;
  c qmb_ingresos_catalogo;
  v_clearing varchar;
BEGIN
  SELECT * INTO d FROM ingresos WHERE ejercicio = p_ejercicio AND docu_tipo = v_tipo AND docu_nro = p_docu_nro;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El ingreso % % del ejercicio % no existe', v_tipo, p_docu_nro, p_ejercicio
      USING ERRCODE = 'QA170', DETAIL = format('El ingreso %s %s|el ejercicio %s', v_tipo, p_docu_nro, p_ejercicio);
  END IF;
  IF d.estado = 'A' THEN
    RAISE EXCEPTION 'El ingreso % % del ejercicio % está anulado', v_tipo, p_docu_nro, p_ejercicio
      USING ERRCODE = 'QA171', DETAIL = format('el ingreso %s %s del ejercicio %s', v_tipo, p_docu_nro, p_ejercicio);
  END IF;
  IF v_tipo NOT IN ('DIN', 'REDO') THEN
    RAISE EXCEPTION 'No se importan catálogos en un %', v_tipo
      USING ERRCODE = 'QA183', DETAIL = format('el tipo de documento de la importación|%s', v_tipo);
  END IF;
  SELECT * INTO c FROM qmb_ingresos_catalogo WHERE nro_cat = p_nro_cat FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El catálogo % no existe', p_nro_cat
      USING ERRCODE = 'QA170', DETAIL = format('El catálogo Nro. %s|la importación de recaudación', p_nro_cat);
  END IF;
  IF c.importado = 'S' THEN
    RAISE EXCEPTION 'El catálogo % ya fue importado', p_nro_cat
      USING ERRCODE = 'QA185', DETAIL = format('%s|%s|%s|%s', p_nro_cat, c.docu_tipo, c.docu_nro, c.ejercicio);
  END IF;
  IF EXISTS (SELECT 1 FROM qmb_ingresos_recursos
              WHERE nro_cat = p_nro_cat AND anio_presup IS DISTINCT FROM p_ejercicio AND tipo IS NOT NULL) THEN
    RAISE EXCEPTION 'El catálogo % tiene recursos de otro año presupuestario', p_nro_cat
      USING ERRCODE = 'QA183', DETAIL = format('el año presupuestario de los recursos del catálogo %s|distinto de %s',
                                               p_nro_cat, p_ejercicio);
  END IF;

  SELECT CASE WHEN count(*) = 1 THEN min(clearing) END INTO v_clearing
    FROM qmb_ingresos_clearing WHERE nro_cat = p_nro_cat;
  INSERT INTO recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo, clase, concepto, subconcepto,
                                   codigo_axt, forma_de_pago, clearing, importe, estado_recurso, tipo_rec)
  SELECT p_ejercicio,
         (SELECT coalesce(max(x.nro_orden), 0) FROM recursos_percibidos x
           WHERE x.ejercicio = p_ejercicio AND x.docu_tipo = v_tipo AND x.docu_nro = p_docu_nro)
         + row_number() OVER (ORDER BY r.renglon),
         v_tipo, p_docu_nro, r.tipo, r.clase, r.concepto, r.subconcepto, r.codigo_axt, r.forma_de_pago, v_clearing,
         r.importe, 'N', CASE WHEN r.tipo IS NULL THEN 'E' ELSE 'P' END
    FROM qmb_ingresos_recursos r
   WHERE r.nro_cat = p_nro_cat;
  INSERT INTO qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, importe, estado)
  SELECT p_ejercicio, d.nro_orden,
         (SELECT coalesce(max(x.nro_orden_cle), 0) FROM qmb_clering_comp x
           WHERE x.ejercicio = p_ejercicio AND x.docu_nro_ing = d.nro_orden AND x.clering = k.clearing) + 1,
         k.clearing, k.importe, 'N'
    FROM qmb_ingresos_clearing k
   WHERE k.nro_cat = p_nro_cat;
  UPDATE qmb_ingresos_catalogo
     SET importado = 'S', fecha_importado = clock_timestamp()::date, docu_tipo = v_tipo, docu_nro = p_docu_nro,
         ejercicio = p_ejercicio
   WHERE nro_cat = p_nro_cat;
END
$$;

-- The documents related to one by regularisation, in either direction and
-- through any number of steps (what it regularises, what regularises it,
-- and so on), replacing the user's earlier rows. The document itself is
-- not listed.
CREATE PROCEDURE QMB_GENERAR_DIN_RELACIONADOS(p_usuario numeric, p_ejercicio numeric, p_docu_tipo text,
                                             p_docu_nro numeric)
  LANGUAGE sql
AS $$
  DELETE FROM owner_nalvo.tmp_qmb_din_relacionados WHERE usuario = p_usuario;
  INSERT INTO owner_nalvo.tmp_qmb_din_relacionados (usuario, ejercicio, docu_tipo, docu_nro, fecha_de_registro,
                                                   fecha_doc, docu_tipo_regulado, docu_nro_regulado,
                                                   docu_tipo_regulador, docu_nro_regulador)
  WITH RECURSIVE rel (docu_tipo, docu_nro) AS (
    SELECT upper(rtrim(p_docu_tipo))::varchar, p_docu_nro
    UNION
    SELECT v.docu_tipo, v.docu_nro
      FROM rel
      JOIN owner_nalvo.ingresos i
        ON i.ejercicio = p_ejercicio AND i.docu_tipo = rel.docu_tipo AND i.docu_nro = rel.docu_nro
      CROSS JOIN LATERAL (SELECT i.docu_tipo_regulado, i.docu_nro_regulado
                          UNION ALL SELECT i.docu_tipo_regulador, i.docu_nro_regulador
                          UNION ALL SELECT j.docu_tipo, j.docu_nro FROM owner_nalvo.ingresos j
                                     WHERE j.ejercicio = p_ejercicio AND j.docu_tipo_regulado = i.docu_tipo
                                       AND j.docu_nro_regulado = i.docu_nro
                          UNION ALL SELECT j.docu_tipo, j.docu_nro FROM owner_nalvo.ingresos j
                                     WHERE j.ejercicio = p_ejercicio AND j.docu_tipo_regulador = i.docu_tipo
                                       AND j.docu_nro_regulador = i.docu_nro) v (docu_tipo, docu_nro)
     WHERE v.docu_nro IS NOT NULL
  )
  SELECT p_usuario, i.ejercicio, i.docu_tipo, i.docu_nro, i.fecha_de_registro, i.fecha_doc, i.docu_tipo_regulado,
         i.docu_nro_regulado, i.docu_tipo_regulador, i.docu_nro_regulador
    FROM rel
    JOIN owner_nalvo.ingresos i ON i.ejercicio = p_ejercicio AND i.docu_tipo = rel.docu_tipo AND i.docu_nro = rel.docu_nro
   WHERE NOT (i.docu_tipo = upper(rtrim(p_docu_tipo)) AND i.docu_nro = p_docu_nro);
$$;

-- The rows the printed income document reads for the user: the document
-- asked for, replacing the user's earlier rows. A document that does not
-- exist is error 20170.
CREATE PROCEDURE qmb_generar_ingresospararpt(p_usuario numeric, p_ejercicio numeric, p_docu_tipo text,
                                            p_docu_nro numeric)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_tipo text := upper(rtrim(p_docu_tipo));
BEGIN
  DELETE FROM tmp_qmb_ingresos_din_rpt WHERE nro_usuario = p_usuario;
  INSERT INTO tmp_qmb_ingresos_din_rpt (nro_usuario, ejercicio, docu_tipo, docu_nro)
  SELECT p_usuario, ejercicio, docu_tipo, docu_nro FROM ingresos
   WHERE ejercicio = p_ejercicio AND docu_tipo = v_tipo AND docu_nro = p_docu_nro;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El ingreso % % del ejercicio % no existe', v_tipo, p_docu_nro, p_ejercicio
      USING ERRCODE = 'QA170', DETAIL = format('El ingreso %s %s|el ejercicio %s', v_tipo, p_docu_nro, p_ejercicio);
  END IF;
END
$$;
