-- The demo municipality's guarantee deposits with their entries: the
-- memorandum accounts of the values received in guarantee (policies, bank
-- bonds and securities; cash and certified cheques make no entry), two more
-- deposits (6, authorised by accounting and waiting to be returned; 7,
-- annulled), and the entries of every deposit whose type makes one, dated
-- as its history: registration, then devolution or annulment.

INSERT INTO lup_cuentas (ejercicio, cuenta, denominacion, cta_fisica, moneda, automatico, cta_banco, cta_padre,
                         totalizadora) VALUES
  (2026, '900000000', 'CUENTAS DE ORDEN', 'N', NULL, 'N', 'N', NULL, 'S'),
  (2026, '910000000', 'CUENTAS DE ORDEN DEUDORAS', 'N', NULL, 'N', 'N', '900000000', 'S'),
  (2026, '911100001', 'Valores en custodia recibidos en garantía', 'N', NULL, 'N', 'N', '910000000', 'N'),
  (2026, '920000000', 'CUENTAS DE ORDEN ACREEDORAS', 'N', NULL, 'N', 'N', '900000000', 'S'),
  (2026, '921100001', 'Depositantes de valores en garantía', 'N', NULL, 'N', 'N', '920000000', 'N');

INSERT INTO qmb_cuentas_imputacion (concepto, clave, cuenta, descripcion) VALUES
  ('GARANTIA_CUSTODIA', '*', '911100001', 'Valores en custodia recibidos en garantía'),
  ('GARANTIA_DEPOSITANTE', '*', '921100001', 'Depositantes de valores en garantía');

INSERT INTO qmb_depositos_garantias (nro_rec, nro_res, nro_expe, cod_prov, fecha_alta, detalle, tipo_garan, compa,
                                     nro_garan, moneda, valor, valor_pesos, estado, fecha_estado, cant_rec, cant_dev,
                                     fech_venc, caracter_gar) VALUES
  (6, 6, '0245/2026', 102, '2026-02-20', 'Fondo de reparo - Certificado 3 bacheo calles del centro',
   3, 3, 'PC-803377', 1, 2310000.00, 2310000.00, 'AU', '2026-03-16', 1, 0, '2026-09-20', 3),
  (7, 7, '0266/2026', 119, '2026-03-02', 'Garantía de oferta - Licitación Pública 5/2026 - Recolección de residuos',
   4, 4, 'FB-2026-0133', 1, 640000.00, 640000.00, 'AN', '2026-03-09', 1, 0, '2026-06-02', 1);

INSERT INTO qmb_dep_garantias_estados (nro_rec, nro_res, renglon, fecha, estado_gar) VALUES
  (6, 6, 1, '2026-02-20', 'NO'),
  (6, 6, 2, '2026-03-16', 'AU'),
  (7, 7, 1, '2026-03-02', 'NO'),
  (7, 7, 2, '2026-03-09', 'AN');

UPDATE secuencias SET valor = 8 WHERE dominio IN ('NRO_REC', 'NRO_RES');

-- The entries, numbered from the year's domain as the window numbers them:
-- registration on the deposit's date, devolution or annulment on the date
-- of its history row.
DO $$
DECLARE
  p record;
  v_asiento numeric;
BEGIN
  FOR p IN
    SELECT g.nro_rec, g.valor_pesos, e.fecha,
           CASE e.estado_gar WHEN 'NO' THEN 1 WHEN 'DE' THEN 2 ELSE 3 END AS tipo
      FROM qmb_depositos_garantias g
      JOIN qmb_dep_garantias_estados e ON e.nro_rec = g.nro_rec AND e.nro_res = g.nro_res
     WHERE g.tipo_garan NOT IN (1, 2) AND e.estado_gar IN ('NO', 'DE', 'AN')
     ORDER BY e.fecha, g.nro_rec, e.renglon
  LOOP
    SELECT valor INTO v_asiento FROM secuencias WHERE dominio = 'ASIENTO_LUP\2026';
    CALL QMB_GENERAR_ASIENT_DEPOSITOS(2026, v_asiento, p.tipo, p.valor_pesos, ' Nro recibo : ' || p.nro_rec,
                                      p.nro_rec);
    UPDATE asientos SET fech_asien = p.fecha WHERE ejercicio = 2026 AND asiento = v_asiento;
    UPDATE secuencias SET valor = valor + 1 WHERE dominio = 'ASIENTO_LUP\2026';
  END LOOP;
END
$$;
