      Zahlen                 1000

      _________Soll  ________Haben  Konto___  Nummer

              000000000000001 000000000000001X
