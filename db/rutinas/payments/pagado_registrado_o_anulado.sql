-- aplicar antes de: 3020_rutinas_registro_cancelacion.sql

-- 'T' when the payment of the cancellation is registered (asked with 'T')
-- or its registration annulled (asked with 'F'), by the last history row;
-- 'F' otherwise.
CREATE OR REPLACE FUNCTION Pagado_Registrado_o_Anulado(p_ejercicio numeric, p_nro_cance numeric, p_accion text) RETURNS text
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN (upper(btrim(p_accion)) = 'T' AND u.estado = 'P') OR (upper(btrim(p_accion)) = 'F' AND u.estado = 'A')
              THEN 'T' ELSE 'F' END
    FROM (SELECT (SELECT estado FROM owner_nalvo.egresos_pagado
                   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                   ORDER BY nro_orden DESC LIMIT 1) AS estado) u
$$;
