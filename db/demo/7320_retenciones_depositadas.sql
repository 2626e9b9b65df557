-- Retention document 1 deposited, so that a clerk can generate the next one.
--
-- The Ganancias retention of REIM 1 (CA 40012875, the replacement of the
-- annulled 40012874) is deposited in the tax authority's account by deposit
-- DT 3 of 23 January, confirmed with its entry; none of the document's
-- vouchers is pending any more, so REIM 1 is "Depositado". REPAD 4 (19
-- January, 45,000.00 of Ingresos Brutos) is still in no document: "Agregar"
-- in task 173 proposes 15/01/2026 as the from-date and any to-date from 19
-- January on groups it into REIM 2.

INSERT INTO origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, fecha_doc, cuenta, estado_origen, banco, sucursal,
                                 cuenta_ban, fecha, clearing) VALUES
  (2026, 'DT', 3, '2026-01-23', '111210003', 'C', '011', '0220', '8056747/9', '2026-01-23', NULL);

UPDATE comprobantes_reim SET estado = 'C', origen_tipo_dep = 'DT', origen_nro_dep = 3
 WHERE ejercicio = 2026 AND docu_tipo = 'REIM' AND docu_nro = 1 AND origen_tipo = 'CA' AND origen_nro = 40012875;

UPDATE reim_quimbalda SET estado = 'D' WHERE ejercicio = 2026 AND docu_tipo = 'REIM' AND docu_nro = 1;

-- The deposit's entry: the receiving account debited, the cash credited,
-- numbered from the year's domain.
WITH n AS (SELECT valor AS asiento FROM secuencias WHERE dominio = 'ASIENTO_LUP\2026'),
     a AS (INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
           SELECT 2026, asiento, DATE '2026-01-23', 'Para registrar el depósito DT 3/2026', 'Tesorería Municipal', 'C', 'A'
             FROM n RETURNING asiento)
INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
SELECT 2026, a.asiento, x.reng, x.cuenta, x.debe, x.haber, 'DT', '3'
  FROM a CROSS JOIN (VALUES (1, '111210003', 78000.00, 0.00), (2, '111100000', 0.00, 78000.00)) x (reng, cuenta, debe, haber);

UPDATE secuencias SET valor = valor + 1 WHERE dominio = 'ASIENTO_LUP\2026';
UPDATE secuencias SET valor = greatest(valor, 3) WHERE dominio = 'DT\2026';
