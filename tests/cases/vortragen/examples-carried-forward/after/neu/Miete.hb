      Miete                  6310

      _________Soll  ________Haben  Konto___  Nummer

