      Lieferer               3300

      _________Soll  ________Haben  Konto___  Nummer

         200.00 EUR                 Kasse          4
