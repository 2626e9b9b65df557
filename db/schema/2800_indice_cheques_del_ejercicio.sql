-- The duplicate-cheque check groups every live cheque of the working year
-- on every recording. This index holds just those vouchers (cheque types,
-- states other than 3 and 4), with the grouped columns, so the check reads
-- the year's cheques from it instead of every voucher of the table; the
-- statistics on the type's prefix tell the planner how many cheques there
-- are.
CREATE INDEX comprobantes_cheques_vigentes
  ON comprobantes (ejercicio, banco, sucursal, cuenta_ban, origen_tipo, origen_nro)
  WHERE (substr(origen_tipo, 1, 2) = 'CM' OR substr(origen_tipo, 1, 2) = 'CA') AND estado <> 3 AND estado <> 4;
CREATE STATISTICS comprobantes_prefijo_origen ON (substr(origen_tipo, 1, 2)) FROM comprobantes;
