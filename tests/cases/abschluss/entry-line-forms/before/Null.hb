      Null                   1150

      _________Soll  ________Haben  Konto___  Nummer

                          100 0 Kasse 1
