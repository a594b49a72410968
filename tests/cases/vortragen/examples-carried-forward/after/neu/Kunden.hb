      Kunden                 1200

      _________Soll  ________Haben  Konto___  Nummer

        11260.00 DM                 Vortrag        1  Saldenvortrag
