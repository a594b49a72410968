      Lang                  16000

      _________Soll  ________Haben  Konto___  Nummer

