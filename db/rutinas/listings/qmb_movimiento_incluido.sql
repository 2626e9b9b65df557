-- aplicar antes de: 7800_libro_bancos_y_conciliacion.sql

-- Whether a movement enters a book under the caller's two flags.
CREATE OR REPLACE FUNCTION qmb_movimiento_incluido(p_origen_tipo text, p_confirmado text, p_excluir_cierre text,
                                        p_incluir_apertura text) RETURNS boolean
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT (p_confirmado = 'S' OR (p_origen_tipo = 'APERT' AND p_incluir_apertura = 'S'))
     AND NOT (p_origen_tipo = 'CIERR' AND p_excluir_cierre = 'S')
$$;
