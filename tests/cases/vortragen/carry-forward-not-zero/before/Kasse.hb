      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

                          50.00 DM  Vortrag        1
