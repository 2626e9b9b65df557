-- aplicar antes de: 3000_rutinas_tesoreria_base.sql

-- Restated whole: the message of a missing account names the two new
-- concepts.
CREATE OR REPLACE FUNCTION qb_cuenta_imputacion(p_concepto text, p_clave text, p_ejercicio numeric,
                                                p_exigir boolean DEFAULT true)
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
                                     WHEN 'GARANTIA_CUSTODIA' THEN
                                       'de los valores en custodia de garantías de tipo ' || coalesce(p_clave, '')
                                     WHEN 'GARANTIA_DEPOSITANTE' THEN
                                       'de los depositantes de garantías de tipo ' || coalesce(p_clave, '')
                                     ELSE 'del recurso extrapresupuestario ' || coalesce(p_clave, '') END,
                          p_ejercicio);
END
$$;
