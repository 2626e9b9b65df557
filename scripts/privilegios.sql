-- Applies the privilege classification of db/privilegios/*.lst, which
-- scripts/db has loaded into the temporary table qb_clasificacion, to every
-- table, view, sequence and routine of the owner schema. Run by scripts/db
-- as an administrator after the schema scripts, on every run, in one
-- transaction: whatever the groups of program users held on an object is
-- revoked and what its class gives is granted again. Every program user
-- reads through quimbalda_usuarios; the writes of the classes that write
-- shared rows go to quimbalda_escritores, the enabled users whose task
-- rights let them add, modify or delete somewhere (derived at the end; row
-- locks need UPDATE, so only they lock shared rows). Any line that names
-- nothing, any conflict and any object left unclassified stop it, named.

-- The group of the writers (schema 5602), should these scripts run ahead
-- of the schema's.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'quimbalda_escritores') THEN
    CREATE ROLE quimbalda_escritores NOLOGIN;
  END IF;
END $$;

DO $aplicar$
DECLARE
  esquema constant oid := 'owner_nalvo'::regnamespace;
  clases_rel constant text[] := ARRAY['configuracion', 'negocio', 'lectura_escritura_sin_borrado', 'trabajo',
                                      'control_sin_borrado', 'auditoria', 'secreto', 'secuencia'];
  errores text[] := '{}';
  r record;
  obj oid;
  v_tipo "char";
  usuarios_priv text;
  admin_priv text;
  comando text;
  politica_comentario text;
  politica_expresion text;
BEGIN
  CREATE TEMP TABLE qb_objetos (objeto oid, tipo "char", clase text, columna text, origen text) ON COMMIT DROP;

  -- Every line names a class it knows and an object of the owner schema.
  FOR r IN SELECT * FROM qb_clasificacion ORDER BY archivo, linea LOOP
    obj := NULL;
    IF r.clase = 'funcion' THEN
      IF r.columna IS NOT NULL THEN
        errores := errores || format('%s:%s: "funcion" lleva solo la firma', r.archivo, r.linea);
        CONTINUE;
      END IF;
      BEGIN
        obj := to_regprocedure(CASE WHEN position('.' IN split_part(r.objeto, '(', 1)) > 0 THEN r.objeto
                                    ELSE 'owner_nalvo.' || r.objeto END);
      EXCEPTION WHEN OTHERS THEN
        obj := NULL;
      END;
      IF obj IS NULL OR (SELECT pronamespace FROM pg_proc WHERE oid = obj) <> esquema THEN
        errores := errores || format('%s:%s: no existe la rutina %s en owner_nalvo', r.archivo, r.linea, r.objeto);
        CONTINUE;
      END IF;
      INSERT INTO qb_objetos VALUES (obj, 'F', r.clase, NULL, r.archivo || ':' || r.linea);
      CONTINUE;
    END IF;
    IF NOT r.clase = ANY (clases_rel) THEN
      errores := errores || format('%s:%s: clase desconocida "%s"', r.archivo, r.linea, r.clase);
      CONTINUE;
    END IF;
    IF (r.clase = 'trabajo') <> (r.columna IS NOT NULL) THEN
      errores := errores || format('%s:%s: %s', r.archivo, r.linea,
                                   CASE WHEN r.clase = 'trabajo' THEN 'falta la columna del usuario'
                                        ELSE 'sobra texto después del objeto' END);
      CONTINUE;
    END IF;
    BEGIN
      obj := to_regclass(CASE WHEN position('.' IN r.objeto) > 0 THEN r.objeto ELSE 'owner_nalvo.' || r.objeto END);
    EXCEPTION WHEN OTHERS THEN
      obj := NULL;
    END;
    SELECT c.relkind INTO v_tipo FROM pg_class c WHERE c.oid = obj AND c.relnamespace = esquema;
    IF NOT FOUND THEN
      errores := errores || format('%s:%s: no existe %s en owner_nalvo', r.archivo, r.linea, r.objeto);
      CONTINUE;
    END IF;
    IF v_tipo NOT IN ('r', 'p', 'v', 'm', 'S', 'f') THEN
      errores := errores || format('%s:%s: %s no es una tabla, vista ni secuencia', r.archivo, r.linea, r.objeto);
    ELSIF (v_tipo = 'S' AND r.clase NOT IN ('secuencia', 'configuracion', 'auditoria', 'secreto')) OR
          (v_tipo <> 'S' AND r.clase = 'secuencia') THEN
      errores := errores || format('%s:%s: la clase %s no corresponde a %s', r.archivo, r.linea, r.clase, r.objeto);
    ELSIF r.clase = 'trabajo' AND v_tipo NOT IN ('r', 'p') THEN
      errores := errores || format('%s:%s: una tabla de trabajo debe ser una tabla: %s', r.archivo, r.linea, r.objeto);
    ELSIF r.clase = 'trabajo' AND NOT EXISTS (SELECT 1 FROM pg_attribute a
                                               WHERE a.attrelid = obj AND a.attnum > 0 AND NOT a.attisdropped
                                                 AND a.attname = lower(r.columna)) THEN
      errores := errores || format('%s:%s: %s no tiene la columna %s', r.archivo, r.linea, r.objeto, r.columna);
    ELSE
      INSERT INTO qb_objetos VALUES (obj, v_tipo, r.clase, lower(r.columna), r.archivo || ':' || r.linea);
    END IF;
  END LOOP;

  -- One object, one class (the same line in two lists is no conflict).
  FOR r IN SELECT o.objeto, o.tipo, string_agg(DISTINCT o.origen, ', ') AS origenes
             FROM qb_objetos o GROUP BY o.objeto, o.tipo
            HAVING count(DISTINCT o.clase || coalesce(o.columna, '')) > 1 LOOP
    errores := errores || format('clasificado de dos maneras: %s (%s)',
                                 CASE WHEN r.tipo = 'F' THEN r.objeto::regprocedure::text ELSE r.objeto::regclass::text END,
                                 r.origenes);
  END LOOP;

  -- A sequence that belongs to a column (serial, identity) follows its
  -- table: program users may draw from it where they may insert.
  INSERT INTO qb_objetos
  SELECT DISTINCT s.oid, 'S',
         CASE WHEN o.clase IN ('negocio', 'lectura_escritura_sin_borrado', 'trabajo') THEN 'secuencia'
              WHEN o.clase = 'control_sin_borrado' THEN 'secuencia_trabajo' ELSE 'secreto' END,
         NULL, 'columna de ' || d.refobjid::regclass::text
    FROM pg_class s
    JOIN pg_depend d ON d.classid = 'pg_class'::regclass AND d.objid = s.oid AND d.refclassid = 'pg_class'::regclass
                    AND d.deptype IN ('a', 'i')
    JOIN qb_objetos o ON o.objeto = d.refobjid
   WHERE s.relkind = 'S' AND s.relnamespace = esquema
     AND NOT EXISTS (SELECT 1 FROM qb_objetos x WHERE x.objeto = s.oid);

  -- Every table, view and sequence of the owner schema is classified.
  FOR r IN SELECT c.oid::regclass AS nombre FROM pg_class c
            WHERE c.relnamespace = esquema AND c.relkind IN ('r', 'p', 'v', 'm', 'S', 'f')
              AND NOT EXISTS (SELECT 1 FROM qb_objetos o WHERE o.objeto = c.oid)
            ORDER BY 1::text LOOP
    errores := errores || format('sin clasificar en db/privilegios: %s', r.nombre);
  END LOOP;

  IF cardinality(errores) > 0 THEN
    RAISE EXCEPTION E'Clasificación de privilegios rechazada:\n  %', array_to_string(errores, E'\n  ');
  END IF;

  -- Tables, views and sequences.
  FOR r IN SELECT DISTINCT o.objeto, o.tipo, o.clase, o.columna FROM qb_objetos o WHERE o.tipo <> 'F' LOOP
    IF r.tipo = 'S' THEN
      EXECUTE format('REVOKE ALL ON SEQUENCE %s FROM quimbalda_usuarios, quimbalda_escritores, '
                     'quimbalda_administradores, PUBLIC', r.objeto::regclass);
      usuarios_priv := CASE r.clase WHEN 'secuencia_trabajo' THEN 'USAGE, SELECT'
                                    WHEN 'secuencia' THEN 'SELECT' WHEN 'configuracion' THEN 'SELECT' END;
      IF usuarios_priv IS NOT NULL THEN
        EXECUTE format('GRANT %s ON SEQUENCE %s TO quimbalda_usuarios', usuarios_priv, r.objeto::regclass);
      END IF;
      IF r.clase = 'secuencia' THEN
        EXECUTE format('GRANT USAGE, SELECT ON SEQUENCE %s TO quimbalda_escritores', r.objeto::regclass);
      END IF;
      EXECUTE format('GRANT USAGE, SELECT, UPDATE ON SEQUENCE %s TO quimbalda_administradores', r.objeto::regclass);
      CONTINUE;
    END IF;

    EXECUTE format('REVOKE ALL ON %s FROM quimbalda_usuarios, quimbalda_escritores, quimbalda_administradores, PUBLIC',
                   r.objeto::regclass);
    usuarios_priv := CASE r.clase
                       WHEN 'configuracion' THEN 'SELECT'
                       WHEN 'negocio' THEN 'SELECT'
                       -- A role that may update or delete in a table may lock it
                       -- whole in any mode (LOCK TABLE fires no trigger and
                       -- ignores row security): program users only read their
                       -- work rows; writers write them, and the fills a user
                       -- who may only read runs write them with the owner's rights.
                       WHEN 'trabajo' THEN 'SELECT'
                       WHEN 'lectura_escritura_sin_borrado' THEN 'SELECT'
                       WHEN 'control_sin_borrado' THEN 'SELECT, INSERT, UPDATE'
                     END;
    CASE r.clase
      WHEN 'negocio' THEN
        EXECUTE format('GRANT INSERT, UPDATE, DELETE ON %s TO quimbalda_escritores', r.objeto::regclass);
      WHEN 'lectura_escritura_sin_borrado' THEN
        EXECUTE format('GRANT INSERT, UPDATE ON %s TO quimbalda_escritores', r.objeto::regclass);
      WHEN 'trabajo' THEN
        EXECUTE format('GRANT INSERT, UPDATE, DELETE ON %s TO quimbalda_escritores', r.objeto::regclass);
      ELSE NULL;
    END CASE;
    admin_priv := CASE WHEN r.clase IN ('auditoria', 'secreto') THEN 'SELECT' ELSE 'SELECT, INSERT, UPDATE, DELETE' END;
    IF usuarios_priv IS NOT NULL THEN
      EXECUTE format('GRANT %s ON %s TO quimbalda_usuarios', usuarios_priv, r.objeto::regclass);
    END IF;
    EXECUTE format('GRANT %s ON %s TO quimbalda_administradores', admin_priv, r.objeto::regclass);

    CONTINUE WHEN r.tipo NOT IN ('r', 'p');

    -- Only an enabled user's session writes where program users write. The
    -- trigger is made once: DDL on every run would wait for every program.
    IF r.clase IN ('negocio', 'trabajo', 'lectura_escritura_sin_borrado', 'control_sin_borrado') THEN
      IF NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = r.objeto AND tgname = 'qb_escritura_habilitada') THEN
        EXECUTE format('CREATE TRIGGER qb_escritura_habilitada BEFORE INSERT OR UPDATE OR DELETE ON %s '
                       'FOR EACH STATEMENT EXECUTE FUNCTION owner_nalvo.qb_escritura_habilitada()', r.objeto::regclass);
      END IF;
    ELSIF EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = r.objeto AND tgname = 'qb_escritura_habilitada') THEN
      EXECUTE format('DROP TRIGGER qb_escritura_habilitada ON %s', r.objeto::regclass);
    END IF;

    -- Per-user work tables: each user sees and writes only his own rows.
    -- The user's code is looked up once per statement (a subquery the
    -- planner runs before the rows), not once per row read or written.
    SELECT obj_description(p.oid, 'pg_policy'), pg_get_expr(p.polqual, p.polrelid)
      INTO politica_comentario, politica_expresion
      FROM pg_policy p WHERE p.polrelid = r.objeto AND p.polname = 'qb_trabajo';
    IF r.clase = 'trabajo' THEN
      IF politica_comentario IS DISTINCT FROM r.columna OR politica_expresion NOT LIKE '%SELECT%' THEN
        EXECUTE format('DROP POLICY IF EXISTS qb_trabajo ON %s', r.objeto::regclass);
        EXECUTE format('CREATE POLICY qb_trabajo ON %s TO quimbalda_usuarios'
                       ' USING (%I = (SELECT owner_nalvo.qb_cod_usuario_actual()))'
                       ' WITH CHECK (%I = (SELECT owner_nalvo.qb_cod_usuario_actual()))',
                       r.objeto::regclass, r.columna, r.columna);
        EXECUTE format('COMMENT ON POLICY qb_trabajo ON %s IS %L', r.objeto::regclass, r.columna);
      END IF;
      IF NOT EXISTS (SELECT 1 FROM pg_policy WHERE polrelid = r.objeto AND polname = 'qb_trabajo_administracion') THEN
        EXECUTE format('CREATE POLICY qb_trabajo_administracion ON %s TO quimbalda_administradores USING (true) WITH CHECK (true)',
                       r.objeto::regclass);
      END IF;
      IF NOT (SELECT relrowsecurity FROM pg_class WHERE oid = r.objeto) THEN
        EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', r.objeto::regclass);
      END IF;
    ELSIF EXISTS (SELECT 1 FROM pg_policy WHERE polrelid = r.objeto AND polname = 'qb_trabajo') THEN
      -- No longer a work table: its rows are everyone's again.
      EXECUTE format('DROP POLICY qb_trabajo ON %s', r.objeto::regclass);
      EXECUTE format('DROP POLICY IF EXISTS qb_trabajo_administracion ON %s', r.objeto::regclass);
      IF NOT EXISTS (SELECT 1 FROM pg_policy WHERE polrelid = r.objeto) THEN
        EXECUTE format('ALTER TABLE %s DISABLE ROW LEVEL SECURITY', r.objeto::regclass);
      END IF;
    END IF;
  END LOOP;

  -- Routines: callable by program users only where a list says so.
  REVOKE EXECUTE ON ALL ROUTINES IN SCHEMA owner_nalvo FROM PUBLIC, quimbalda_usuarios;
  GRANT EXECUTE ON ALL ROUTINES IN SCHEMA owner_nalvo TO quimbalda_administradores;
  FOR r IN SELECT DISTINCT o.objeto FROM qb_objetos o WHERE o.tipo = 'F' LOOP
    EXECUTE format('GRANT EXECUTE ON ROUTINE %s TO quimbalda_usuarios', r.objeto::regprocedure);
  END LOOP;
END
$aplicar$;

-- Who writes, from the task rights as they stand now. Found by its name:
-- a new signature (an argument added, with its default) still runs, and
-- one that no longer takes this call fails the run, named.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_proc WHERE pronamespace = to_regnamespace('owner_nalvo')
                                     AND proname = 'qb_derivar_grupo_escritura') THEN
    PERFORM owner_nalvo.qb_derivar_grupo_escritura();
  END IF;
END $$;
