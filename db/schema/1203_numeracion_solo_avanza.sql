CREATE TRIGGER secuencias_solo_avanzan BEFORE UPDATE OR DELETE ON secuencias
  FOR EACH ROW EXECUTE FUNCTION secuencias_solo_avanzan();
