      Erl19                  4400

      _________Soll  ________Haben  Konto___  Nummer

                        100.00 EUR  Bank           2  Auftrag Schmidt
