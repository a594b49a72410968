                      20000.00 EUR  Bank           1  14.03.2026 Einlage
