      Forderun               1400

      _________Soll  ________Haben  Konto___  Nummer

          300.00 DM                 Vortrag        2  Saldenvortrag
