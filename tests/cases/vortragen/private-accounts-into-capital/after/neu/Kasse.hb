      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

        1150.00 EUR                 Vortrag        1  Saldenvortrag
