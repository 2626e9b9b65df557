-- Views of bank statements, reconciliation and transfer-order batches.

