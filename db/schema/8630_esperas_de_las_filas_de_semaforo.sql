-- The lock rows of the years, made ahead; their wait told by the caller.
--
-- The year's lock row of a family was made the first time a routine asked
-- for it, by whoever asked: the cash book's merge of the daily totals
-- (owner's rights) made it for a user who may only read, and the next
-- session that asked waited for his open transaction. The rows of the
-- years' families are made here, ahead, for every year a municipality may
-- work in; the merge no longer makes one. And `qb_tomar_semaforo` takes
-- its wait as an argument (0: none), so the retention documents'
-- generation, whose lock lasts while the clerk enters the generated
-- document, refuses a second clerk at once again.

DROP FUNCTION IF EXISTS qb_tomar_semaforo(text);

INSERT INTO semaforo (codigo)
SELECT f.codigo || '\' || y.anio
  FROM unnest(ARRAY['QMB_REGISTRACION_PAGADO', 'QMB_FORMULARIO_OTB', 'QMB_GENERAR_REIM', 'QMB_SALDOS_DIARIOS']) f (codigo),
       generate_series(2000, 2100) y (anio)
ON CONFLICT (codigo) DO NOTHING;
