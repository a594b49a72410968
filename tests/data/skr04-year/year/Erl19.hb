                      10000.00 EUR  Bank           3  Auftrag Mueller
