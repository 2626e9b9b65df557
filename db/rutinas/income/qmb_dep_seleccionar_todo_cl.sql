-- aplicar antes de: 7000_depositos_de_ingreso.sql

-- Deposits of collected income: "Todo" of the picker puts every pending
-- clearing line of a year and clearing code into one deposit at once.
--
-- A line is pending when it is in state 'N', in no deposit, and its income
-- document is in force (estado NULL or 'N') and is ordinary or
-- internal-debt income, or an "ORGP"/"ORGE" document: the same lines the
-- picker lists and takes one by one. Each line taken gets the deposit's
-- origin and state 'A', exactly as taking it alone would. The caller's
-- transaction stays open (the deposit's save commits it); p_cantidad
-- returns how many lines were taken.
CREATE OR REPLACE PROCEDURE QMB_DEP_SELECCIONAR_TODO_CL(p_ejercicio numeric, p_clearing text, p_origen_tipo text,
                                             p_origen_nro numeric, INOUT p_cantidad numeric DEFAULT NULL)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  UPDATE qmb_clering_comp c
     SET origen_tipo = p_origen_tipo, origen_nro = p_origen_nro, estado = 'A'
    FROM ingresos i
   WHERE c.ejercicio = p_ejercicio
     AND c.clering = p_clearing
     AND c.estado = 'N'
     AND i.ejercicio = c.ejercicio
     AND i.nro_orden = c.docu_nro_ing
     AND (i.estado IS NULL OR i.estado = 'N')
     AND (i.tipo_de_ingreso IN ('N', 'D') OR i.docu_tipo IN ('ORGP', 'ORGE'));
  GET DIAGNOSTICS p_cantidad = ROW_COUNT;
END;
$$;
