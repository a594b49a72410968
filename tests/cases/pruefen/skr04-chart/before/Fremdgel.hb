      Fremdgel               1374

      _________Soll  ________Haben  Konto___  Nummer

