-- Retention documents annulled before 8200 restated their annulment: the
-- reversal entry is in the ledger, but the vouchers in force stayed in
-- force (the bank book kept their outflow while the ledger gave it back)
-- and the REPAD income stayed grouped (no later document could group those
-- retentions again). Brought to what an annulment leaves now: the vouchers
-- annulled ('D') on the day of the document's reversal entry (its
-- annulment's date when it has none), and its REPAD income freed.
UPDATE comprobantes_reim v
   SET estado = 'D',
       fecha_anul = coalesce((SELECT min(a.fech_asien)
                                FROM asientos a
                               WHERE a.ejercicio = r.ejercicio
                                 AND a.encabezado = format('Para registrar la anulación del REIM %s/%s',
                                                           r.docu_nro, r.ejercicio)),
                             r.fecha_anula, LOCALTIMESTAMP(0))
  FROM reim_quimbalda r
 WHERE r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
   AND r.docu_tipo = 'REIM' AND r.estado = 'A' AND v.estado <> 'D';

UPDATE ingresos i
   SET reim_nro = NULL
  FROM reim_quimbalda r
 WHERE r.ejercicio = i.ejercicio AND r.docu_tipo = 'REIM' AND r.docu_nro = i.reim_nro AND r.estado = 'A'
   AND i.docu_tipo = 'REPAD';
