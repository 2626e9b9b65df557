-- A deposit of transfer vouchers being entered, and a voucher still to
-- deposit (task 178 "Depósito de Transferencia Bancarias").
--
-- BD 5 of 6 March, clearing "Sin Clearing", into Rentas Generales
-- (111210001), holds TRAN 4 (OB 325, 12,500.50): saved under its number,
-- "A confirmar", so it can be modified, confirmed with its entry or deleted.
-- TRAN 3 (CM 20600013 of Sueldos, 45,000.00) is pending: "Agr&egar" on a
-- deposit with a peso clearing offers it. A deposit to confirm has no entry
-- yet; the "BD" domain keeps its last number.

INSERT INTO origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, fecha_doc, cuenta, estado_origen, banco, sucursal,
                                 cuenta_ban, fecha, clearing) VALUES
  (2026, 'BD', 5, '2026-03-06', '111210001', 'A', '011', '0220', '9430815/8', NULL, 'SC');

UPDATE comprobantes_tran SET estado = 'A', origen_tipo_dep = 'BD', origen_nro_dep = 5
 WHERE ejercicio = 2026 AND docu_tipo = 'TRAN' AND docu_nro = 4 AND estado = 'N';

UPDATE secuencias SET valor = greatest(valor, 5) WHERE dominio = 'BD\2026';
