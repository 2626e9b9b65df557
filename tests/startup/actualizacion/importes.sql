-- For each table of the owner schema, a query that prints its row count
-- and the sum of each of its amount columns (numeric with two decimals or
-- unbounded), one line a table: run before an upgrade, the same queries
-- after it show whether a row or an amount was lost.
SELECT format('SELECT %L || '' filas='' || count(*)%s FROM owner_nalvo.%I;', c.relname,
              coalesce(string_agg(format(' || '' %s='' || coalesce(sum(%I), 0)', a.attname, a.attname), ''
                                  ORDER BY a.attnum) FILTER (WHERE a.attname IS NOT NULL), ''),
              c.relname)
  FROM pg_class c
  LEFT JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
                          AND a.atttypid = 'numeric'::regtype AND (a.atttypmod = -1 OR ((a.atttypmod - 4) & 65535) = 2)
 WHERE c.relnamespace = 'owner_nalvo'::regnamespace AND c.relkind IN ('r', 'p')
 GROUP BY c.relname
 ORDER BY c.relname;
