      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          700.00 DM                 Eroeffnu       1  Saldenvortrag
