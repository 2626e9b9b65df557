-- aplicar antes de: 3010_rutinas_confirmacion.sql

-- An amount a confirmation routine was given, above what the cancellation
-- still has to pay: error 20176.
CREATE OR REPLACE FUNCTION qb_exigir_dentro_del_saldo(p_importe numeric, p_saldo numeric, p_que text) RETURNS void
  LANGUAGE plpgsql IMMUTABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF p_importe > greatest(p_saldo, 0) THEN
    RAISE EXCEPTION 'Importe % mayor que el saldo % para %', p_importe, p_saldo, p_que
      USING ERRCODE = 'QA176',
            DETAIL = format('%s|%s: supera lo que la cancelación tiene por pagar (%s)', p_importe, p_que,
                            greatest(p_saldo, 0));
  END IF;
END
$$;
