      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          800.00 DM                 Kapital        1
                         300.00 DM  Forderun       2
