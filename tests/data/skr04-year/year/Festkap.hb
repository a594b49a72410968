                      20000.00 EUR  Bank           1  Einlage
