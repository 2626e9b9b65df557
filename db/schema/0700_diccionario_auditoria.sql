-- The dictionary of the detailed audit: one row per column of each table a
-- task window writes, telling whether changes to it are audited ('S').
-- Task windows bring the rows of their table up to date when they open.

CREATE TABLE diccionario (
  tabla           varchar(60) NOT NULL,   -- upper case, without owner
  nom_campofisico varchar(60) NOT NULL,   -- upper case
  auditoria       varchar(1)  NOT NULL DEFAULT 'N',
  PRIMARY KEY (tabla, nom_campofisico),
  CHECK (auditoria IN ('S', 'N'))
);

-- DOV_ActDiccionario_tabla(tabla, p2, p3): adds the columns of `tabla` (a
-- table or view of the owner's schema, named without owner) that the
-- dictionary lacks, not audited, and drops the rows of columns the table no
-- longer has. An empty or unknown name changes nothing. The two flags are
-- accepted as the family's callers send them ('N','N') and change nothing.
-- Idempotent; it never commits: the caller does.
CREATE PROCEDURE DOV_ActDiccionario_tabla(p_tabla text, p_agregar text, p_borrar text)
  LANGUAGE plpgsql
AS $$
DECLARE
  v_tabla text := upper(btrim(coalesce(p_tabla, '')));
  v_oid   oid;
BEGIN
  IF v_tabla = '' THEN
    RETURN;
  END IF;
  SELECT c.oid INTO v_oid
    FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
   WHERE n.nspname = 'owner_nalvo' AND c.relname = lower(v_tabla) AND c.relkind IN ('r', 'v', 'p');
  IF v_oid IS NULL THEN
    RETURN;
  END IF;
  INSERT INTO owner_nalvo.diccionario (tabla, nom_campofisico, auditoria)
  SELECT v_tabla, upper(a.attname), 'N'
    FROM pg_attribute a
   WHERE a.attrelid = v_oid AND a.attnum > 0 AND NOT a.attisdropped
  ON CONFLICT DO NOTHING;
  DELETE FROM owner_nalvo.diccionario d
   WHERE d.tabla = v_tabla
     AND NOT EXISTS (SELECT 1 FROM pg_attribute a
                      WHERE a.attrelid = v_oid AND a.attnum > 0 AND NOT a.attisdropped
                        AND upper(a.attname) = d.nom_campofisico);
END
$$;
