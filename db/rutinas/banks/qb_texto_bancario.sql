-- aplicar antes de: 4400_exportaciones_bancarias.sql

-- Names as the banks take them: a name of plain printable ASCII is only
-- put in upper case, one whose other letters are all accented vowels, ñ or
-- ç loses its accents, any other name goes through the whole translation.
-- Inlined into the layouts' queries (hence STABLE, like the dictionary).
CREATE OR REPLACE FUNCTION qb_texto_bancario(p_texto text) RETURNS text
  LANGUAGE sql STABLE
AS $$
  SELECT CASE
           WHEN p_texto ~ '^[ -~]*$' THEN upper(p_texto COLLATE "C")
           WHEN p_texto ~ '^[ -~áàäâãéèëêíìïîóòöôõúùüûñçÁÀÄÂÃÉÈËÊÍÌÏÎÓÒÖÔÕÚÙÜÛÑÇ]*$'
             THEN upper(public.unaccent('public.unaccent'::regdictionary, p_texto) COLLATE "C")
           ELSE regexp_replace(upper(translate(p_texto, 'áàäâãéèëêíìïîóòöôõúùüûñçÁÀÄÂÃÉÈËÊÍÌÏÎÓÒÖÔÕÚÙÜÛÑÇºª',
                                               'aaaaaeeeeiiiiooooouuuuncAAAAAEEEEIIIIOOOOOUUUUNCoa')),
                               '[^\x20-\x7E]', ' ', 'g')
         END
$$;
