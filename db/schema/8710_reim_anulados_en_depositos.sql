-- Retention documents annulled by an earlier release while their vouchers
-- were held by a deposit. 8210 as first written (the release that ran it
-- before it was mended) annulled those vouchers ('D', their deposit still
-- named) and freed the document's REPAD income: the deposit's bank book
-- fell below the ledger by their amount and the next document could group
-- those retentions again (paid twice). Given back here to what 8210 leaves
-- now: the vouchers in force in their deposit ('C' confirmed, 'A' to
-- confirm), the REPAD income grouped again by the document when the free
-- income up to its end date holds exactly its retentions; income a later
-- document grouped meanwhile is listed, not moved.
--
-- Then every annulled document with vouchers in force (left so by 8210, or
-- given back here) is listed as a warning for the administrator: each
-- voucher with its account, amount and deposit, and per account the amount
-- by which its bank book stands below the ledger (the ledger took those
-- vouchers back with the document's reversal; the bank book still shows
-- them paid) until the treasurer finishes the annulment with
-- `qmb_reim_terminar_anulacion` (src/treasury/retentions/README.md).

CREATE TEMPORARY TABLE reim_devueltos ON COMMIT DROP AS
SELECT DISTINCT r.ejercicio, r.docu_nro, r.fecha_hasta::date AS fecha_hasta
  FROM reim_quimbalda r
  JOIN comprobantes_reim v ON v.ejercicio = r.ejercicio AND v.docu_tipo = r.docu_tipo AND v.docu_nro = r.docu_nro
  JOIN origenes_de_ingreso o ON o.ejercicio = v.ejercicio AND o.origen_tipo = v.origen_tipo_dep
                            AND o.origen_nro = v.origen_nro_dep
 WHERE r.docu_tipo = 'REIM' AND r.estado = 'A' AND v.estado = 'D';

-- What the vouchers held before that run: the rule that an annulled
-- voucher stays annulled is this script's to undo, once.
ALTER TABLE comprobantes_reim DISABLE TRIGGER en_vigor;
UPDATE comprobantes_reim v
   SET estado = CASE WHEN o.estado_origen = 'C' THEN 'C' ELSE 'A' END, fecha_anul = NULL
  FROM reim_devueltos r, origenes_de_ingreso o
 WHERE v.ejercicio = r.ejercicio AND v.docu_tipo = 'REIM' AND v.docu_nro = r.docu_nro AND v.estado = 'D'
   AND o.ejercicio = v.ejercicio AND o.origen_tipo = v.origen_tipo_dep AND o.origen_nro = v.origen_nro_dep;
ALTER TABLE comprobantes_reim ENABLE TRIGGER en_vigor;

-- The REPAD income the document grouped: the free income registered up to
-- its end date (what its generation took), when their retentions are
-- exactly its lines, code by code.
CREATE TEMPORARY TABLE reim_repad ON COMMIT DROP AS
SELECT r.ejercicio, r.docu_nro, i.nro_orden, i.nro_cance
  FROM reim_devueltos r
  JOIN ingresos i ON i.ejercicio = r.ejercicio AND i.docu_tipo = 'REPAD' AND coalesce(i.reim_nro, 0) = 0
                 AND coalesce(i.estado, 'N') <> 'A' AND i.fecha_de_registro < r.fecha_hasta + 1;
UPDATE ingresos i
   SET reim_nro = p.docu_nro
  FROM reim_repad p
 WHERE i.ejercicio = p.ejercicio AND i.nro_orden = p.nro_orden
   AND NOT EXISTS (SELECT 1
                     FROM (SELECT c.cod_ret, sum(c.importe) AS importe FROM reim_composicion c
                            WHERE c.ejercicio = p.ejercicio AND c.docu_tipo = 'REIM' AND c.docu_nro = p.docu_nro
                            GROUP BY c.cod_ret) l
                     FULL JOIN (SELECT t.codigo, sum(t.importe) AS importe FROM retenciones t
                                 WHERE t.ejercicio = p.ejercicio
                                   AND t.nro_cance IN (SELECT q.nro_cance FROM reim_repad q
                                                        WHERE q.ejercicio = p.ejercicio AND q.docu_nro = p.docu_nro)
                                 GROUP BY t.codigo) g ON g.codigo = l.cod_ret
                    WHERE l.importe IS DISTINCT FROM g.importe);

