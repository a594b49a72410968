      VSt7                   1401

      _________Soll  ________Haben  Konto___  Nummer

          14.00 EUR                 Bank           5  Waren Lieferant
