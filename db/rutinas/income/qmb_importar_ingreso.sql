-- aplicar antes de: 3030_rutinas_ingresos.sql

-- Import of a collection catalogue into the income document being entered
-- (usually a collection receipt, possibly under its provisional number):
-- its resource lines and its clearing lines follow the document's own, in
-- 'N' state; resource lines take the catalogue's clearing code when it has
-- only one. The catalogue is marked imported into that document. A
-- catalogue already imported is error 20185; one of another budget year,
-- error 20183.
CREATE OR REPLACE PROCEDURE QMB_IMPORTAR_INGRESO(p_ejercicio numeric, p_nro_cat numeric, p_docu_tipo text, p_docu_nro numeric)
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
