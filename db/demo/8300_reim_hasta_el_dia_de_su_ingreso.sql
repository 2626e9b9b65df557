-- Retention income on the day a generation ends: REIM 2 was generated up
-- to 19 January, the day of its REPAD 4 (45,000.00 of Ingresos Brutos,
-- cancellation 4), so the document shows that the to-date takes in the
-- income of its own day. Its lines, vouchers and entry stay as they were
-- (they are what REPAD 4 withheld); the next document starts on 19
-- January.

UPDATE reim_quimbalda SET fecha_hasta = '2026-01-19'
 WHERE ejercicio = 2026 AND docu_tipo = 'REIM' AND docu_nro = 2;
