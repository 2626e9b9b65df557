-- What the treasury documents refer to in the master data: the database
-- refuses a document that names a missing account, payee, clearing or code,
-- and the deletion of master rows that documents still use (the chart's
-- window relies on it). Checked at the end of the statement.

-- Orders and cancellations: supplier and deduction codes.
ALTER TABLE orden_pago ADD FOREIGN KEY (cod_prov) REFERENCES proveedores (cod_prov);
ALTER TABLE orden_pagoea ADD FOREIGN KEY (cod_prov) REFERENCES proveedores (cod_prov);
ALTER TABLE orden_devol ADD FOREIGN KEY (cod_prov) REFERENCES proveedores (cod_prov);
ALTER TABLE regul_gastos ADD FOREIGN KEY (cod_prov) REFERENCES proveedores (cod_prov);
ALTER TABLE regul_gastos_ex ADD FOREIGN KEY (cod_prov) REFERENCES proveedores (cod_prov);
ALTER TABLE orden_pago_deduc ADD FOREIGN KEY (ejercicio, codigo_deduc) REFERENCES deducciones (ejercicio, codigo);
ALTER TABLE orden_pagoea_deduc ADD FOREIGN KEY (ejercicio, codigo_deduc) REFERENCES deducciones (ejercicio, codigo);
ALTER TABLE egresos ADD FOREIGN KEY (cod_prov) REFERENCES proveedores (cod_prov);
ALTER TABLE retenciones ADD FOREIGN KEY (ejercicio, codigo) REFERENCES deducciones (ejercicio, codigo);

-- Payment vouchers: payees, the paying account of the year, its bank and
-- branch, the origin type.
ALTER TABLE comprobantes
  ADD FOREIGN KEY (cod_ben) REFERENCES beneficiarios (cod_ben),
  ADD FOREIGN KEY (cod_ces) REFERENCES cesionarios (cod_ces),
  ADD FOREIGN KEY (cod_emb) REFERENCES embargos (cod_emb),
  ADD FOREIGN KEY (ejercicio, cuenta) REFERENCES lup_cuentas (ejercicio, cuenta),
  ADD FOREIGN KEY (banco, sucursal) REFERENCES suc_bancarias (cod_banco, num_sucursal),
  ADD FOREIGN KEY (origen_tipo) REFERENCES tipo_de_origenes (codigo);

-- Income: collection point, jurisdiction and issuing unit; resource lines
-- to the year's resources, off-budget codes, ways of payment and clearings.
ALTER TABLE ingresos
  ADD FOREIGN KEY (boca_recauda) REFERENCES boca_recaudadora (codigo),
  ADD FOREIGN KEY (jurisdiccion) REFERENCES jurisdicciones (jurisdiccion),
  ADD FOREIGN KEY (jurisdiccion, dependencia) REFERENCES dependencias (jurisdiccion, codigo);
ALTER TABLE recursos_percibidos
  ADD FOREIGN KEY (ejercicio, tipo, clase, concepto, subconcepto)
    REFERENCES recursos (anio_presup, tipo, clase, concepto, subconcepto),
  ADD FOREIGN KEY (ejercicio, codigo_axt) REFERENCES axt_recursos (ejercicio, codigo_axt),
  ADD FOREIGN KEY (forma_de_pago) REFERENCES formas_de_pago (codigo),
  ADD FOREIGN KEY (clearing) REFERENCES clearing (codigo);
ALTER TABLE qmb_clering_comp ADD FOREIGN KEY (clering) REFERENCES clearing (codigo);
ALTER TABLE qmb_ingresos_clearing ADD FOREIGN KEY (clearing) REFERENCES clearing (codigo);
ALTER TABLE qmb_ingresos_catalogo ADD FOREIGN KEY (boca_recauda) REFERENCES boca_recaudadora (codigo);

-- Deposits: origin type, the bank account of the chart that receives them,
-- its bank and branch, the clearing.
ALTER TABLE origenes_de_ingreso
  ADD FOREIGN KEY (origen_tipo) REFERENCES tipo_de_origenes (codigo),
  ADD FOREIGN KEY (ejercicio, cuenta) REFERENCES lup_cuentas (ejercicio, cuenta),
  ADD FOREIGN KEY (banco) REFERENCES ent_bancarias (codigo),
  ADD FOREIGN KEY (banco, sucursal) REFERENCES suc_bancarias (cod_banco, num_sucursal),
  ADD FOREIGN KEY (clearing) REFERENCES clearing (codigo);

-- Statements: the branch of the account.
ALTER TABLE qmb_resumenes_bancarios
  ADD FOREIGN KEY (banco, sucursal) REFERENCES suc_bancarias (cod_banco, num_sucursal);

-- Transfer and retention vouchers: as the payment vouchers.
ALTER TABLE comprobantes_tran
  ADD FOREIGN KEY (cod_ben) REFERENCES beneficiarios (cod_ben),
  ADD FOREIGN KEY (ejercicio, cuenta) REFERENCES lup_cuentas (ejercicio, cuenta),
  ADD FOREIGN KEY (banco, sucursal) REFERENCES suc_bancarias (cod_banco, num_sucursal),
  ADD FOREIGN KEY (origen_tipo) REFERENCES tipo_de_origenes (codigo);
ALTER TABLE reim_composicion ADD FOREIGN KEY (ejercicio, cod_ret) REFERENCES deducciones (ejercicio, codigo);
ALTER TABLE comprobantes_reim
  ADD FOREIGN KEY (cod_ben) REFERENCES beneficiarios (cod_ben),
  ADD FOREIGN KEY (ejercicio, cuenta) REFERENCES lup_cuentas (ejercicio, cuenta),
  ADD FOREIGN KEY (banco, sucursal) REFERENCES suc_bancarias (cod_banco, num_sucursal),
  ADD FOREIGN KEY (origen_tipo) REFERENCES tipo_de_origenes (codigo);

-- Transfer batches. (An account's cheque layout, lup_cuentas.config_cheque,
-- holds no key: the chart is loaded before the layouts exist.)
ALTER TABLE formulario_otb ADD FOREIGN KEY (ejercicio, cuenta) REFERENCES lup_cuentas (ejercicio, cuenta);

-- Cash programming and guarantee deposits.
ALTER TABLE qmb_deuda_det ADD FOREIGN KEY (codigo_ga_ca_ec) REFERENCES ga_ca_ec (codigo_ga_ca_ec);
ALTER TABLE qmb_depositos_garantias
  ADD FOREIGN KEY (cod_prov) REFERENCES proveedores (cod_prov),
  ADD FOREIGN KEY (tipo_garan) REFERENCES qmb_tipo_garantias (codigo),
  ADD FOREIGN KEY (compa) REFERENCES qmb_companias (codigo),
  ADD FOREIGN KEY (moneda) REFERENCES monedas (codigo),
  ADD FOREIGN KEY (caracter_gar) REFERENCES qmb_caracter_garantia (codigo);
