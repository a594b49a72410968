      PrivEin                2180

      _________Soll  ________Haben  Konto___  Nummer

                         50.00 EUR  Kasse          3
