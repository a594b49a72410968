      Bank                   1800

      _________Soll  ________Haben  Konto___  Nummer

                         100.00 DM  Erloese   4000
