-- Views of guarantee deposits, the daily cash reports and the listings of
-- suppliers and payees.

