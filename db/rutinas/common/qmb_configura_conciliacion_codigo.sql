-- aplicar antes de: 2430_resumenes_y_conciliacion.sql

CREATE OR REPLACE FUNCTION qmb_configura_conciliacion_codigo() RETURNS trigger
LANGUAGE plpgsql
SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF NEW.codigo IS NULL OR NEW.codigo = '' THEN
    NEW.codigo := lpad(nextval('owner_nalvo.qmb_configura_conciliacion_seq')::text, 5, '0');
  END IF;
  RETURN NEW;
END
$$;
