-- Views of retention documents.

