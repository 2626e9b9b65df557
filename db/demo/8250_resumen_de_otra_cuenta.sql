-- A second bank account with its own January statement, so that the
-- reconciliation shows it keeps to one account: Fondo Federal Solidario
-- (111210003, 8056747/9, same bank and branch as Rentas Generales),
-- statement 2, 1 to 31 January 2026, opening with the 1,250,000.00 of the
-- opening entry. Nothing is reconciled:
--   line 1, a deposit without a voucher number, of the amount of deposit DT 1
--     (confirmed into this account on 20 January); DT 3 (78,000.00) is the
--     account's other DT deposit, so only the amount tells them apart;
--   lines 2 to 4 carry the type, number and amount of vouchers of Rentas
--     Generales (OB 5, OB 6, the retention cheque CA 40012873) that its own
--     statement 1 shows unreconciled: they pair with nothing of this account.
-- No voucher or entry is added: the books stay as they are.

INSERT INTO qmb_resumenes_bancarios (numero, fecha, periodo1, periodo2, cuenta_ban, banco, sucursal, cuenta, saldo_ant)
VALUES (2, '2026-02-05', '2026-01-01', '2026-01-31', '8056747/9', '011', '0220', '111210003', 1250000.00);

INSERT INTO qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, comprob_nro, cod_mov, debito, credito,
                                         estado)
SELECT 2, 1, '2026-01-20', 'DEP', NULL, 'N03', 0, sum(importe), 'N'
  FROM qmb_vis_items_deposito WHERE ejercicio = 2026 AND origen_tipo = 'DT' AND origen_nro = 1;
INSERT INTO qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, comprob_nro, cod_mov, debito, credito,
                                         estado) VALUES
  (2, 2, '2026-01-21', 'TRD', '5',        'N02', 500000.00, 0, 'N'),
  (2, 3, '2026-01-21', 'TRD', '6',        'N02', 800000.00, 0, 'N'),
  (2, 4, '2026-01-22', 'CHQ', '40012873', 'N01', 225900.00, 0, 'N');

UPDATE secuencias SET valor = (SELECT max(numero) + 1 FROM qmb_resumenes_bancarios) WHERE dominio = 'MOV_BANCARIOS\';
