      USt16                  3805

      _________Soll  ________Haben  Konto___  Nummer

