-- aplicar antes de: 6100_lineas_e_importacion_de_extractos.sql

-- IMP_EXT_BIPI, first step: the fixed-length records of the file (200
-- characters, the last one '*') in qmb_tmp_ext_banc_imp_v3: a header ('1'),
-- the details ('2') and a trailer ('9') with the count of details. The
-- details go to qmb_tmp_ext_banc_imp_v3_d. Codes: 0; 2 a record of another
-- length; 3 the trailer's count differs (or no trailer); 4 no header, a
-- record of another kind, or a field that does not read.
CREATE OR REPLACE PROCEDURE QMB_IMPORTAEXTRACTO_ATMP(p_usuario numeric, INOUT p_codigo text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_detalles integer;
  v_informados integer;
BEGIN
  DELETE FROM qmb_tmp_ext_banc_imp_v3_d WHERE usuario = p_usuario;
  IF EXISTS (SELECT 1 FROM qmb_tmp_ext_banc_imp_v3
              WHERE usuario = p_usuario AND (length(registro) <> 200 OR right(registro, 1) <> '*')) THEN
    p_codigo := '2';
    RETURN;
  END IF;
  IF EXISTS (SELECT 1 FROM qmb_tmp_ext_banc_imp_v3
              WHERE usuario = p_usuario AND left(registro, 1) NOT IN ('1', '2', '9'))
     OR (SELECT count(*) FROM qmb_tmp_ext_banc_imp_v3 WHERE usuario = p_usuario AND left(registro, 1) = '1') <> 1 THEN
    p_codigo := '4';
    RETURN;
  END IF;
  SELECT count(*) FILTER (WHERE left(registro, 1) = '2'),
         max(CASE WHEN left(registro, 1) = '9' AND substr(registro, 2, 6) ~ '^[0-9]{6}$'
                  THEN substr(registro, 2, 6)::integer END)
    INTO v_detalles, v_informados
    FROM qmb_tmp_ext_banc_imp_v3 WHERE usuario = p_usuario;
  IF v_informados IS DISTINCT FROM v_detalles
     OR (SELECT count(*) FROM qmb_tmp_ext_banc_imp_v3 WHERE usuario = p_usuario AND left(registro, 1) = '9') <> 1 THEN
    p_codigo := '3';
    RETURN;
  END IF;
  -- Amounts and balances are fifteen digits each (cents), nothing else.
  IF EXISTS (SELECT 1 FROM qmb_tmp_ext_banc_imp_v3
              WHERE usuario = p_usuario AND left(registro, 1) = '2'
                AND (substr(registro, 106, 15) !~ '^[0-9]{15}$' OR substr(registro, 122, 15) !~ '^[0-9]{15}$')) THEN
    p_codigo := '4';
    RETURN;
  END IF;
  BEGIN
    INSERT INTO qmb_tmp_ext_banc_imp_v3_d (usuario, item, fecha, abrev, descripcion, comprob_nro, importe, saldo)
    SELECT p_usuario, row_number() OVER (ORDER BY item), to_date(substr(registro, 2, 8), 'YYYYMMDD'),
           upper(btrim(substr(registro, 10, 20))), nullif(btrim(substr(registro, 30, 60)), ''),
           nullif(btrim(substr(registro, 90, 15)), ''),
           CASE substr(registro, 105, 1) WHEN 'D' THEN -1 WHEN 'C' THEN 1 END
             * (substr(registro, 106, 15)::numeric / 100),
           CASE substr(registro, 121, 1) WHEN '-' THEN -1 ELSE 1 END * (substr(registro, 122, 15)::numeric / 100)
      FROM qmb_tmp_ext_banc_imp_v3
     WHERE usuario = p_usuario AND left(registro, 1) = '2';
    IF EXISTS (SELECT 1 FROM qmb_tmp_ext_banc_imp_v3_d WHERE usuario = p_usuario AND (importe IS NULL OR importe = 0)) THEN
      RAISE EXCEPTION USING ERRCODE = 'QA176';
    END IF;
  EXCEPTION WHEN OTHERS THEN
    p_codigo := '4';
    RETURN;
  END;
  p_codigo := '0';
END
$$;
