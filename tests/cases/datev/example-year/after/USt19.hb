      USt19                  3806

      _________Soll  ________Haben  Konto___  Nummer

                         19.00 EUR  Bank           3  Auftrag Schmidt
