-- aplicar tras: 2600_vistas_pagos.sql

-- For each account of a year (cuenta_hijo), the physical bank account that
-- carries its bank data and its cheque counter: itself when it is physical,
-- else its parent.
CREATE OR REPLACE VIEW vis_lup_cuentas AS
SELECT h.ejercicio,
       h.cuenta        AS cuenta_hijo,
       f.cuenta,
       h.denominacion,
       h.automatico,
       f.nro_comprob,
       f.cod_banco,
       f.num_sucursal,
       f.nro_cuenta,
       f.deno_cuenta,
       f.config_cheque,
       coalesce(f.moneda, 1) AS moneda
  FROM lup_cuentas h
  JOIN lup_cuentas f
    ON f.ejercicio = h.ejercicio
   AND f.cuenta = CASE WHEN h.cta_fisica = 'S' THEN h.cuenta ELSE h.cta_padre END;
