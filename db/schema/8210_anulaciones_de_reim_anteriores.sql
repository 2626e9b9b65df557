-- Retention documents annulled before 8200 restated their annulment: the
-- reversal entry is in the ledger, but the vouchers in force stayed in
-- force (the bank book kept their outflow while the ledger gave it back)
-- and the REPAD income stayed grouped (no later document could group those
-- retentions again). Brought to what an annulment leaves now: the pending
-- vouchers ('N') annulled ('D') on the day of the document's reversal
-- entry (its annulment's date when it has none), and its REPAD income
-- freed.
--
-- Edited after it landed: databases of the release before 8200 have not
-- run it yet. As first written it annulled every voucher, those a deposit
-- holds ('A' to confirm, 'C' confirmed) too, and freed the REPAD of such
-- documents: the deposit's bank book fell below the ledger and the next
-- document grouped retentions already paid. Today's annulment refuses a
-- document with a voucher in a deposit; so here such a document is left as
-- it is (its vouchers and its REPAD untouched) and listed in the run's
-- output, for the administrator to settle with the deposit.
SELECT count(*) > 0 AS reim_anulados_en_deposito,
       coalesce(string_agg(format('  REIM %s/%s (anulado el %s): %s', r.docu_nro, r.ejercicio,
                                  to_char(r.fecha_anula, 'DD/MM/YYYY'),
                                  (SELECT string_agg(format('%s %s en el depósito %s %s', v.origen_tipo, v.origen_nro,
                                                            v.origen_tipo_dep, v.origen_nro_dep),
                                                     ', ' ORDER BY v.origen_tipo, v.origen_nro)
                                     FROM comprobantes_reim v
                                    WHERE v.ejercicio = r.ejercicio AND v.docu_tipo = r.docu_tipo
                                      AND v.docu_nro = r.docu_nro AND v.estado IN ('A', 'C'))),
                           E'\n' ORDER BY r.ejercicio, r.docu_nro), '') AS reim_anulados_en_deposito_lista
  FROM reim_quimbalda r
 WHERE r.docu_tipo = 'REIM' AND r.estado = 'A'
   AND EXISTS (SELECT 1 FROM comprobantes_reim v
                WHERE v.ejercicio = r.ejercicio AND v.docu_tipo = r.docu_tipo AND v.docu_nro = r.docu_nro
                  AND v.estado IN ('A', 'C')) \gset
\if :reim_anulados_en_deposito
\echo 8210: documentos de retenciones anulados con comprobantes en un depósito, dejados como estaban (comprobantes en vigor, REPAD agrupado); el libro banco de la cuenta de esos comprobantes difiere del mayor en su importe hasta que se regularicen:
\echo :reim_anulados_en_deposito_lista
\endif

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
   AND r.docu_tipo = 'REIM' AND r.estado = 'A' AND v.estado = 'N'
   AND NOT EXISTS (SELECT 1 FROM comprobantes_reim d
                    WHERE d.ejercicio = r.ejercicio AND d.docu_tipo = r.docu_tipo AND d.docu_nro = r.docu_nro
                      AND d.estado IN ('A', 'C'));

UPDATE ingresos i
   SET reim_nro = NULL
  FROM reim_quimbalda r
 WHERE r.ejercicio = i.ejercicio AND r.docu_tipo = 'REIM' AND r.docu_nro = i.reim_nro AND r.estado = 'A'
   AND i.docu_tipo = 'REPAD'
   AND NOT EXISTS (SELECT 1 FROM comprobantes_reim d
                    WHERE d.ejercicio = r.ejercicio AND d.docu_tipo = r.docu_tipo AND d.docu_nro = r.docu_nro
                      AND d.estado IN ('A', 'C'));
