-- Work a municipality does under the earlier release, as its program sends
-- it (the earlier release's own routines, the rows its windows insert):
-- the manual cheque 51002342 of cancellation 4 annulled and replaced by the
-- account's next cheque, REIM 2 annulled as task 173 annuls it (its
-- vouchers OB 326 and EFP 1 in force, REPAD 4 grouped), and line 9 of
-- statement 1 reconciled with OB 5 as task 108 pairs them. The demo's
-- deposits (BD 1-8, REIM 1's) stand for the deposits.
\set ON_ERROR_STOP 1
BEGIN;
CALL owner_nalvo.Anular_Comprobante(2026, 4, 8, '05/02/2026', '05/02/2026');
SELECT nextval('owner_nalvo.nroorden_comprobantes') AS nuevo \gset
INSERT INTO owner_nalvo.comprobantes
SELECT (jsonb_populate_record(c, jsonb_build_object('nro_orden', :nuevo, 'origen_nro', 51002348, 'estado', 1,
         'fecha', '2026-02-05',
         'fecha_de_registro', '2026-02-05'))).*
  FROM owner_nalvo.comprobantes c WHERE ejercicio = 2026 AND nro_orden = 8;
CALL owner_nalvo.QMB_RP_ASIENTO_COMPROB_MODI(2026, 4, 8, :nuevo);
COMMIT;
BEGIN;
UPDATE owner_nalvo.REIM_quimbalda SET estado = 'A', fecha_anula = '2026-02-06'
 WHERE ejercicio = 2026 AND docu_tipo = 'REIM' AND docu_nro = 2;
CALL owner_nalvo.QMB_REIM_ASIENTO_ANUL(2026, 2, '06/02/2026', NULL);
COMMIT;
BEGIN;
SELECT owner_nalvo.qmb_conciliar_comprobante(c.docu_tipo, c.ejercicio, c.docu_nro, c.cuenta, c.origen_tipo, c.origen_nro,
                                              c.importe, 'A', '2026-02-07', 1)
  FROM owner_nalvo.comprobantes c WHERE c.ejercicio = 2026 AND c.nro_cance = 4 AND c.origen_tipo = 'OB' AND c.origen_nro = 5;
SELECT owner_nalvo.qmb_conciliar_linea(1, 9, 'A', '2026-02-07', 'OB', 5);
COMMIT;
