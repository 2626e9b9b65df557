-- aplicar antes de: 7800_libro_bancos_y_conciliacion.sql

-- The book movements of a bank account number in a period (by document
-- date with p_tipo_fecha 0, else by registration date): confirmed, closing
-- ones left out, each saying whether it was reconciled by p_corte (the
-- opening balance is: the bank carried it over in its own statement).
CREATE OR REPLACE FUNCTION qmb_movimientos_cuenta_ban(p_ejercicio numeric, p_cuenta_ban text, p_desde date, p_hasta date,
                                           p_tipo_fecha numeric, p_corte date)
  RETURNS TABLE (fecha timestamp(0), fecha_doc timestamp(0), origen_tipo varchar, origen_nro numeric,
                 docu_tipo varchar, docu_nro numeric, descripcion varchar, ingreso numeric, egreso numeric,
                 conciliado boolean)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT mv.fecha, mv.fecha_doc, mv.origen_tipo, mv.origen_nro, mv.docu_tipo, mv.docu_nro, mv.descripcion,
         mv.ingreso, mv.egreso,
         mv.origen_tipo = 'APERT' OR qmb_conciliado_al(mv.conciliado, mv.fecha_concilia, p_corte)
    FROM qmb_vis_movimientos_banco mv
    JOIN lup_cuentas l ON l.ejercicio = mv.ejercicio AND l.cuenta = mv.cuenta
   WHERE mv.ejercicio = p_ejercicio AND l.nro_cuenta = p_cuenta_ban AND l.cta_fisica = 'S'
     AND qmb_movimiento_incluido(mv.origen_tipo, mv.confirmado, 'S', 'N')
     AND CASE WHEN p_tipo_fecha = 0 THEN mv.fecha_doc ELSE mv.fecha END >= p_desde
     AND CASE WHEN p_tipo_fecha = 0 THEN mv.fecha_doc ELSE mv.fecha END < p_hasta + 1
$$;
