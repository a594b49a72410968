                      10000.00 EUR  Bank           3  14.03.2026 Auftrag Mueller
