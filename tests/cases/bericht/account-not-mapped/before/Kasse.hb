      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

          100.00 DM                 Erloese        1
                          30.00 DM  Fremd          2
