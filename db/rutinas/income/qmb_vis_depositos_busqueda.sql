-- aplicar tras: 7020_busqueda_de_depositos.sql

-- The deposits' lookup (its filter's "any rows?" and its pick list) over a
-- view of one row per deposit whose amount and kind are looked up for each
-- deposit, instead of qmb_vis_depositos, which adds up every item of every
-- deposit before its first row (seven seconds at a million items). The
-- columns are those of qmb_vis_depositos, so the filter's conditions read
-- the same; the server computes monto_dep and operacion only for the rows
-- a condition names them for, through the items' deposit indexes.
CREATE OR REPLACE VIEW qmb_vis_depositos_busqueda AS
SELECT o.ejercicio, o.origen_tipo, o.origen_nro, o.fecha, o.cuenta, o.estado_origen,
       coalesce((SELECT sum(it.importe) FROM qmb_vis_items_deposito it
                  WHERE it.ejercicio = o.ejercicio AND it.origen_tipo = o.origen_tipo AND it.origen_nro = o.origen_nro),
                0) AS monto_dep,
       coalesce((SELECT min(it.operacion) FROM qmb_vis_items_deposito it
                  WHERE it.ejercicio = o.ejercicio AND it.origen_tipo = o.origen_tipo AND it.origen_nro = o.origen_nro),
                'I') AS operacion,
       o.fecha_doc, o.banco, o.sucursal, o.cuenta_ban, o.clearing
  FROM origenes_de_ingreso o;
