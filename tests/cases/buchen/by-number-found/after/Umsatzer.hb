      Umsatzerloese19        4400

      _________Soll  ________Haben  Konto___  Nummer

                        119.00 EUR  Kasse          1  14.03.2026 Barverkauf
