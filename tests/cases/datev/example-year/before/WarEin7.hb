      WarEin7                5300

      _________Soll  ________Haben  Konto___  Nummer

         200.00 EUR                 Bank           4  Waren Lieferant
