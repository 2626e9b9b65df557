-- aplicar tras: 2610_vistas_ingresos_y_depositos.sql

-- The resource lines of a catalogue: the resource code as seven digits
-- (type, class, concept, subconcept) or the off-budget code.
CREATE OR REPLACE VIEW qmb_vis_ingresos_recursos AS
SELECT r.nro_cat,
       coalesce(r.codigo_axt,
                lpad(r.tipo::text, 2, '0') || r.clase::text || lpad(r.concepto::text, 2, '0')
                || lpad(r.subconcepto::text, 2, '0')) AS codigo,
       coalesce(a.descripcion, re.denominacion) AS denominacion,
       f.descripcion AS descr_fdp,
       r.importe,
       r.renglon
  FROM qmb_ingresos_recursos r
  LEFT JOIN recursos re ON re.anio_presup = r.anio_presup AND re.tipo = r.tipo AND re.clase = r.clase
                       AND re.concepto = r.concepto AND re.subconcepto = r.subconcepto
  LEFT JOIN axt_recursos a ON a.ejercicio = r.anio_presup AND a.codigo_axt = r.codigo_axt
  LEFT JOIN formas_de_pago f ON f.codigo = r.forma_de_pago;
