-- aplicar antes de: 3010_rutinas_confirmacion.sql

-- (Restated: garnishment and assignee vouchers carry the beneficiary they
-- are withheld from.) A payment voucher as the confirmation makes it: the
-- payee, the amount and the date; the paying account and the cheque or
-- transfer are completed in the voucher editor. cod_bce_item: the payee's
-- active account in pesos, for a transfer.
CREATE OR REPLACE FUNCTION qb_comprobante_nuevo(p_fecha date, p_ejercicio numeric, p_nro_cance numeric, p_tipo_ben text,
                                                p_cod_payee numeric, p_importe numeric)
  RETURNS comprobantes
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  c comprobantes;
BEGIN
  c.nro_orden := nextval('nroorden_comprobantes');
  c.ejercicio := p_ejercicio;
  c.nro_cance := p_nro_cance;
  c.tipo_ben := p_tipo_ben;
  c.fecha_de_registro := p_fecha;
  c.fecha := p_fecha;
  c.docu_tipo := 'REPA';
  c.importe := p_importe;
  c.estado := 1;
  CASE p_tipo_ben
    WHEN 'E' THEN
      c.cod_emb := p_cod_payee;
      SELECT m.cod_ben INTO c.cod_ben FROM embargos m WHERE m.cod_emb = p_cod_payee;
      SELECT x.cod_bce_item INTO c.cod_bce_item FROM cuentas_embargos x
       WHERE x.cod_bce = p_cod_payee AND x.estado = 'A' AND coalesce(x.moneda, 1) = 1;
    WHEN 'R' THEN
      c.cod_ces := p_cod_payee;
      SELECT ce.cod_ben INTO c.cod_ben FROM cesionarios ce WHERE ce.cod_ces = p_cod_payee;
      SELECT x.cod_bce_item INTO c.cod_bce_item FROM cuentas_cesionarios x
       WHERE x.cod_bce = p_cod_payee AND x.estado = 'A' AND coalesce(x.moneda, 1) = 1;
    ELSE
      c.cod_ben := p_cod_payee;
      IF p_tipo_ben = 'C' THEN
        SELECT x.cod_bce_item INTO c.cod_bce_item FROM cuentas_beneficiarios x
         WHERE x.cod_bce = p_cod_payee AND x.estado = 'A' AND coalesce(x.moneda, 1) = 1;
      END IF;
  END CASE;
  RETURN c;
END
$$;
