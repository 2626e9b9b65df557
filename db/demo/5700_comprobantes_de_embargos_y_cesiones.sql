-- The garnishment and assignee vouchers of the demo's cancellations carry
-- the beneficiary they are withheld from, as the confirmation writes them:
-- a transfer to them is checked against that beneficiary's tax number.
UPDATE comprobantes c SET cod_ben = m.cod_ben
  FROM embargos m
 WHERE c.tipo_ben = 'E' AND c.cod_emb = m.cod_emb AND c.cod_ben IS NULL;
UPDATE comprobantes c SET cod_ben = ce.cod_ben
  FROM cesionarios ce
 WHERE c.tipo_ben IN ('R', 'I') AND c.cod_ces = ce.cod_ces AND c.cod_ben IS NULL;
