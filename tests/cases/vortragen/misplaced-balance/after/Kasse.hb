      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

                          20.00 DM  Sonstig        1
