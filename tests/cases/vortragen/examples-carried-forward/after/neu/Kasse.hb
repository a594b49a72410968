      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

          602.65 DM                 Vortrag        2  Saldenvortrag
