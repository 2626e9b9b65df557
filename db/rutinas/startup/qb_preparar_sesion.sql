-- aplicar antes de: 1200_privilegios.sql

-- A new session of the program readies what the start-up's checks read
-- first, while the program's code loads (src/startup/ConexionesAdelantadas):
-- each table, view and routine is described to the session once, here,
-- instead of once in the checks' turn. It only reads, and returns nothing it
-- read; a user who lacks a right stops it there, which costs the start-up
-- nothing but that time.

CREATE OR REPLACE FUNCTION qb_preparar_sesion() RETURNS void
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  u varchar := session_user;
  zona text;
BEGIN
  -- The connection's set-up rows, and the time zone one of them sets (a
  -- zone's rules are read from disk the first time a session uses it).
  PERFORM 1 FROM parametrosbase WHERE habilitado = 'S' AND sistema = 'TODOS';
  PERFORM 1 FROM parametrosbasexusuario WHERE habilitado = 'S' AND sistema = 'TODOS' AND usuario = u;
  FOR zona IN
    SELECT substring(queryparametro FROM '(?i)^\s*set\s+(?:timezone|time\s+zone)\s*(?:=|to)?\s*''([^'']+)''')
      FROM (SELECT queryparametro FROM parametrosbase WHERE habilitado = 'S'
            UNION ALL
            SELECT queryparametro FROM parametrosbasexusuario WHERE habilitado = 'S' AND usuario = u) p
  LOOP
    CONTINUE WHEN zona IS NULL;
    BEGIN
      PERFORM now() AT TIME ZONE zona;
    EXCEPTION WHEN invalid_parameter_value THEN
      NULL;  -- the set-up row itself tells it
    END;
  END LOOP;
  -- The user's check: the configuration, the owner, the user and menus.
  PERFORM 1 FROM config WHERE sistema = 'DOV' AND nombre_parametro = 'OWNER_DB';
  PERFORM 1 FROM config WHERE upper(sistema) = 'DOV' AND upper(nombre_parametro) = 'TIMEOUT_SQL';
  PERFORM ownerdeusuario(u, NULL);
  PERFORM 1 FROM usuarios WHERE usuario = u;
  PERFORM 1 FROM usuario_menu WHERE usuario = u AND sistema = 'Quimbalda';
  -- The user's other sessions, the day's check of entries, the caption.
  PERFORM 1 FROM vis_conecciones WHERE nombre_usuario = u;
  PERFORM 1 FROM qmb_valida_asientos WHERE fecha >= current_date;
  PERFORM 1 FROM sistemas WHERE sistema = 'Quimbalda';
  -- The menu.
  PERFORM 1 FROM menues WHERE sistema = 'Quimbalda' LIMIT 1;
END $$;
