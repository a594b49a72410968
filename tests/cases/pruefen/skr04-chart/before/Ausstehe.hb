      Ausstehe                  1

      _________Soll  ________Haben  Konto___  Nummer

