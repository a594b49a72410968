      USt19                  3806

      _________Soll  ________Haben  Konto___  Nummer

