-- aplicar antes de: 3010_rutinas_confirmacion.sql

-- The internal-debt voucher (kind 'D') for a beneficiary of an internal
-- supplier: drawn on the internal-debt transit account ('IN', a movement in
-- a transitory account) when the imputations name one.
CREATE OR REPLACE FUNCTION qb_comprobante_deuda_interna(p_fecha date, p_ejercicio numeric, p_cod_ben numeric,
                                             p_nro_cance numeric, p_importe numeric)
  RETURNS comprobantes
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  c comprobantes;
BEGIN
  PERFORM qb_exigir_importe(p_importe, 'la deuda interna', true);
  IF NOT EXISTS (SELECT 1 FROM beneficiarios b JOIN proveedores p ON p.cod_prov = b.cod_prov
                  WHERE b.cod_ben = p_cod_ben AND b.situacion = 'H' AND p.tipo_prov = 3) THEN
    RAISE EXCEPTION 'El beneficiario % no es un beneficiario habilitado de un proveedor interno', p_cod_ben
      USING ERRCODE = 'QA181', DETAIL = format('%s|como proveedor interno para la deuda interna', p_cod_ben);
  END IF;
  c := qb_comprobante_nuevo(p_fecha, p_ejercicio, p_nro_cance, 'D', p_cod_ben, p_importe);
  c.cuenta := qb_cuenta_imputacion('DEUDA_INTERNA', NULL, p_ejercicio, false);
  c.origen_tipo := 'IN';
  RETURN c;
END
$$;
