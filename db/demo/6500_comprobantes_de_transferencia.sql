-- Transfer vouchers of March, as the transfer-voucher window (task 177)
-- records them: TRAN 3 pays the salaries' internal account by manual
-- cheque 20600013 of 111220002 (the account's last cheque from now on),
-- TRAN 4 the pensions' fund by bank transfer OB 325 of 111230001. Each
-- carries its two-line entry (the cash debited, the paying account
-- credited); "TRAN\2026" and "OB\2026" hold the last numbers used.

INSERT INTO comprobantes_tran (ejercicio, fecha_de_registro, docu_tipo, docu_nro, cod_ben, cuenta, banco, sucursal,
                               cuenta_ban, importe, fecha, origen_tipo, origen_nro, estado, observaciones)
SELECT 2026, t.fecha, 'TRAN', t.nro, t.cod_ben, t.cuenta, l.cod_banco, l.num_sucursal, l.nro_cuenta, t.importe,
       t.fecha, t.origen_tipo, t.origen_nro, 'N', t.obs
  FROM (VALUES (3, DATE '2026-03-02', 50, '111220002', 45000.00, 'CM', 20600013,
                'Anticipo de haberes de marzo al personal de planta.'),
               (4, DATE '2026-03-05', 52, '111230001', 12500.50, 'OB', 325,
                'Aportes personales de febrero a la Caja Municipal.'))
       t (nro, fecha, cod_ben, cuenta, importe, origen_tipo, origen_nro, obs)
  JOIN vis_lup_cuentas l ON l.ejercicio = 2026 AND l.cuenta_hijo = t.cuenta;

CREATE TEMP TABLE demo_asientos_tran ON COMMIT DROP AS
SELECT t.docu_nro, t.fecha_de_registro, t.cuenta, t.importe, t.origen_tipo, t.origen_nro,
       (SELECT max(asiento) FROM asientos WHERE ejercicio = 2026) + row_number() OVER (ORDER BY t.docu_nro) AS asiento
  FROM comprobantes_tran t WHERE t.ejercicio = 2026 AND t.docu_nro IN (3, 4);

INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
SELECT 2026, asiento, fecha_de_registro, 'Para registrar el alta de la Transferencia ' || docu_nro || '/2026', NULL,
       'C', 'A'
  FROM demo_asientos_tran;
INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
SELECT 2026, asiento, 1, '111100000', importe, 0, 'TRAN', docu_nro::text FROM demo_asientos_tran
UNION ALL
SELECT 2026, asiento, 2, cuenta, 0, importe, origen_tipo, origen_nro::text FROM demo_asientos_tran;

UPDATE secuencias SET valor = (SELECT max(asiento) + 1 FROM asientos WHERE ejercicio = 2026)
 WHERE dominio = 'ASIENTO_LUP\2026';
UPDATE secuencias SET valor = greatest(valor, 4) WHERE dominio = 'TRAN\2026';
UPDATE secuencias SET valor = greatest(valor, 325) WHERE dominio = 'OB\2026';
UPDATE lup_cuentas SET nro_comprob = greatest(coalesce(nro_comprob, 0), 20600013)
 WHERE ejercicio = 2026 AND cuenta = '111220002';