DO $$
DECLARE
  d record;
BEGIN
  -- A document whose REPAD was not given back: the income up to its end
  -- date that later documents grouped.
  FOR d IN SELECT r.ejercicio, r.docu_nro,
                  string_agg(format('REPAD %s (agrupado por el REIM %s)', i.docu_nro, i.reim_nro), ', '
                             ORDER BY i.docu_nro) AS otros
             FROM reim_devueltos r
             LEFT JOIN ingresos i ON i.ejercicio = r.ejercicio AND i.docu_tipo = 'REPAD' AND i.reim_nro > r.docu_nro
                                 AND i.fecha_de_registro < r.fecha_hasta + 1 AND coalesce(i.estado, 'N') <> 'A'
            WHERE NOT EXISTS (SELECT 1 FROM ingresos x WHERE x.ejercicio = r.ejercicio AND x.docu_tipo = 'REPAD'
                                                         AND x.reim_nro = r.docu_nro)
            GROUP BY r.ejercicio, r.docu_nro
            ORDER BY r.ejercicio, r.docu_nro
  LOOP
    RAISE WARNING '8710: REIM %/% anulado con comprobantes en un depósito: sus ingresos REPAD no se devolvieron; %',
      d.docu_nro, d.ejercicio,
      coalesce('los tomó otro documento, que agrupa las mismas retenciones otra vez: ' || d.otros,
               'los ingresos libres hasta su fecha no son sus retenciones');
  END LOOP;

  FOR d IN SELECT r.ejercicio, r.docu_nro, r.fecha_anula,
                  string_agg(format('%s %s de la cuenta %s, %s, %s', v.origen_tipo, v.origen_nro, v.cuenta,
                                    c.importe,
                                    CASE WHEN v.origen_tipo_dep IS NOT NULL
                                      THEN format('en el depósito %s %s', v.origen_tipo_dep, v.origen_nro_dep)
                                      ELSE 'pendiente' END),
                             '; ' ORDER BY v.origen_tipo, v.origen_nro) AS comprobantes
             FROM reim_quimbalda r
             JOIN comprobantes_reim v ON v.ejercicio = r.ejercicio AND v.docu_tipo = r.docu_tipo
                                     AND v.docu_nro = r.docu_nro AND v.estado <> 'D'
             JOIN reim_composicion c ON c.ejercicio = v.ejercicio AND c.docu_tipo = v.docu_tipo
                                    AND c.docu_nro = v.docu_nro AND c.cod_ret = v.cod_ret AND c.cuenta = v.cuenta
                                    AND c.orden = v.orden
            WHERE r.docu_tipo = 'REIM' AND r.estado = 'A'
            GROUP BY r.ejercicio, r.docu_nro, r.fecha_anula
            ORDER BY r.ejercicio, r.docu_nro
  LOOP
    RAISE WARNING '8710: REIM %/% (anulado el %) con comprobantes en vigor: %', d.docu_nro, d.ejercicio,
      to_char(d.fecha_anula, 'DD/MM/YYYY'), d.comprobantes;
  END LOOP;
  FOR d IN SELECT v.ejercicio, v.cuenta, sum(c.importe) AS importe
             FROM reim_quimbalda r
             JOIN comprobantes_reim v ON v.ejercicio = r.ejercicio AND v.docu_tipo = r.docu_tipo
                                     AND v.docu_nro = r.docu_nro AND v.estado <> 'D'
             JOIN reim_composicion c ON c.ejercicio = v.ejercicio AND c.docu_tipo = v.docu_tipo
                                    AND c.docu_nro = v.docu_nro AND c.cod_ret = v.cod_ret AND c.cuenta = v.cuenta
                                    AND c.orden = v.orden
            WHERE r.docu_tipo = 'REIM' AND r.estado = 'A'
            GROUP BY v.ejercicio, v.cuenta
            ORDER BY v.ejercicio, v.cuenta
  LOOP
    RAISE WARNING '%', format('8710: el libro banco de la cuenta %s (ejercicio %s) queda %s por debajo del mayor hasta '
                              'que la anulación de esos REIM se termine (CALL owner_nalvo.qmb_reim_terminar_anulacion('
                              'ejercicio, número, ''DD/MM/AAAA''))', d.cuenta, d.ejercicio, d.importe);
  END LOOP;
END
$$;
