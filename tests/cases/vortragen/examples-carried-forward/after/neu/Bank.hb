      Bank                   1800

      _________Soll  ________Haben  Konto___  Nummer

         8462.65 DM                 Vortrag        3  Saldenvortrag
