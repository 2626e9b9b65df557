-- Views of income documents, collection catalogues and deposits.

