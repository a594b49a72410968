      Bank                   1200

      _________Soll  ________Haben  Konto___  Nummer

         1000.00 DM                 Kapital     2000
